#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

// One word table: every key with its word in each of the six languages. The table keeps its own
// copy of every text in a few large blocks, so a table of a thousand words costs a handful of
// allocations and a lookup by a view allocates nothing. The views it hands out stay valid while
// the table lives, also when it is moved; it cannot be copied.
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
    bool Add(std::string_view key, const Words& words);
    // The words of `key` in language order; null when the table lacks it.
    const Words* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    std::size_t size() const { return words.size(); }
    bool empty() const { return words.empty(); }

private:
    // A few kilobytes: a small table wastes little room at the end of its last block.
    static constexpr std::size_t BlockSize = 4 * 1024;

    std::string_view Keep(std::string_view text);

    std::vector<std::unique_ptr<char[]>> blocks;
    std::size_t blockFree = 0;
    char* blockEnd = nullptr;
    std::unordered_map<std::string_view, Words> words;
};
