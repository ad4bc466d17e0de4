#pragma once

#include "engine/core/TypeName.h"

#include <string>
#include <typeinfo>

// The name of a class without its namespace, as the game names objects and files after classes.
template <class T> std::string ClassName() {
    const std::string full = engine::TypeName(typeid(T));
    const std::size_t colons = full.rfind("::");
    return colons == std::string::npos ? full : full.substr(colons + 2);
}
