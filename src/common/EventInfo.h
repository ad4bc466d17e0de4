#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

// One line of a story: where it plays, who speaks with which skin and look, and its text in the six
// languages (in the order of the language values). The six texts are held one after the other in
// one buffer, shared by the line's copies.
class EventInfo {
public:
    static constexpr std::size_t TextCount = 6;
    using Texts = std::array<std::string_view, TextCount>;

    EventInfo() = default;
    // `Text` is anything a string view is made from; the texts go into a buffer of the line's own.
    template <class Text>
    EventInfo(std::int32_t dungeonIndex, std::int32_t eventChaterIndex, std::int32_t eventSubIndex,
              std::int32_t bgIndex, std::int32_t unitIndex, std::int32_t unitSkinIndex, std::int32_t lookIndex,
              const std::array<Text, TextCount>& eventText)
        : EventInfo(dungeonIndex, eventChaterIndex, eventSubIndex, bgIndex, unitIndex, unitSkinIndex, lookIndex,
                    Views(eventText), std::make_shared_for_overwrite<char[]>(TextSize(Views(eventText)))) {}
    // The texts copied into `buffer`, which has room for TextSize of them.
    EventInfo(std::int32_t dungeonIndex, std::int32_t eventChaterIndex, std::int32_t eventSubIndex,
              std::int32_t bgIndex, std::int32_t unitIndex, std::int32_t unitSkinIndex, std::int32_t lookIndex,
              const Texts& eventText, std::shared_ptr<char[]> buffer);

    // The room the texts take one after the other.
    static std::size_t TextSize(const Texts& eventText);

    std::int32_t DungeonIndex() const { return dungeonIndex; }
    std::int32_t EventChaterIndex() const { return eventChaterIndex; }
    std::int32_t EventSubIndex() const { return eventSubIndex; }
    std::int32_t BgIndex() const { return bgIndex; }
    std::int32_t UnitIndex() const { return unitIndex; }
    std::int32_t UnitSkinIndex() const { return unitSkinIndex; }
    std::int32_t LookIndex() const { return lookIndex; }
    // The texts, valid while the line or a copy of it lives.
    Texts EventTexts() const;
    // The text in the current language.
    std::string_view EventText() const;

private:
    template <class Text> static Texts Views(const std::array<Text, TextCount>& eventText) {
        Texts views;
        for (std::size_t i = 0; i < TextCount; ++i)
            views[i] = eventText[i];
        return views;
    }
    std::string_view Text(std::size_t language) const;

    std::int32_t dungeonIndex = 0;
    std::int32_t eventChaterIndex = 0;
    std::int32_t eventSubIndex = 0;
    std::int32_t bgIndex = 0;
    std::int32_t unitIndex = 0;
    std::int32_t unitSkinIndex = 0;
    std::int32_t lookIndex = 0;
    // Where each text ends in `texts`; each starts where the one before ends.
    std::array<std::uint32_t, TextCount> ends{};
    std::shared_ptr<const char[]> texts;
};
