#pragma once

#include <cstdint>

namespace engine::test {

// The rise of the whole process's live heap bytes to their peak, counted by hooks on the
// sanitizers' allocator (the debug preset's), so a test can bound what some work held at its
// worst moment. In a build without the sanitizers Available() is false and the rise stays 0.
class HeapPeak {
public:
    static bool Available();
    // Starts counting the rise from the bytes live now.
    static void Reset();
    // The most bytes live at once since Reset, less those live at Reset.
    static std::int64_t Rise();
};

} // namespace engine::test
