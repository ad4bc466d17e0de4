#include "common/LetterInfo.h"

#include "engine/core/Debug.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Any reward text of a letter reads without crashing; a text that is refused leaves the letter with
// an empty reward.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Debug::SetEcho(false);
    LetterInfo letter;
    const bool read = letter.SetLetter(1, "t", "c", std::string(reinterpret_cast<const char*>(data), size), "d");
    if (!read && (letter.rewardInfo.rewardCount != 0 || letter.rewardInfo.rewardKind != 0)) __builtin_trap();
    if (letter.rewardInfo.rewardRandKind != -1) __builtin_trap();
    return 0;
}
