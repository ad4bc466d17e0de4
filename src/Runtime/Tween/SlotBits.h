#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace KesUtil::Tween {

// A set of list indexes kept as one bit per index, walked in ascending order. A pool marks in it the
// tweens that its tick must visit, so that the tick goes straight from one to the next instead of
// looking at every tween in between.
class SlotBits {
public:
    // Makes room for indexes 0 to count - 1; new indexes are not in the set.
    void Resize(std::size_t count) { words.resize((count + 63) / 64, 0); }

    void Set(int index) { words[Word(index)] |= Bit(index); }
    void Reset(int index) { words[Word(index)] &= ~Bit(index); }
    bool Test(int index) const { return (words[Word(index)] & Bit(index)) != 0; }
    // The 64 marks of the word that holds the index: bit i is index (index / 64) * 64 + i.
    std::uint64_t WordOf(int index) const { return words[Word(index)]; }

    // The smallest index in the set that is at least `from`, or -1 when there is none.
    int NextFrom(int from) const {
        std::size_t word = Word(from);
        if (word >= words.size()) {
            return -1;
        }
        std::uint64_t bits = words[word] & (~std::uint64_t{0} << (static_cast<unsigned>(from) % 64));
        while (bits == 0) {
            if (++word == words.size()) {
                return -1;
            }
            bits = words[word];
        }
        return static_cast<int>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
    }

    // Takes index `index` out of the numbering: every index above it moves down by one, as the
    // list entries behind a removed one do.
    void Erase(int index);

private:
    static std::size_t Word(int index) { return static_cast<std::size_t>(index) / 64; }
    static std::uint64_t Bit(int index) { return std::uint64_t{1} << (static_cast<unsigned>(index) % 64); }

    std::vector<std::uint64_t> words;
};

} // namespace KesUtil::Tween
