#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The readable (demangled) name of a type, without the engine's own namespace prefix.
std::string TypeName(const std::type_info& type);

} // namespace engine
