#pragma once

#include "Runtime/DB/EnumVariable.h"
#include "Runtime/DB/VirtualVariable.h"

namespace KesDB::Variable {

// An enum variable bound to someone else's value through Getter and Setter.
template <class T> using VirtualEnumVariable = VirtualVariable<EnumVariable<T>, T>;

} // namespace KesDB::Variable
