#pragma once

#include "../ui/LobbyTest.h"

#include "common/DataManager.h"
#include "common/GlobalData.h"
#include "common/UserData.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/TextFormat.h"
#include "popups/collection/CollectionManager.h"
#include "popups/hero/HeroPopup.h"
#include "popups/party/PartyPopup.h"
#include "popups/party/PartySlot.h"
#include "popups/unit/CharacterInfoPopup.h"
#include "popups/unit/CharacterSlot.h"
#include "popups/unit/UnitPreview.h"
#include "ui/SoundSystem.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace party::test {

// The one-unit preview as the details drive it: the units it was turned into.
class RecordingPreview : public engine::Component, public UnitPreview {
public:
    void PlayerActive(const CommonStatusInfo& unit) override { shown.emplace_back(unit.unitType, unit.index); }
    std::vector<std::pair<UnitType, int>> shown;
};

// The lobby scene with its party screen, unit details and collection, a player of account level
// 10, the preview recorded, and helpers that give the player heroes and normal units.
class PartyLobbyTest : public ui::test::LobbyTest {
protected:
    PartyLobbyTest() { data().userInfo.userLevel = 10; }

    // Loads the lobby; the details' preview records what it is asked.
    void OpenLobbyRecorded() {
        OpenLobby();
        Settle();
        engine::GameObject* object = engine::GameObject::CreateRect(
            "RecordedPreview", details().uiObjs[CharacterInfoPopup::BattlePage]->transform());
        preview = object->AddComponent<RecordingPreview>();
        details().mIniInGameInfo = engine::Ref<UnitPreview>(preview);
    }
    // Opens the party screen of a stage kind and answers its fetch.
    void OpenParty(StageType stageType) {
        party().SetOpenPopUp(stageType);
        Settle();
    }

    static CharacterInfoPopup& details() { return Named<CharacterInfoPopup>("CharacterInfoPopup"); }
    static PartyPopup& party() { return Named<PartyPopup>("PartyPopup"); }
    static CollectionManager& collection() { return Named<CollectionManager>("CollectionManager"); }

    // Hero `index`, owned, of a level and tier.
    static std::shared_ptr<Unit> OwnHero(int index, int level = 1, int tier = 0) {
        std::shared_ptr<Unit> hero = data().heroList[static_cast<std::size_t>(index)];
        hero->isOwn = true;
        hero->level = level;
        hero->tier = tier;
        return hero;
    }
    // A new owned copy of normal unit `kind`, of a level and tier.
    static std::shared_ptr<Item> OwnUnit(int kind, int level = 1, int tier = 0) {
        UserData::ItemList& copies = data().ownItemList[ItemType::Unit][kind];
        auto unit = std::make_shared<Item>(kind, 500 + kind * 10 + static_cast<int>(copies.size()),
                                           static_cast<int>(copies.size()), level, tier, CommonStatusInfo::NoSlots);
        copies.push_back(unit);
        return unit;
    }
    // Puts a record at a place of a stage kind's party, without a request.
    static void Seat(const std::shared_ptr<CommonStatusInfo>& unit, StageType stageType, int place) {
        (*unit->slotIndexs)[static_cast<std::size_t>(stageType)] = place;
    }
    static int PlaceOf(const CommonStatusInfo& unit, StageType stageType) {
        return (*unit.slotIndexs)[static_cast<std::size_t>(stageType)];
    }

    template <class Slot> static std::vector<Slot*> Slots(const SimpleUI& list) {
        std::vector<Slot*> slots;
        for (const auto& listed : list.scrollslots)
            slots.push_back(listed->GetComponent<Slot>());
        return slots;
    }
    // The list slot that shows `unit`; none (a failure) when none does.
    template <class Slot> static Slot* SlotOf(const SimpleUI& list, const CommonStatusInfo& unit) {
        for (Slot* slot : Slots<Slot>(list))
            if (slot->unit.get() == &unit) return slot;
        ADD_FAILURE() << "the unit is not listed";
        return nullptr;
    }
    void ClickSlot(const SimpleUI& slot) {
        finger.Click(engine::test::UiDriver::ScreenPoint(*slot.btns[0]->gameObject()));
        world.Step();
    }
    static std::string Text(const SimpleUI& screen, int index) { return TextOf(screen, index)->text; }
    static bool Shown(const SimpleUI& screen, int object) {
        return screen.uiObjs.at(static_cast<std::size_t>(object))->gameObject()->activeSelf();
    }
    static std::string Word(GlobalData::WORDNAME table, const std::string& key) {
        return GlobalData::Instance().GetWord(table, key);
    }

    // The voices of a kind of a hero, "kr_hero{hero}0{kind}{0..4}", as the login hands them over.
    static void GiveVoices(int hero, int kind) {
        for (int variant = 0; variant < 5; ++variant)
            SoundSystem::Instance().SetInGameVoice(engine::AudioClip::Create(Voice(hero, kind, variant), 1.0f));
    }
    static std::string Voice(int hero, int kind, int variant) {
        return engine::Format("kr_hero{0:D2}0{1}{2}", hero, kind, variant);
    }
    // How often a voice of the kind of the hero started.
    int VoiceStarts(int hero, int kind) {
        int starts = 0;
        for (int variant = 0; variant < 5; ++variant)
            starts += audio().Starts(Voice(hero, kind, variant));
        return starts;
    }

    RecordingPreview* preview = nullptr;
};

} // namespace party::test
