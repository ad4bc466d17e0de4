/*
 * Drives the lobby's main tab and the switching between the five tabs. SetTab turns a toggle on
 * and ToggleFuntion opens or closes the screen behind it, while PlayTab moves just the tab's
 * animation. SetMainParty reads the campaign party into slotUnits, which the member labels, the
 * illustration's voice and SetEnterUnits build on. After a dungeon battle StartUp hands over to
 * OpenLastDungeon, which brings the player back to the page they came from; GameStatic's gameClear
 * and stageType carry that across the scene change.
 */
#include "ui/MainPopup.h"

#include "common/DungeonType.h"
#include "common/GameStatic.h"
#include "common/SpriteZip.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "engine/render/Animator.h"
#include "network/NetWorkManager.h"
#include "ui/DungeonPopup.h"
#include "ui/ScreenElements.h"
#include "ui/ShopScreen.h"
#include "ui/SideStagePopup.h"
#include "ui/SoundSystem.h"
#include "ui/StagePopup.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

using E = ScreenElements;

// The tab toggles in index order.
constexpr std::array<std::string_view, 5> TabNames{"StoreTogle", "HeroTogle", "MainTogle", "InventoryTogle",
                                                   "DungeonTogle"};
// In the same order as TabNames; word i goes to text FirstTabWord + i, so "Inven" (3) lands in
// text 6.
constexpr std::array<const char*, 5> TabWords{"Shop", "Hero", "Main", "Inven", "Dungeon"};
constexpr int FirstTabWord = 3;
constexpr int IllustrationGroup = 0;
constexpr int HiddenOnOpen = 4;

// The condition OpenLastDungeon waits on after its request: true once no network load is counted
// any more.
bool QueueIdle() {
    return NetWorkManager::Instance().currentLoadCountIsZero();
}

// The member's label: "LV {level} {name}".
std::string MemberLabel(const CommonStatusInfo& member) {
    const bool hero = member.unitType == UnitType::Hero;
    const std::string name =
        GlobalData::Instance().GetWord(hero ? GlobalData::WORDNAME::HeroName : GlobalData::WORDNAME::NormalUnitName,
                                       engine::Format(hero ? "Hero_{0}" : "Normal_{0}", member.index));
    return engine::Format("LV {0} {1}", member.level, name);
}

// The quest go-to codes that lead to a dungeon page: code, lowest account level, page, and whether
// the menu opens before the page (the season page) or after the tab (the others).
struct DungeonGoTo {
    // A code opens its page from minimumLevel on: code 4 works at level 7, while at level 6 no
    // page opens.
    int code;
    int minimumLevel;
    DungeonType page;
    bool menuFirst;
};
constexpr std::array<DungeonGoTo, 3> DungeonGoTos{{
    {3, 4, DungeonType::Season, true},
    {4, 7, DungeonType::Endless, false},
    {6, 5, DungeonType::Week, false},
}};

// The story stage kinds reopened on the story stage list: stage kind, dungeon, story kind.
struct StoryReturn {
    StageType stage;
    DungeonType dungeon;
    int storyKind;
};
constexpr std::array<StoryReturn, 2> StoryReturns{{
    {StageType::DestinyStage, DungeonType::Destiny, 0},
    {StageType::IPStage, DungeonType::IP, 1},
}};
constexpr std::array<std::pair<StageType, DungeonType>, 3> PageReturns{{
    {StageType::Season, DungeonType::Season},
    {StageType::Weekly, DungeonType::Week},
    {StageType::Endless, DungeonType::Endless},
}};

} // namespace

void MainPopup::StartUp() {
    SimpleUI::StartUp();
    currentMainUnitIndex = -1;
    SetMainParty();
    SoundSystem::Instance().SetBgm(engine::Format("town{0}", engine::Random::Range(1, 3)));
    // gameClear is None when no battle result is waiting. The dungeon branch leaves it set,
    // because OpenLastDungeon clears it when it is done; the campaign branch has nothing to reopen
    // and clears it at once.
    if (GameStatic::gameClear == GameState::None) {
        PlayTab(MainTab, "Highlighted");
    } else if (GameStatic::stageType != StageType::CampaignStage) {
        PlayTab(DungeonTab, "Highlighted");
        StartCoroutine(OpenLastDungeon());
    } else {
        GameStatic::gameClear = GameState::None;
        PlayTab(MainTab, "Highlighted");
    }
    SetShopNotice();
}

void MainPopup::SetShopNotice() const {
    // The shop is held as a SimpleUI and SetNotice belongs to another base class, hence the cast.
    // A missing shop, or one without that base, is skipped.
    if (auto* shop = dynamic_cast<ShopScreen*>(shopPopup.get())) shop->SetNotice();
}

