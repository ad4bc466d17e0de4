#pragma once

#include <array>
#include <cstdint>
#include <string>

// One line of a story: where it plays, who speaks with which skin and look, and its text in the six
// languages (in the order of the language values).
class EventInfo {
public:
    EventInfo() = default;
    EventInfo(std::int32_t dungeonIndex, std::int32_t eventChaterIndex, std::int32_t eventSubIndex, std::int32_t bgIndex,
              std::int32_t unitIndex, std::int32_t unitSkinIndex, std::int32_t lookIndex,
              std::array<std::string, 6> eventText)
        : dungeonIndex(dungeonIndex), eventChaterIndex(eventChaterIndex), eventSubIndex(eventSubIndex),
          bgIndex(bgIndex), unitIndex(unitIndex), unitSkinIndex(unitSkinIndex), lookIndex(lookIndex),
          eventText(std::move(eventText)) {}

    std::int32_t DungeonIndex() const { return dungeonIndex; }
    std::int32_t EventChaterIndex() const { return eventChaterIndex; }
    std::int32_t EventSubIndex() const { return eventSubIndex; }
    std::int32_t BgIndex() const { return bgIndex; }
    std::int32_t UnitIndex() const { return unitIndex; }
    std::int32_t UnitSkinIndex() const { return unitSkinIndex; }
    std::int32_t LookIndex() const { return lookIndex; }
    const std::array<std::string, 6>& EventTexts() const { return eventText; }
    // The text in the current language.
    const std::string& EventText() const;

private:
    std::int32_t dungeonIndex = 0;
    std::int32_t eventChaterIndex = 0;
    std::int32_t eventSubIndex = 0;
    std::int32_t bgIndex = 0;
    std::int32_t unitIndex = 0;
    std::int32_t unitSkinIndex = 0;
    std::int32_t lookIndex = 0;
    std::array<std::string, 6> eventText;
};
