#pragma once

#include <string_view>

namespace KesUtil {

// The editor-only diagnostic line. This build is a device build: the text is neither shown nor written.
class DebugForEditor {
public:
    static void Log(std::string_view) {}
};

} // namespace KesUtil
