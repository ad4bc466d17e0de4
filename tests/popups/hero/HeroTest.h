#pragma once

#include "../../common/RecordingNetWork.h"
#include "../../ui/ShippedGame.h"
#include "../../ui/UiTest.h"

#include "common/DataManager.h"
#include "common/GlobalData.h"
#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextFormat.h"
#include "popups/hero/CharacterInfoScreen.h"
#include "popups/hero/GetCharAnimation.h"
#include "popups/hero/HeroPopup.h"
#include "popups/hero/HeroSlot.h"
#include "popups/hero/HeroWearScreen.h"
#include "scenes/HeroScreens.h"
#include "scenes/StageKit.h"
#include "scenes/UiKit.h"
#include "ui/SoundSystem.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace hero::test {

// The unit details as the hero screen sees them, recording what it was asked.
class FakeDetails : public engine::Component, public CharacterInfoScreen {
public:
    void Open(std::shared_ptr<CommonStatusInfo> unit, bool showAllType) override {
        opened.emplace_back(std::move(unit), showAllType);
        shown = true;
    }
    void SetClosePopUp(int) override {
        ++closed;
        shown = false;
    }
    bool popupActive() const override { return shown; }

    std::vector<std::pair<std::shared_ptr<CommonStatusInfo>, bool>> opened;
    int closed = 0;
    bool shown = false;
};

// The weapon and armour chooser as the hero screen sees it.
class FakeWear : public engine::Component, public HeroWearScreen {
public:
    void SetOwnItems(EquipmentType equipmentType, int ableIndex, int choiceHeroIndex) override {
        opened.emplace_back(equipmentType, ableIndex, choiceHeroIndex);
    }
    std::vector<std::tuple<EquipmentType, int, int>> opened;
};

// A scene of the hero screen alone, as the lobby places it (the screen and its reveal card, the
// details and the chooser recorded by fakes), with the shipped tables, words and pictures, the
// sound system of the first scene, a fresh player of account level 10 and the request queue
// answered by a recording server.
class HeroTest : public ui::test::UiTest {
protected:
    static constexpr const char* HeroScene = "HeroScene";

    HeroTest() {
        UserData::SetView(nullptr);
        UserData::Instance().Clear();
        data().userInfo.userLevel = 10;
        ui::test::LoadShippedTables(world);
        ui::test::FillSpriteZip();
        PlaceSoundSystem();
        engine::SceneManager::RegisterScene(HeroScene, [this](engine::Scene&) { BuildScene(); });
    }
    ~HeroTest() override {
        UserData::Instance().Clear();
        GlobalData::Instance().Clear();
        SpriteZip::Instance().Clear();
    }

