#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

// One word table: every key with its word in each of the six languages. The table keeps its own
// copy of every text in a few large blocks and its keys in one open-addressed index, so a table of
// a thousand words costs a handful of allocations and a lookup by a view allocates nothing. A
// reader that decodes a whole file in a buffer of its own hands the buffer over (Hold) and the
// texts inside it are kept where they are. The views it hands out stay valid while the table
// lives, also when it is moved; it cannot be copied.
class WordTable {
public:
    static constexpr std::size_t LanguageCount = 6;
    using Words = std::array<std::string_view, LanguageCount>;

    WordTable() = default;
    WordTable(WordTable&&) noexcept = default;
    WordTable& operator=(WordTable&&) noexcept = default;
    WordTable(const WordTable&) = delete;
    WordTable& operator=(const WordTable&) = delete;

    // Stores the key with its words; false, storing nothing, when the table already holds the key.
    // Texts inside a held buffer are kept as they are, any other text is copied.
    bool Add(std::string_view key, const Words& words);
    // Takes over a buffer of `size` bytes; the texts that Add gets from inside it are not copied.
    void Hold(std::unique_ptr<char[]> buffer, std::size_t size);
    // Room for `count` keys in all, so that adding that many does not grow the index again.
    void Reserve(std::size_t count);
    // The words of `key` in language order, valid until the next Add; null when the table lacks it.
    const Words* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

private:
    // A few kilobytes: a small table wastes little room at the end of its last block.
    static constexpr std::size_t BlockSize = 4 * 1024;

    struct Entry {
        std::string_view key;
        Words words;
    };

    std::string_view Keep(std::string_view text);
    bool IsHeld(std::string_view text) const;
    // The slot that holds `key`, or the free slot where it would go; the index must not be empty.
    std::size_t SlotOf(std::string_view key) const;
    // An index of at least twice `count` slots, filled again from the entries.
    void Grow(std::size_t count);

    std::vector<std::unique_ptr<char[]>> blocks;
    // The held buffers, each as its first and one past its last byte.
    std::vector<std::pair<const char*, const char*>> held;
    std::size_t blockFree = 0;
    char* blockEnd = nullptr;
    std::vector<Entry> entries;
    // Linear probing over a power of two of slots; a slot holds an entry's place plus one, 0 when free.
    std::vector<std::uint32_t> slots;
};
