#include "common/WordTable.h"

#include <algorithm>
#include <cstring>

std::string_view WordTable::Keep(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > blockFree) {
        // A text longer than a block gets a block of its own.
        std::size_t size = std::max(BlockSize, text.size());
        blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
        blockEnd = blocks.back().get();
        blockFree = size;
    }
    char* start = blockEnd;
    std::memcpy(start, text.data(), text.size());
    blockEnd += text.size();
    blockFree -= text.size();
    return {start, text.size()};
}

bool WordTable::Add(std::string_view key, const Words& texts) {
    std::string_view kept = Keep(key);
    auto [entry, added] = words.try_emplace(kept);
    if (!added) {
        // The key was the last text kept: give its room back.
        blockEnd -= kept.size();
        blockFree += kept.size();
        return false;
    }
    for (std::size_t language = 0; language < LanguageCount; ++language)
        entry->second[language] = Keep(texts[language]);
    return true;
}

const WordTable::Words* WordTable::Find(std::string_view key) const {
    auto found = words.find(key);
    return found == words.end() ? nullptr : &found->second;
}
