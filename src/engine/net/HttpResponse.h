#pragma once

#include "engine/net/HttpHeaders.h"

#include <string>

namespace engine {

// How a transfer ended. A reply of any status (404, 500) is Finished; ConnectTimeout means no
// connection was made in time, RequestTimeout that one was made but the whole request did not
// finish in time.
enum class HttpOutcome { Finished, TransportError, Aborted, ConnectTimeout, RequestTimeout };

const char* HttpOutcomeName(HttpOutcome outcome);

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::TransportError;
    long status = 0;
    HttpHeaders headers;
    std::string body;
    // What went wrong, for the log; empty when Finished.
    std::string error;

    bool finished() const { return outcome == HttpOutcome::Finished; }
};

} // namespace engine
