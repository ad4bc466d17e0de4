/*
 * Turns an open mode into text for logs, with "Unknown" for values outside the enum.
 */
#include "Runtime/UIFlow/OpenMode.h"

namespace KesUtil::UIFlow {

const char* OpenModeName(OpenMode mode) {
    switch (mode) {
    case OpenMode::Change:
        return "Change";
    case OpenMode::Overlap:
        return "Overlap";
    }
    return "Unknown";
}

} // namespace KesUtil::UIFlow
