#pragma once

namespace engine {

// How the lines of a text mesh line up with one another.
enum class TextAlignment { Left, Center, Right };

} // namespace engine
