/*
 * Stores words as views into heap blocks and finds them through a hash index of entry places. Add
 * looks for the key first, then passes each text through Keep, which returns a view into a held
 * buffer or a copy in the current block. Blocks never move or shrink, so the views survive growth
 * of the vectors.
 */
#include "common/WordTable.h"

#include <algorithm>
#include <cstring>
#include <functional>

void WordTable::Hold(std::unique_ptr<char[]> buffer, std::size_t size) {
    // The range is noted before the move, which leaves buffer null.
    held.emplace_back(buffer.get(), buffer.get() + size);
    blocks.push_back(std::move(buffer));
}

bool WordTable::IsHeld(std::string_view text) const {
    // std::less_equal orders pointers into unrelated buffers, which the built-in operator does not
    // guarantee.
    const std::less_equal<const char*> notAfter;
    for (const auto& [first, last] : held)
        if (notAfter(first, text.data()) && notAfter(text.data() + text.size(), last)) return true;
    return false;
}

std::string_view WordTable::Keep(std::string_view text) {
    if (text.empty()) return {};
    if (IsHeld(text)) return text;
    if (text.size() > blockFree) {
        // A text longer than a block gets a block of its own.
        std::size_t size = std::max(BlockSize, text.size());
        // What is left of the previous block stays unused, but its texts remain valid.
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

std::size_t WordTable::SlotOf(std::string_view key) const {
    const std::size_t mask = slots.size() - 1;
    std::size_t slot = std::hash<std::string_view>{}(key)&mask;
    // Grow keeps at least half the slots free, so the probe always meets a free one and ends.
    while (slots[slot] != 0 && entries[slots[slot] - 1].key != key)
        slot = (slot + 1) & mask;
    return slot;
}

void WordTable::Grow(std::size_t count) {
    std::size_t size = 16;
    while (size < 2 * count)
        size *= 2;
    if (size <= slots.size()) return;
    slots.assign(size, 0);
    for (std::size_t place = 0; place < entries.size(); ++place)
        slots[SlotOf(entries[place].key)] = static_cast<std::uint32_t>(place + 1);
}

void WordTable::Reserve(std::size_t count) {
    entries.reserve(count);
    Grow(count);
}

bool WordTable::Add(std::string_view key, const Words& texts) {
    // With 16 slots the ninth key grows the index to 32. This must precede SlotOf, whose mask
    // needs a non-empty index.
    if (2 * (entries.size() + 1) > slots.size()) Grow(entries.size() + 1);
    const std::size_t slot = SlotOf(key);
    if (slots[slot] != 0) return false;
    Entry entry{Keep(key), {}};
    for (std::size_t language = 0; language < LanguageCount; ++language)
        entry.words[language] = Keep(texts[language]);
    entries.push_back(entry);
    slots[slot] = static_cast<std::uint32_t>(entries.size());
    return true;
}

const WordTable::Words* WordTable::Find(std::string_view key) const {
    if (slots.empty()) return nullptr;
    const std::uint32_t place = slots[SlotOf(key)];
    return place == 0 ? nullptr : &entries[place - 1].words;
}
