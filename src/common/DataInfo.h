#pragma once

#include <string>
#include <typeinfo>

// A named value carried as text, with the type it was written from.
struct DataInfo {
    const std::type_info* type = nullptr;
    std::string variableName;
    std::string data;
};
