/*
 * Builds the top bar, the buttons beside the main screen, the side menu, the top bar's dialogs and
 * the flying icon effects around one UserManager. The builders share that component and fill its
 * btns, texts and other lists at fixed indices, which other code then uses to reach the elements.
 * Order matters: the side menu looks up the open button that the side buttons create, and the
 * effects need the counters that the bar returns. parts.mainPopup and its popuppanel must exist
 * beforehand. Buttons that belong to other screens go into parts.entryButtons by name, for those
 * screens' builders to pick up.
 */
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "scenes/InGame/InGameKit.h"
#include "scenes/MainScene/MainSceneKit.h"
#include "scenes/MainScene/MainSceneParts.h"
#include "scenes/StageKit.h"
#include "scenes/UIEffectTemplates.h"
#include "scenes/UiKit.h"
#include "ui/MainPopup.h"
#include "ui/ScreenElements.h"
#include "ui/UIEffectManager.h"
#include "ui/UserManager.h"

#include <array>
#include <string>

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using Layer = MainSceneParts::Layer;
using Kit = MainSceneKit;

namespace {

// The bar's rows are placed from its middle, so they have 125 either way. The badge in the upper
// row reaches 62 + 52 = 114 and the capsules in the lower row reach -62 - 52 = -114.
constexpr float TopBarHeight = 250.0f;
constexpr Vector2 SideButton{110.0f, 110.0f};
constexpr float LeftColumn = -450.0f;
constexpr float RightColumn = 450.0f;
constexpr const char* EnergyPicture = "Sprites/Money/Money_Energy";
constexpr const char* GemPicture = "Sprites/Money/Money_Gem";

// The top bar's elements the other builders of this file reach.
struct TopBar {
    engine::Transform* bar = nullptr;
    // The counters the currency icons fly to: gold, gems, energy and experience.
    std::array<engine::RectTransform*, 4> counters{};
};

// A currency capsule: a button of that name with its icon and its value text.
engine::Button* Capsule(UserManager& screen, int index, const std::string& name, engine::Transform* parent, float x,
                        const char* icon, int textIndex, engine::RectTransform*& counter) {
    engine::Button* button = StageKit::Button(screen, index, name, parent, {x, -62.0f}, {340.0f, 104.0f}, -1);
    button->GetComponent<engine::Image>()->color = Kit::Capsule;
    engine::Image* picture = StageKit::Image(screen, -1, "Icon", button->transform(), {-122.0f, 0.0f}, {78.0f, 78.0f},
                                             engine::Color::white, icon);
    // The target is the icon and not the whole capsule, so flying currency lands on the picture.
    counter = picture->rectTransform();
    StageKit::Text(screen, textIndex, "Value", button->transform(), {-10.0f, 0.0f}, {130.0f, 70.0f}, 42,
                   TextAnchor::MiddleLeft);
    return button;
}

TopBar BuildBar(UserManager& screen, GameObject* root) {
    TopBar top;
    GameObject* bar =
        UiKit::Rect("TopBar", root->transform(), {0.0f, 0.0f}, {UiKit::Reference.x, TopBarHeight}, {0.5f, 1.0f});
    UiKit::Image(bar, Kit::Bar);
    top.bar = bar->transform();
    engine::Image* badge = StageKit::Image(screen, -1, "LevelBadge", top.bar, {-470.0f, 62.0f}, {104.0f, 104.0f},
                                           {0.3f, 0.5f, 0.9f, 1.0f});
    // The counters are indexed by UIEffectManager's own constants, so they can be filled in any
    // order here and still reach the effects in the order it expects. Experience flies to the
    // level badge, as it has no capsule.
    top.counters[UIEffectManager::Experience] = badge->rectTransform();
    StageKit::Text(screen, 1, "LevelText", badge->transform(), {0.0f, 0.0f}, {96.0f, 80.0f}, 44);
    StageKit::Text(screen, 0, "NickNameText", top.bar, {-150.0f, 80.0f}, {500.0f, 60.0f}, 40, TextAnchor::MiddleLeft);
    // The dark back is made before the fill so that it is drawn under it. The fill is 496 by 20 on
    // a back of 500 by 26, which leaves a rim of 2 at the sides and 3 above and below.
    StageKit::Image(screen, -1, "ExpBarBack", top.bar, {-150.0f, 30.0f}, {500.0f, 26.0f}, {0.04f, 0.04f, 0.07f, 1.0f});
    engine::Image* exp =
        StageKit::Image(screen, 0, "ExpBar", top.bar, {-150.0f, 30.0f}, {496.0f, 20.0f}, {0.35f, 0.85f, 0.4f, 1.0f});
    // A filled image shows a share of its width, so progress is set as a fraction without resizing
    // the bar.
    exp->type = engine::ImageType::Filled;
    exp->fillMethod = engine::FillMethod::Horizontal;

    // The three capsules are 340 wide and 355 apart, which leaves gaps of 15: this one ends at
    // -185 and the gold one starts at -170. Their value texts are 2, 4 and 5, because text 3 is
    // the energy timer below.
    engine::Button* energy =
        Capsule(screen, 0, "Energy", top.bar, -355.0f, EnergyPicture, 2, top.counters[UIEffectManager::Energy]);
    StageKit::Text(screen, 3, "EnergyTime", energy->transform(), {104.0f, 6.0f}, {124.0f, 56.0f}, 32,
                   TextAnchor::MiddleRight, {1.0f, 0.85f, 0.4f, 1.0f});
    engine::Image* energyBar = StageKit::Image(screen, 1, "EnergyBar", energy->transform(), {40.0f, -38.0f},
                                               {240.0f, 12.0f}, {0.55f, 0.45f, 0.95f, 1.0f});
    energyBar->type = engine::ImageType::Filled;
    energyBar->fillMethod = engine::FillMethod::Horizontal;
    Capsule(screen, 1, "Gold", top.bar, 0.0f, "Sprites/Money/Money_Gold", 4, top.counters[UIEffectManager::Gold]);
    Capsule(screen, 2, "Jem", top.bar, 355.0f, GemPicture, 5, top.counters[UIEffectManager::Gem]);
    return top;
}

// The buttons beside the main screen: index in btns, object name, column, row, picture and label.
struct SideEntry {
    int index;
    const char* name;
    float x;
    // Counted from the top; RowY turns it into a height.
    int row;
    const char* picture;
    // Index of the label's text, or -1 for a button without a label.
    int label;
};
// The order of the rows is free, since each one carries its own index. The entries with index 21
// and 5 have to stay, because BuildSideButtons hangs the menu's animator and the badges on them.
constexpr std::array<SideEntry, 8> SideEntries{{
    {21, "AllMenuOpenBtn", RightColumn, 0, "UI_Menu", -1},
    {5, "GrowthRewardOpenCloseBtn", RightColumn, 1, "UI_Growth", -1},
    {10, "EventProductBtn", RightColumn, 2, "UI_EventProduct", 11},
    {4, "PackageBtn", RightColumn, 3, "UI_Package", 21},
    {3, "CollcetionsBtn", LeftColumn, 0, "UI_Collection", 22},
    {19, "WelcomeBtn", LeftColumn, 1, "UI_Welcome", 12},
    {20, "MembershipBtn", LeftColumn, 2, "UI_Membership", 10},
    {22, "FirstPurchaseBtn", LeftColumn, 3, "UI_FirstPurchase", 9},
}};

// Row 0 is at 650 and each further row 150 lower, so row 4, where the battle pass button goes, is
// at 50.
float RowY(int row) {
    return 650.0f - 150.0f * static_cast<float>(row);
}

engine::Button* SideButtonAt(UserManager& screen, int index, const std::string& name, engine::Transform* parent,
                             Vector2 position, const char* picture, int label) {
    engine::Button* button = Kit::IconButton(&screen, index, name, parent, position, SideButton, picture);
    // The button reaches 55 below its centre, so a label centred at -72 straddles its lower edge.
    if (label >= 0) StageKit::Text(screen, label, "Label", button->transform(), {0.0f, -72.0f}, {170.0f, 36.0f}, 24);
    return button;
}

// A drop-down beside a side button, hidden: panel `index` with its buttons.
GameObject* DropDown(UserManager& screen, int index, const std::string& name, engine::Transform* parent, int row) {
    // Centred at 450 - 250 = 200 and 360 wide, the panel ends at 380, just short of the right
    // column's buttons, which begin at 395.
    GameObject* panel =
        StageKit::Object(screen, index, name, parent, {RightColumn - 250.0f, RowY(row)}, {360.0f, 170.0f});
    UiKit::Image(panel, Kit::Capsule);
    panel->SetActive(false);
    return panel;
}

void BuildSideButtons(MainSceneParts& parts, UserManager& screen) {
    // The side buttons hang on the main screen's panel although UserManager holds them, so they
    // disappear together with that panel.
    engine::Transform* home = parts.mainPopup->popuppanel->transform();
    engine::Button* menu = nullptr;
    engine::Button* growth = nullptr;
    for (const SideEntry& entry : SideEntries) {
        engine::Button* button =
            SideButtonAt(screen, entry.index, entry.name, home, {entry.x, RowY(entry.row)}, entry.picture, entry.label);
        // Kept for the animator, the badges and nothing else; the other buttons are reached
        // through btns.
        if (entry.index == 21) menu = button;
        if (entry.index == 5) growth = button;
    }
    menu->gameObject()->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(
        InGameKit::Controller("LobbySideMenuButton", {"idle", "main_side_open"}));
    // The menu badge of the main screen sits on the side menu's button, the pass badges on the
    // growth pass button and inside its drop-down.
    StageKit::Put(parts.mainPopup->noticeObject, 0,
                  engine::Ref<GameObject>(Kit::Badge("MenuBadge", menu->transform())));
    StageKit::Put(screen.noticeObject, 0, engine::Ref<GameObject>(Kit::Badge("PassBadge", growth->transform())));

    // Slots 6 and 7 in here are the ones the level pass and chapter pass builders look up as their
    // opening buttons, so a change of index has to be made in both places.
    GameObject* passes = DropDown(screen, 4, "GrowthRewardPanel", home, 1);
    SideButtonAt(screen, 6, "GrowthRewardBtn1", passes->transform(), {-90.0f, 10.0f}, "UI_LevelPass", 19);
    engine::Button* chapter =
        SideButtonAt(screen, 7, "GrowthRewardBtn2", passes->transform(), {90.0f, 10.0f}, "UI_ChapterPass", 23);
    StageKit::Put(screen.noticeObject, 1, engine::Ref<GameObject>(Kit::Badge("PassBadge", chapter->transform())));
    GameObject* events = DropDown(screen, 5, "EventProductPanel", home, 2);
    // Three buttons need a wider panel than DropDown makes. At 540 wide and centred at 450 - 340 =
    // 110 it still ends at 380, so only its left side grows.
    events->rectTransform()->SetSizeDelta({540.0f, 170.0f});
    events->rectTransform()->SetAnchoredPosition({RightColumn - 340.0f, RowY(2)});
    // Slots 11 and 12 are looked up by the builders of the two event passes.
    SideButtonAt(screen, 11, "EventBtn1", events->transform(), {-170.0f, 10.0f}, "UI_EventPass1", 20);
    SideButtonAt(screen, 12, "EventBtn2", events->transform(), {0.0f, 10.0f}, "UI_EventPass2", 24);
    Kit::IconButton(&screen, 13, "EventMershBtn", events->transform(), {170.0f, 10.0f}, SideButton, "UI_EventMersh");

    // Made without a screen or an index, so it takes no slot in UserManager's btns. The battle
    // pass finds it by name instead.
    engine::Button* battlePass =
        Kit::IconButton(nullptr, -1, "BattlePassBtn", home, {LeftColumn, RowY(4)}, SideButton, "UI_BattlePass");
    // The map holds one button per name and emplace keeps the first, which is why the side menu's
    // battle pass entry is called "BattlePassBtn2".
    parts.entryButtons.emplace(battlePass->gameObject()->name, battlePass);
}

// The side menu: the account's name and level, then the entries of the screens it opens.
void BuildSideMenu(MainSceneParts& parts, UserManager& screen, engine::Transform* root) {
    GameObject* menu = StageKit::Object(screen, 3, "SideMenu", root, {300.0f, 120.0f}, {440.0f, 880.0f});
    UiKit::Image(menu, StageKit::Box);
    menu->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(
        InGameKit::Controller("LobbySideMenu", {"idle", "main_side_close"}));
    engine::Transform* at = menu->transform();
    StageKit::Text(screen, 26, "Level2Text", at, {-150.0f, 370.0f}, {100.0f, 80.0f}, 44);
    StageKit::Text(screen, 25, "NickName2Text", at, {50.0f, 370.0f}, {300.0f, 80.0f}, 36, TextAnchor::MiddleLeft);
    // The listeners hold this Ref and test it at each press, so a press does nothing once the
    // UserManager is gone.
    const engine::Ref<UserManager> self(&screen);
    engine::Button* close =
        Kit::IconButton(nullptr, -1, "SideMenuCloseBtn", at, {170.0f, 370.0f}, {80.0f, 80.0f}, "UI_Close");
    close->onClick.AddListener([self] {
        if (self) self->AllMenu(1);
    });
    // The open button also plays the menu's opening.
    if (engine::Button* open = screen.btns.size() > 21 ? screen.btns[21].get() : nullptr)
        open->onClick.AddListener([self] {
            if (self) self->AllMenu(0);
        });
    struct Entry {
        const char* name;
        const char* picture;
    };
    // These names are the keys by which the screens' builders ask for their buttons; a renamed
    // entry would no longer be found by EntryButton.
    constexpr std::array<Entry, 5> entries{{{"OfflineBtn", "UI_Offline"},
                                            {"DayQuestBtn", "UI_Quest"},
                                            {"LetterBtn", "UI_Letter"},
                                            {"BattlePassBtn2", "UI_BattlePass"},
                                            {"OptionBtn", "UI_Option"}}};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Two columns, filled left to right: i = 0 lands at (-100, 210), i = 3 at (100, -10), and
        // the fifth entry, i = 4, stands alone at (-100, -230).
        const Vector2 position{i % 2 == 0 ? -100.0f : 100.0f, 210.0f - 220.0f * static_cast<float>(i / 2)};
        engine::Button* entry =
            Kit::IconButton(nullptr, -1, entries[i].name, at, position, {140.0f, 140.0f}, entries[i].picture);
        // Only registered here, with no listener added.
        parts.entryButtons.emplace(entry->gameObject()->name, entry);
    }
    // The mailbox's entry is the top bar's too, where a press does nothing.
    StageKit::Put(screen.btns, 23, engine::Ref<engine::Button>(parts.entryButtons.at("LetterBtn")));
    // The menu belongs to the main screen: another tab closes it at once, so it never stays over the
    // shop, hero or bag screens (the menu's own close button and the tutorials close it too).
    const engine::Ref<GameObject> shown(menu);
    for (int tab = MainPopup::StoreTab; tab <= MainPopup::DungeonTab; ++tab)
        if (engine::Toggle* toggle = ScreenElements::Toggle(*parts.mainPopup, tab))
            toggle->onValueChanged.AddListener([shown](bool on) {
                // The event also comes when a tab is switched off, and that must not close the
                // menu; only the tab being switched on counts.
                if (on && shown) shown->SetActive(false);
            });
    menu->SetActive(false);
}

