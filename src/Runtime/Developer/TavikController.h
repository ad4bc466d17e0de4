#pragma once

#include "Runtime/Developer/DeveloperFigure.h"

namespace Kestor::Developer {

// The mascot Tavik.
class TavikController : public DeveloperFigure {};

} // namespace Kestor::Developer
