#include "Runtime/Tween/SlotBits.h"

namespace KesUtil::Tween {

void SlotBits::Erase(int index) {
    const std::size_t first = Word(index);
    if (first >= words.size()) {
        return;
    }
    const unsigned shift = static_cast<unsigned>(index) % 64;
    // In the first word the bits below the index stay, the ones above move down by one.
    const std::uint64_t below = shift == 0 ? 0 : words[first] & (~std::uint64_t{0} >> (64 - shift));
    const std::uint64_t above = (words[first] >> 1) & (~std::uint64_t{0} << shift);
    words[first] = below | above;
    // Every later word gives its lowest bit to the top of the word before it.
    for (std::size_t word = first + 1; word < words.size(); ++word) {
        words[word - 1] |= (words[word] & 1) << 63;
        words[word] >>= 1;
    }
}

} // namespace KesUtil::Tween