void MainPopup::Update() {
    // One flag is looked at per frame, going round from FirstNotify to LastNotify. The unsigned
    // cast turns a negative index into a huge one, so a single comparison covers both ends. The
    // mark is switched on here and not off.
    const auto flag = static_cast<std::size_t>(notifyIndex);
    if (flag < GameStatic::notifys.size() && GameStatic::notifys[flag] && !noticeObject.empty() && noticeObject[0])
        noticeObject[0]->SetActive(true);
    notifyIndex = notifyIndex >= LastNotify ? FirstNotify : notifyIndex + 1;
}

// Packs the members to the front: with slots empty, A, B, member A takes place 1 and B place 2.
// The first one found also supplies the illustration and the index used for its voice.
void MainPopup::SetMainParty() {
    UserData::Instance().FindEnterSlotUnits(StageType::CampaignStage, slotUnits);
    const SpriteZip& sprites = SpriteZip::Instance();
    int shown = 0;
    for (std::size_t place = 0; place < slotUnits.size(); ++place) {
        // Hiding the place inside the same loop works because shown is at most place: the object
        // shown below was hidden in this pass or an earlier one, and no later pass hides it again.
        E::ShowObject(*this, static_cast<int>(place) + 1, false);
        const CommonStatusInfo* member = slotUnits[place].get();
        if (!member) continue;
        if (shown == 0) {
            const bool hero = member->unitType == UnitType::Hero;
            E::ShowObject(*this, IllustrationGroup, true);
            E::SetSprite(*this, 0,
                         E::SpriteAt(hero ? sprites.unitHeroIllust : sprites.unitNormalIllust, member->index));
            currentMainUnitIndex = member->index;
        }
        E::ShowObject(*this, shown + 1, true);
        // Image 0 is the illustration, so the frames start at image 1. The frame is picked by tier
        // from the screen's own pictures, beginning at TierFramePics.
        E::SetSprite(*this, shown + 1, E::Pic(*this, TierFramePics + member->tier));
        ++shown;
    }
    if (shown == 0) E::ShowObject(*this, IllustrationGroup, false);
    SetMemberLabels();
}

// Counts over the filled slots alone, as SetMainParty does, so that a label and its frame get the
// same place. It is separate because a language change has to rewrite the names without reading
// the party again.
void MainPopup::SetMemberLabels() {
    int shown = 0;
    for (const auto& member : slotUnits)
        if (member) E::SetText(*this, shown++, MemberLabel(*member));
}

// Hands the shown party over for a battle. The old list is cleared first, so calling this twice
// does not double the members; the entries are the same shared objects as in slotUnits, not
// copies.
void MainPopup::SetEnterUnits() {
    UserData& data = UserData::Instance();
    data.enterUnits.clear();
    for (const auto& member : slotUnits) {
        if (!member) continue;
        member->enterCheck = true;
        data.enterUnits.push_back(member);
    }
}

void MainPopup::PlayTab(int tab, const char* state) const {
    const engine::Toggle* toggle = E::Toggle(*this, tab);
    if (auto* animator = toggle ? toggle->GetComponent<engine::Animator>() : nullptr) animator->Play(state);
}

// Opening the screen is left to ToggleFuntion, so callers go through the toggle and the tab and
// its screen stay in step.
void MainPopup::SetTab(Tab tab) {
    if (engine::Toggle* toggle = E::Toggle(*this, tab)) toggle->SetIsOn(true);
}

void MainPopup::CloseParty() const {
    if (partyPopup && partyPopup->popupActive()) partyPopup->SetClosePopUp(0);
}

void MainPopup::ShowTabScreen(SimpleUI* screen, int tab, bool ison) {
    if (!screen) {
        engine::Debug::LogWarning(std::string("MainPopup: no screen is wired to the tab ") + TabNames[tab].data());
    } else if (ison) {
        screen->SetOpenPopUp();
    } else {
        screen->SetClosePopUp(0);
    }
}

void MainPopup::ToggleFuntion(const std::string& togglename, const std::string& tagname, bool ison) {
    SimpleUI::ToggleFuntion(togglename, tagname, ison);
    const auto named = std::find(TabNames.begin(), TabNames.end(), togglename);
    if (named == TabNames.end()) return;
    // The position in TabNames is the tab number and also picks the screen below, so TabNames, the
    // Tab values and the screens array must keep one order: "InventoryTogle" gives 3 and
    // inventoryPopup.
    const int tab = static_cast<int>(named - TabNames.begin());
    PlayTab(tab, ison ? "Highlighted" : "Normal");
    // The main tab's screen is this object, so turning that tab on or off calls SetOpenPopUp or
    // SetClosePopUp here.
    SimpleUI* screens[] = {shopPopup.get(), heroPopup.get(), this, inventoryPopup.get(), dungeonPopup.get()};
    ShowTabScreen(screens[tab], tab, ison);
    // The main tab is left out because its own SetOpenPopUp closes the party screen.
    if (ison && tab != MainTab) CloseParty();
}

