/*
 * Fills one entry of the dungeon menu from its type and the entries left, and on a click hands
 * that type to the menu, which opens the screen.
 */
#include "ui/DungeonSlot.h"

#include "engine/core/TextFormat.h"
#include "ui/DungeonPopup.h"
#include "ui/ScreenElements.h"
#include "ui/StageEntry.h"

namespace {

using E = ScreenElements;

// Positions among the slot's text elements, so they have to match the order in which the slot
// holds them.
enum Texts { TitleText = 0, TimeText = 1, InfoText = 3, EntriesText = 5 };

// Days a dungeon runs before it starts over; none for the story dungeons.
int RunDays(DungeonType type) {
    switch (type) {
    case DungeonType::Season:
        return 90;
    case DungeonType::Week:
    case DungeonType::Endless:
        return 7;
    default:
        return 0;
    }
}

} // namespace

void DungeonSlot::StartUp() {
    SimpleUI::StartUp();
}

void DungeonSlot::SetDungeon(DungeonType type, std::shared_ptr<engine::Sprite> bg) {
    E::SetSprite(*this, 0, std::move(bg));
    dungeonType = type;
    const GlobalData& words = GlobalData::Instance();
    const int days = RunDays(type);
    // Set in both directions, so a slot refilled with another type does not keep the earlier
    // visibility.
    E::ShowText(*this, TimeText, days > 0);
    if (days > 0)
        E::SetText(*this, TimeText,
                   engine::Format("{0} {1}", words.GetWord(GlobalData::WORDNAME::WordUI, "RemainingTime"), days));
    // The enum's number is part of the word keys: type 2 reads DungeonTitle2 and DungeonInfo2, so
    // reordering DungeonType changes which words a dungeon gets.
    const int number = static_cast<int>(type);
    E::SetText(*this, TitleText,
               E::WordOrEmpty(GlobalData::WORDNAME::DungeonWord, "DungeonTitle" + std::to_string(number)));
    E::SetText(*this, InfoText,
               E::WordOrEmpty(GlobalData::WORDNAME::DungeonWord, "DungeonInfo" + std::to_string(number)));
    const int left = StageEntry::EnterCount(type);
    const std::string entries = words.GetWord(GlobalData::WORDNAME::WordUI, "EnterCount");
    // With 3 entries left the word is followed by "x3"; zero and negative counts both show a plain
    // "0".
    E::SetText(*this, EntriesText, left <= 0 ? entries + " 0" : engine::Format("{0} x{1}", entries, left));
}

void DungeonSlot::ButtonFuntion(const std::string&, const std::string&) {
    if (auto* menu = GlobalData::FindObjectScript<DungeonPopup>("DungeonPopup")) menu->OpenDungeon(dungeonType);
}