    // Loads the scene with the player state as the test set it up; the screen has started.
    void OpenScene() {
        engine::SceneManager::LoadScene(HeroScene);
        world.Step(2);
    }
    // Opens the hero screen and answers its equipment fetch.
    void OpenHeroes() {
        screen().SetOpenPopUp();
        Settle();
    }
    // Answers what is queued until the queue stays idle.
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            net.ReplyAll();
            world.Step();
        }
    }

    static UserData& data() { return UserData::Instance(); }
    static Goodsinfo& goods() { return UserData::Instance().goodsinfo; }
    HeroPopup& screen() const { return *placed.heroPopup; }
    GetCharAnimation& card() const { return *placed.getCharAnimation; }

    // Hero `index` with pieces, owned or not, of a level and tier.
    static std::shared_ptr<Unit> Hero(int index, bool own, int level = 1, int tier = 0, int pieces = 0) {
        std::shared_ptr<Unit> hero = data().heroList[static_cast<std::size_t>(index)];
        hero->isOwn = own;
        hero->level = level;
        hero->tier = tier;
        hero->piece = pieces;
        data().SetHeroPieceCount(index, pieces);
        return hero;
    }
    // An owned equipment piece of an index, free or worn by a hero.
    static std::shared_ptr<Item> Piece(int index, int tier, int level, int wearer = -1) {
        UserData::ItemList& list = data().ownItemList[ItemType::Equipment][index];
        auto piece = std::make_shared<Item>(ItemType::Equipment, index < 3 ? 0 : 1, index, 100 + index,
                                            static_cast<int>(list.size()), level, tier, wearer);
        list.push_back(piece);
        return piece;
    }
    // The hero's weapon and armour indexes from the player table.
    static std::pair<int, int> WearIndexes(int hero) {
        const PlayerData& row = *DataManager::Instance().playerDatas->at(hero);
        return {row.useAbleAttItemIndex, row.useAbleDefItemIndex};
    }

    HeroSlot* SlotAt(int position) const {
        return screen().scrollslots.at(static_cast<std::size_t>(position))->GetComponent<HeroSlot>();
    }
    std::vector<int> Listed() const {
        std::vector<int> heroes;
        for (const auto& slot : screen().scrollslots)
            heroes.push_back(slot->GetComponent<HeroSlot>()->unit->index);
        return heroes;
    }
    int Selected() const {
        const HeroSlot* slot = screen().ChoiceHeroUnit();
        return slot ? slot->unit->index : -1;
    }
    engine::Text* Text(int index) const {
        return screen().textBoxes.at(static_cast<std::size_t>(index)).textBoxes.get();
    }
    engine::Image* Image(int index) const { return screen().images.at(static_cast<std::size_t>(index)).get(); }
    engine::Button* Button(int index) const { return screen().btns.at(static_cast<std::size_t>(index)).get(); }
    bool Badge(int index) const { return screen().noticeObject.at(static_cast<std::size_t>(index))->activeSelf(); }

    static std::string Word(GlobalData::WORDNAME table, const std::string& key) {
        return GlobalData::Instance().GetWord(table, key);
    }
    // The level-up and tier-up voices "kr_hero{hero}03{0..4}" as the login would have handed them over.
    static void GiveGrowthVoices(int hero) {
        for (int variant = 0; variant < 5; ++variant)
            SoundSystem::Instance().SetInGameVoice(engine::AudioClip::Create(GrowthVoice(hero, variant), 1.0f));
    }
    static std::string GrowthVoice(int hero, int variant) {
        return engine::Format("kr_hero{0:D2}03{1}", hero, variant);
    }
    int GrowthVoiceStarts(int hero) {
        int starts = 0;
        for (int variant = 0; variant < 5; ++variant)
            starts += audio().Starts(GrowthVoice(hero, variant));
        return starts;
    }

    HeroScreens placed;
    FakeDetails* details = nullptr;
    FakeWear* wear = nullptr;
    RecordingNetWork net;

private:
    void BuildScene() {
        engine::GameObject* canvas = UiKit::Canvas("HeroCanvas", 10);
        UiKit::Image(UiKit::Fill("Background", canvas->transform()), {0.25f, 0.4f, 0.3f, 1.0f});
        engine::GameObject* screens = UiKit::Fill("Screens", canvas->transform());
        engine::GameObject* dialogs = UiKit::Fill("Dialogs", canvas->transform());
        placed = PlaceHeroScreens(screens->transform(), dialogs->transform());
        details = engine::GameObject::Create("CharacterInfoPopup")->AddComponent<FakeDetails>();
        wear = engine::GameObject::Create("HeroWearPopup")->AddComponent<FakeWear>();
        placed.heroPopup->characterInfoPopup = engine::Ref<CharacterInfoScreen>(details);
        placed.heroPopup->heroWearPopup = engine::Ref<HeroWearScreen>(wear);
        // What the details screen wires into the hero screen: its close button, and its page,
        // header and voice-button labels.
        StageKit::Button(*placed.heroPopup, 7, "HeroCloseBtn", canvas->transform(), {450.0f, 900.0f}, {100.0f, 100.0f},
                         -1);
        engine::GameObject* labels = UiKit::Fill("InfoLabels", canvas->transform());
        for (int text = HeroPopup::FirstInfoLabel; text <= HeroPopup::LastInfoLabel; ++text)
            StageKit::Text(*placed.heroPopup, text, "InfoLabel", labels->transform(), {0.0f, 0.0f}, {400.0f, 60.0f},
                           30);
        labels->SetActive(false);
    }
};

} // namespace hero::test
