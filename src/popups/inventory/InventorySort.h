#pragma once

#include "ui/SimpleUI.h"

#include <cstdint>

// The order of the lists of item slots in the inventory and the synthesis screen, which share it and
// keep it in the device save "Sort". Each order is four stable sorts of the list, each by one value
// of the slot's item; the last pass gives the main order and the earlier ones break its ties:
//   RateSort   tier down, level down, type up, count down;
//   LevelSort  level down, tier down, type up, count down;
//   TypeSort   type up, level down, tier down, count down.
// Materials have level and tier -1, so they come last under RateSort and LevelSort.
class InventorySort {
public:
    InventorySort() = delete;

    enum class SortType : std::int32_t { RateSort = 0, LevelSort = 1, TypeSort = 2 };
    static constexpr const char* SaveKey = "Sort";

    // The stored order; RateSort when none is stored or the stored number names no order (a damaged
    // or foreign save).
    static SortType Load();
    // Saves the order, writes its caption into the list screen's text `captionText`, orders the list
    // and lays it out again.
    static void Apply(SimpleUI& list, SortType type, int captionText);
    // The four passes alone, over a list of item slots; entries without an item go last.
    static void Order(std::vector<engine::Ref<engine::GameObject>>& slots, SortType type);
    // The caption's key in the word table WordUI: "Rank", "Level" or "Type".
    static const char* CaptionWord(SortType type);
};