void MainPopup::SetOpenPopUp() {
    SimpleUI::SetOpenPopUp();
    // The party is read again at each opening, as it may have changed while another tab was shown.
    SetMainParty();
    if (partyPopup) partyPopup->SetClosePopUp(0);
    if (stagePopup) stagePopup->SetClosePopUp(0);
    E::ShowObject(*this, HiddenOnOpen, false);
}

void MainPopup::SetClosePopUp(int state) {
    SimpleUI::SetClosePopUp(state);
}

void MainPopup::ButtonFuntion(const std::string& btnname, const std::string&) {
    if (btnname != "HeroIllust" || currentMainUnitIndex == -1) return;
    // A normal unit in front speaks with the voice of the hero of its index.
    SoundSystem::Instance().PlayVoiceSound(
        engine::Format("kr_hero{0:D2}01{1}", currentMainUnitIndex, engine::Random::Range(0, 5)), true);
}

void MainPopup::MoveShop(engine::Vector2 position) {
    // The tab comes first, so that the position given here is written after the shop was asked to
    // open.
    SetTab(StoreTab);
    if (engine::GameObject* page = shopPopup ? E::Object(*shopPopup, 0) : nullptr)
        page->rectTransform()->SetAnchoredPosition(position);
}

// Follows a quest's go-to code. Codes 2 and 5 lead to the shop, 7 to the heroes, 8 to the
// inventory, and 3, 4 and 6 to dungeon pages. An unknown code or too low a level opens nothing,
// but the daily popup still closes.
void MainPopup::MovePopup(int index) {
    const int level = UserData::Instance().UserLevel();
    if (index == 2 || index == 5) {
        SetTab(StoreTab);
    } else if (index == 7) {
        SetTab(HeroTab);
    } else if (index == 8) {
        SetTab(InventoryTab);
    } else {
        const auto goTo = std::find_if(DungeonGoTos.begin(), DungeonGoTos.end(),
                                       [index](const DungeonGoTo& row) { return row.code == index; });
        if (goTo != DungeonGoTos.end() && level >= goTo->minimumLevel && dungeonPopup) {
            if (goTo->menuFirst) {
                dungeonPopup->SetOpenPopUp();
                dungeonPopup->OpenDungeon(goTo->page);
                SetTab(DungeonTab);
            } else {
                SetTab(DungeonTab);
                dungeonPopup->OpenDungeon(goTo->page);
            }
        }
    }
    if (dailyPopup) dailyPopup->SetClosePopUp(0);
}

// Reopens the dungeon page of the battle just played, behind a black cover. It asks for the ticket
// counts, waits for the network, opens the menu, waits until that is active and then picks the
// page by stageType: IPStage, for example, opens the IP dungeon and the story list of kind 1. A
// stage kind in neither table opens no page.
engine::Routine MainPopup::OpenLastDungeon() {
    if (blackImage) blackImage->SetActive(true);
    UserData::Request(NetWorkURLType::Get_DungeonTiket, HTTPMethods::GET, {});
    co_await engine::WaitUntil{QueueIdle};
    const engine::Ref<DungeonPopup> shown = dungeonPopup;
    if (shown) shown->SetOpenPopUp();
    // A named wait: the coroutine keeps it in its frame until it resumes.
    engine::WaitUntil menuShown{[shown] { return !shown || shown->popupActive(); }};
    co_await menuShown;
    const StageType played = GameStatic::stageType;
    // Read again after the waits, since the menu may have gone in the meantime.
    DungeonPopup* menu = dungeonPopup.get();
    const auto story = std::find_if(StoryReturns.begin(), StoryReturns.end(),
                                    [played](const StoryReturn& row) { return row.stage == played; });
    const auto page =
        std::find_if(PageReturns.begin(), PageReturns.end(), [played](const auto& row) { return row.first == played; });
    if (menu && story != StoryReturns.end()) {
        menu->OpenDungeon(story->dungeon);
        if (sideStagePopup)
            sideStagePopup->SetOpenPopUp(story->storyKind, GameStatic::fictionType,
                                         E::Pic(*this, GameStatic::fictionType));
        SetTab(DungeonTab);
    } else if (menu && page != PageReturns.end()) {
        menu->OpenDungeon(page->second);
        SetTab(DungeonTab);
    }
    if (blackImage) blackImage->SetActive(false);
    // Cleared whether or not a page was found, so the next StartUp does not take this battle for a
    // new one.
    GameStatic::gameClear = GameState::None;
}

void MainPopup::SetLanguage() {
    SimpleUI::SetLanguage();
    const GlobalData& words = GlobalData::Instance();
    for (std::size_t i = 0; i < TabWords.size(); ++i)
        E::SetText(*this, FirstTabWord + static_cast<int>(i), words.GetWord(GlobalData::WORDNAME::WordUI, TabWords[i]));
    // The member labels carry unit names, which follow the language as well.
    SetMemberLabels();
}
