#pragma once

#include "Runtime/Developer/DeveloperFigure.h"

namespace Kestor::Developer {

// The mascot Mabbet.
class MabbetController : public DeveloperFigure {};

} // namespace Kestor::Developer
