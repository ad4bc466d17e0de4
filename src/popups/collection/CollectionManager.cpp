/*
 * Builds the scrolling list of met monsters and raises the collection's badge flag while doing so.
 * Awake loads the states, StartUp creates the scroll view and fills it through CreateCollection,
 * and a later SetLanguage fills it again. The index of an entry in the states is also the
 * monster's key for its table row, icon and words.
 */
#include "popups/collection/CollectionManager.h"

#include "common/DataManager.h"
#include "common/GameStatic.h"
#include "common/SpriteZip.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "popups/collection/CollectionSlot.h"
#include "popups/collection/MonsterCollection.h"
#include "ui/ScreenElements.h"

#include <string>

namespace {

using E = ScreenElements;
using WORDNAME = GlobalData::WORDNAME;

// The attack-kind icons start at this entry of SpriteZip's general pictures.
constexpr int AttackKindIcons = 4;

bool& CollectionBadge() {
    return GameStatic::notifys[static_cast<std::size_t>(Notifys::Collection)];
}

// Null when the table is not loaded or has no such row. The table keeps ownership of the row.
const EnemyData* EnemyRow(int index) {
    const auto& rows = DataManager::Instance().enemyData;
    if (!rows) return nullptr;
    const auto row = rows->find(index);
    return row == rows->end() ? nullptr : row->second.get();
}

} // namespace

void CollectionManager::Awake() {
    MonsterCollection::Load();
}

void CollectionManager::SetLanguage() {
    SimpleUI::SetLanguage();
    const GlobalData& words = GlobalData::Instance();
    E::SetText(*this, 0, words.GetWord(WORDNAME::WordUI, "Collection"));
    E::SetText(*this, 1, words.GetWord(WORDNAME::WordUI, "Yes"));
    // The monsters' names and descriptions follow a language change too.
    if (listBuilt) CreateCollection();
}

void CollectionManager::StartUp() {
    SimpleUI::StartUp();
    // Cleared before the list is built, because CreateCollection can raise the flag but never
    // lowers it.
    CollectionBadge() = false;
    CreateScrollView(SCROLLTYPE::vritical_scroll, gameObject(), 0, 1, SlotGapX, SlotGapY, FirstRowGap);
    CreateCollection();
    // Set last: a SetLanguage call before this point writes the two labels and leaves the list
    // alone, as its scroll view may not exist yet.
    listBuilt = true;
}

void CollectionManager::CreateCollection() {
    ClearScollSlot();
    const MonsterCollection::Entries& states = MonsterCollection::States();
    const GlobalData& words = GlobalData::Instance();
    const SpriteZip& zip = SpriteZip::Instance();
    for (int i = 0; i < static_cast<int>(states.size()); ++i) {
        const int state = states[static_cast<std::size_t>(i)];
        if (state != MonsterCollection::Met && state != MonsterCollection::Claimed) continue;
        const EnemyData* enemy = EnemyRow(i);
        if (!enemy) {
            engine::Debug::LogError("CollectionManager: monster " + std::to_string(i) +
                                    " is met but the enemy table has no row for it");
            continue;
        }
        AddScrollSlot();
        // Raised before the component test below, so the badge shows even if the slot cannot be
        // filled.
        if (state == MonsterCollection::Met) CollectionBadge() = true;
        auto* slot = scrollslots.back()->GetComponent<CollectionSlot>();
        if (!slot) continue;
        const std::string key = std::to_string(i);
        // The kind is an offset into the shared pictures: an attackKind of 2 takes picture 2 + 4 =
        // 6.
        slot->SetCollectionInfo(i, E::SpriteAt(zip.enemyIcons, i),
                                E::SpriteAt(zip.etcImgaes, static_cast<int>(enemy->attackKind) + AttackKindIcons),
                                words.GetWord(WORDNAME::MonsterName, key), engine::ToString(enemy->hp),
                                words.GetWord(WORDNAME::MonsterExplanation, key), true,
                                state == MonsterCollection::Claimed);
    }
}
