#pragma once

#include <string>

// What the body builder makes of a packet: the JSON text of the body (empty when the endpoint adds
// no key, and then no body is sent) and whether the login token goes in the "authorization" header.
struct ServerJson {
    std::string json;
    bool need_Authorization = false;
};
