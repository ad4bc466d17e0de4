#pragma once

// The error kinds that data-store cells and containers raise. Callers tell failures apart by kind
// (a conversion a class does not support, unparsable text, a missing key, a bad index), so each kind
// is its own type.
#include "Runtime/DB/ArgumentException.h"
#include "Runtime/DB/ArgumentOutOfRangeException.h"
#include "Runtime/DB/FormatException.h"
#include "Runtime/DB/IndexOutOfRangeException.h"
#include "Runtime/DB/KeyNotFoundException.h"
#include "Runtime/DB/NotImplementedException.h"
#include "Runtime/DB/NullReferenceException.h"
#include "Runtime/DB/SystemException.h"