// The field takes at most 12 characters and shows them in a dark label that fills its light box.
engine::InputField* NickNameField(engine::Transform* parent) {
    GameObject* object = UiKit::Rect("NickNameInput", parent, {0.0f, 10.0f}, {720.0f, 110.0f});
    UiKit::Image(object, {0.93f, 0.93f, 0.96f, 1.0f});
    auto* field = object->AddComponent<engine::InputField>();
    field->characterLimit = 12;
    field->contentType = engine::ContentType::Name;
    field->textComponent = UiKit::Label(UiKit::Fill("Text", object->transform()), "", 44, TextAnchor::MiddleCenter,
                                        {0.1f, 0.1f, 0.14f, 1.0f});
    return field;
}

// The dialogs of the top bar, above every screen: energy purchase, gem purchase, nickname entry and
// the notice that the name is taken.
void BuildDialogs(MainSceneParts& parts, UserManager& screen) {
    engine::Transform* layer = parts.At(Layer::Dialogs);

    GameObject* energy = Kit::Dialog("EnergyPopup", layer, {900.0f, 760.0f});
    // Slots 0, 1 and 2 of uiObjs hold the energy, nickname and taken-name dialogs. The gem dialog
    // is kept in buyJemPopup instead.
    StageKit::Put(screen.uiObjs, 0, engine::Ref<engine::RectTransform>(energy->rectTransform()));
    engine::Transform* box = Kit::BoxOf(energy);
    StageKit::Text(screen, 13, "Title", box, {0.0f, 290.0f}, {700.0f, 90.0f}, 54);
    Kit::IconButton(&screen, 14, "CloseEnergyPopup", box, {380.0f, 310.0f}, {90.0f, 90.0f}, "UI_Close");
    // The free offer and the gem offer, each worth 10 energy.
    struct Offer {
        float x;
        int button;
        const char* name;
        int label;
        // Index of the text in the line under the button.
        int remaining;
        // Adds the gem price and makes this offer's icon the one kept in buyEnergyPositionObjects.
        bool paid;
    };
    // Button and text indices count in separate lists: the paid offer uses button 15 with label
    // text 16, and its text 15 is the line below the button.
    constexpr std::array<Offer, 2> offers{
        {{-210.0f, 16, "BuyEnergyFree", 18, 14, false}, {210.0f, 15, "BuyEnergyVel", 16, 15, true}}};
    for (const Offer& offer : offers) {
        engine::Image* icon = StageKit::Image(screen, -1, "EnergyIcon", box, {offer.x, 150.0f}, {130.0f, 130.0f},
                                              engine::Color::white, EnergyPicture);
        // The amount, like the price below, is written once from UserManager's constant, so the
        // figure on screen follows a change of that constant.
        StageKit::Text(screen, -1, "Amount", box, {offer.x, 55.0f}, {200.0f, 60.0f}, 44)->text =
            std::to_string(UserManager::BuyEnergyAmount);
        if (offer.paid) {
            StageKit::Put(screen.buyEnergyPositionObjects, 0,
                          engine::Ref<engine::RectTransform>(icon->rectTransform()));
            // The gem and the number share one line around the offer's centre: for x = 210 they
            // stand at 165 and 240.
            StageKit::Image(screen, -1, "PriceIcon", box, {offer.x - 45.0f, -20.0f}, {56.0f, 56.0f},
                            engine::Color::white, GemPicture);
            StageKit::Text(screen, -1, "Price", box, {offer.x + 30.0f, -20.0f}, {100.0f, 56.0f}, 40,
                           TextAnchor::MiddleLeft)
                ->text = std::to_string(UserManager::BuyEnergyPrice);
        }
        StageKit::Button(screen, offer.button, offer.name, box, {offer.x, -130.0f}, {340.0f, 110.0f}, offer.label);
        StageKit::Text(screen, offer.remaining, "Remaining", box, {offer.x, -240.0f}, {390.0f, 60.0f}, 34);
    }
    screen.buyJemPopup = Kit::Dialog("BuyJemPopup", layer, {820.0f, 520.0f});
    // The variable now points into the gem dialog; it is set again for each following dialog, so
    // contents must be added before the next one is started.
    box = Kit::BoxOf(screen.buyJemPopup.get());
    StageKit::Image(screen, -1, "GemIcon", box, {0.0f, 80.0f}, {180.0f, 180.0f}, engine::Color::white, GemPicture);
    StageKit::Button(screen, 17, "BuyJemBtn", box, {0.0f, -150.0f}, {380.0f, 120.0f}, 17);
    Kit::IconButton(&screen, 18, "CloseBtn", box, {340.0f, 190.0f}, {90.0f, 90.0f}, "UI_Close");

    GameObject* nickName = Kit::Dialog("NickNamePopup", layer, {900.0f, 560.0f});
    StageKit::Put(screen.uiObjs, 1, engine::Ref<engine::RectTransform>(nickName->rectTransform()));
    box = Kit::BoxOf(nickName);
    StageKit::Text(screen, 27, "Title", box, {0.0f, 190.0f}, {820.0f, 90.0f}, 50);
    // UserManager gets the field itself, which is where it can read the typed name.
    screen.inputField = NickNameField(box);
    StageKit::Button(screen, 8, "SetNickNameBtn", box, {0.0f, -170.0f}, {360.0f, 120.0f}, 28);

    // Made after the nickname dialog in the same layer, so it is drawn over it when both are open.
    GameObject* sameName = Kit::Dialog("SameNamePopup", layer, {860.0f, 440.0f});
    StageKit::Put(screen.uiObjs, 2, engine::Ref<engine::RectTransform>(sameName->rectTransform()));
    box = Kit::BoxOf(sameName);
    StageKit::Text(screen, 29, "Message", box, {0.0f, 70.0f}, {780.0f, 200.0f}, 44);
    StageKit::Button(screen, 9, "SetNickSameNameBtn", box, {0.0f, -140.0f}, {360.0f, 110.0f}, 30);
}

void BuildEffects(MainSceneParts& parts, const TopBar& top) {
    GameObject* object = UiKit::Fill("UIEffectManager", parts.At(Layer::Effects));
    auto* effects = object->AddComponent<UIEffectManager>();
    effects->canvas = object->rectTransform();
    // Appended in the order of the counters array, so a currency's position in targetGoodsObjects
    // equals its UIEffectManager constant. An extra or reordered target would send icons to the
    // wrong counter.
    for (engine::RectTransform* counter : top.counters)
        effects->targetGoodsObjects.emplace_back(counter);
    WireUIEffects(*effects);
    parts.effects = effects;
}

} // namespace

void BuildMainSceneTopBar(MainSceneParts& parts) {
    GameObject* root = UiKit::Fill("UserManager", parts.At(Layer::TopBar));
    auto* screen = root->AddComponent<UserManager>();
    // Set for later builders too: the pass screens and the tutorial find the top bar's buttons
    // through it.
    parts.userManager = screen;
    const TopBar top = BuildBar(*screen, root);
    BuildSideButtons(parts, *screen);
    BuildSideMenu(parts, *screen, root->transform());
    BuildDialogs(parts, *screen);
    BuildEffects(parts, top);
}
