/*
 * Packs the six texts of a story line into one character buffer and gives them back as views cut
 * out by stored end offsets. No terminators are kept, so the offsets alone separate the texts.
 */
#include "common/EventInfo.h"

#include "common/GlobalData.h"

#include <algorithm>
#include <utility>

// EventText uses the language value as the index of a text, so the two counts have to agree.
static_assert(EventInfo::TextCount == GlobalData::LanguageCount, "a line holds a text for each language");

EventInfo::EventInfo(std::int32_t dungeonIndex, std::int32_t eventChaterIndex, std::int32_t eventSubIndex,
                     std::int32_t bgIndex, std::int32_t unitIndex, std::int32_t unitSkinIndex, std::int32_t lookIndex,
                     const Texts& eventText, std::shared_ptr<char[]> buffer)
    : dungeonIndex(dungeonIndex), eventChaterIndex(eventChaterIndex), eventSubIndex(eventSubIndex), bgIndex(bgIndex),
      unitIndex(unitIndex), unitSkinIndex(unitSkinIndex), lookIndex(lookIndex) {
    char* at = buffer.get();
    std::uint32_t end = 0;
    for (std::size_t i = 0; i < TextCount; ++i) {
        at = std::copy(eventText[i].begin(), eventText[i].end(), at);
        end += static_cast<std::uint32_t>(eventText[i].size());
        ends[i] = end;
    }
    // Handed over only once filled, because the member sees the characters as const.
    texts = std::move(buffer);
}

std::size_t EventInfo::TextSize(const Texts& eventText) {
    std::size_t size = 0;
    for (std::string_view text : eventText)
        size += text.size();
    return size;
}

std::string_view EventInfo::Text(std::size_t language) const {
    // With texts "ab", "" and "cde" the ends are 2, 2 and 5, so text 1 is empty and text 2 starts
    // at 2 with length 3.
    const std::uint32_t start = language == 0 ? 0 : ends[language - 1];
    return std::string_view(texts.get() + start, ends[language] - start);
}

EventInfo::Texts EventInfo::EventTexts() const {
    Texts all;
    for (std::size_t i = 0; i < TextCount; ++i)
        all[i] = Text(i);
    return all;
}

std::string_view EventInfo::EventText() const {
    return Text(static_cast<std::size_t>(GlobalData::Instance().languegeType));
}
