/*
 * Running is the start state; the other three are final.
 */
#pragma once

namespace engine {

enum class TaskStatus { Running, Succeeded, Faulted, Canceled };

} // namespace engine
