#pragma once

#include "ui/SimpleUI.h"

// The monster collection behind the lobby's "CollcetionsBtn": one CollectionSlot per monster met,
// in enemy order, each paying its 3 gems once. It keeps the collection's badge flag
// (GameStatic::notifys[Notifys::Collection]) set while a met monster's reward is unclaimed. The
// list is built once, when the lobby starts; a battle in between changes scenes, so the next lobby
// shows the bosses met there. Its scene object is named "CollectionManager".
//
// Scene elements: textBoxes 0 the title, 1 the close button's word; the list's content and slot
// template (CollectionSlot).
class CollectionManager : public SimpleUI {
public:
    // The list: one slot a row, 10 and 15 apart, the first row 10 below the top.
    static constexpr float SlotGapX = 10.0f;
    static constexpr float SlotGapY = 15.0f;
    static constexpr float FirstRowGap = 10.0f;

    // Reads the stored states, unless the battle's start tip has read them already.
    void Awake() override;
    // The title and the close button's word; on a language change the list anew.
    void SetLanguage() override;
    // The list, built with the badge flag.
    void StartUp() override;

    // Rebuilds the list: every met monster of the enemy table, in index order. A met entry without
    // a row of the enemy table is not listed (logged).
    void CreateCollection();

private:
    bool listBuilt = false;
};
