/*
 * Runs the inventory: it fetches units and equipment, lists what the account owns as slots
 * filtered by tab, and answers presses with info panels, sorting, level-up and synthesis. An
 * opening goes through GetUnitAndEquipment, which sends both fetches, waits, rebuilds the list and
 * the badges, and then makes the base open. SetInventory rebuilds the slots and Sort orders them
 * by the remembered sort type. A press on a unit or equipment slot stores the chosen slot and
 * item, which the level-up and the unit description read later.
 */
#include "popups/inventory/InventoryPopup.h"

#include "common/GameDefine.h"
#include "common/GlobalData.h"
#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/core/TextFormat.h"
#include "network/NetWorkManager.h"
#include "popups/inventory/EquipmentTexts.h"
#include "popups/unit/CharacterInfoPopup.h"
#include "ui/ScreenElements.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

using E = ScreenElements;
using WORDNAME = GlobalData::WORDNAME;

std::string Word(WORDNAME table, std::string_view key) {
    return GlobalData::Instance().GetWord(table, key);
}

// The words SetLanguage writes, by text index (WordUI keys).
struct Label {
    // Index into the screen's texts.
    int text;
    const char* word;
};
// The size must equal the number of rows: a spare row would point at text 0 with a null word. One
// word may serve several texts, as each text is written separately.
constexpr std::array<Label, 17> Labels{{
    {0, "All"},
    {1, "Unit"},
    {2, "Equipment"},
    {3, "ingredient"},
    {5, "RankSort"},
    {6, "LevelSort"},
    {7, "TypeSort"},
    {8, "Synthesize"},
    {28, "Synthesize"},
    {29, "Synthesize"},
    {12, "Cancle"},
    {17, "Cancle"},
    {13, "LevelUp"},
    {18, "LevelUp"},
    {30, "Skill"},
    {31, "Yes"},
    {32, "Yes"},
}};
constexpr std::array<const char*, 5> UnitLabelWords{"Level", "Job", "Power", "Range", "AttackSpeed"};

// What a tab toggle switched on shows: its view, whether button 4 (the view's synthesis) and the
// all-items objects (the unit and equipment synthesis buttons) are shown.
struct Tab {
    // Matched against the toggle name that ToggleFuntion receives.
    std::string_view name;
    InventoryView view;
    bool mergeButton;
    bool allViewObject;
};
constexpr std::array<Tab, 4> Tabs{{
    {"AllTogle", InventoryView::All, false, true},
    {"UnitTogle", InventoryView::Unit, true, false},
    {"EquipmentTogle", InventoryView::Equipment, true, false},
    {"MaterialTogle", InventoryView::ETC, false, false},
}};

// Decides whether an owned item belongs in a view. A material is kept in the data with its count,
// so one used up to 0 is left out; units and equipment are listed without looking at the count.
bool Listed(InventoryView view, const Item& item) {
    switch (view) {
    case InventoryView::All:
        return item.itemType != ItemType::Material || item.count > 0;
    case InventoryView::Unit:
        return item.itemType == ItemType::Unit;
    case InventoryView::Equipment:
        return item.itemType == ItemType::Equipment;
    case InventoryView::ETC:
        return item.itemType == ItemType::Material && item.count > 0;
    }
    return false;
}

// The material panel's picture list and name of a material kind: 0 scrolls, 1 tickets, 2 hero
// pieces; none for another kind.
struct MaterialKind {
    // A pointer to a member of SpriteZip, so the static table can name a sprite list without
    // touching the instance; the instance is supplied when the picture is drawn.
    SpriteZip::Sprites SpriteZip::*sprites;
    std::string (*name)(int index);
};
const MaterialKind* MaterialKindOf(int kind) {
    static const std::array<MaterialKind, 3> Kinds{{
        {&SpriteZip::scrolls,
         [](int index) { return Word(WORDNAME::GoodsName, index == 0 ? "NormalScroll" : "HeroScroll"); }},
        {&SpriteZip::tikets, [](int index) { return Word(WORDNAME::GoodsName, engine::Format("Ticket{0}", index)); }},
        {&SpriteZip::pieces,
         [](int index) {
             return Word(WORDNAME::HeroName, engine::Format("Hero_{0}", index)) + " " + Word(WORDNAME::WordUI, "Piece");
         }},
    }};
    // The range is tested before the index is used, so a negative or unknown kind gives null and
    // the caller has to test for it.
    return kind >= 0 && kind < static_cast<int>(Kinds.size()) ? &Kinds[static_cast<std::size_t>(kind)] : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// True once the network manager's load count is back to zero; the fetch routine waits on this and
// not on its own two requests.
bool QueueIdle() {
    return NetWorkManager::Instance().currentLoadCountIsZero();
}

} // namespace

// ---- Start, opening and closing ----

void InventoryPopup::StartUp() {
    SimpleUI::StartUp();
    // Set before the scroll view is created, so the value is in place when the list is built.
    contentAddSize = ContentAddSize;
    CreateScrollView(SCROLLTYPE::vritical_scroll, gameObject(), 1, SlotsPerRow, SlotGap, SlotGap, FirstRowGap);
    sortType = InventorySort::Load();
    // No callback is given, so this run fills the list without opening the screen. Its handle is
    // not kept either: SetClosePopUp does not stop it, and it does not block an opening.
    StartCoroutine(GetUnitAndEquipment({}));
    Sort(sortType);
}

void InventoryPopup::SetOpenPopUp() {
    // A second opening during the fetch is dropped, as it would send both requests again and
    // replace the handle of the first run.
    if (fetchRoutine.IsRunning()) return;
    // The base open is the callback, so the screen appears after the list and badges have been
    // rebuilt, not with the old contents.
    fetchRoutine = StartCoroutine(GetUnitAndEquipment([this] { SimpleUI::SetOpenPopUp(); }));
}

void InventoryPopup::SetClosePopUp(int state) {
    // A close before the fetch came back (another tab chosen meanwhile) must not be undone by it.
    fetchRoutine.Stop();
    SimpleUI::SetClosePopUp(state);
}

// Shared by the start and the opening: clears badges and list, requests both item kinds, and
// resumes when the network is idle to rebuild everything from the account data.
engine::Routine InventoryPopup::GetUnitAndEquipment(std::function<void()> callBack) {
    for (const engine::Ref<engine::GameObject>& badge : noticeObject)
        if (badge) badge->SetActive(false);
    ClearScollSlot();
    UserData::Request(NetWorkURLType::Get_NormalCharacts, HTTPMethods::GET, {});
    UserData::Request(NetWorkURLType::Get_Equipments, HTTPMethods::GET, {});
    // Nothing below may move above this wait, since the list and the synthesis check would then
    // read the data from before the fetch.
    co_await engine::WaitUntil{QueueIdle};

    Show(sortBtns, false);
    if (engine::Button* merge = E::Button(*this, MergeOpenButton)) merge->gameObject()->SetActive(false);
    if (engine::Toggle* all = E::Toggle(*this, AllTab)) all->SetIsOn(true);
    // Called directly because ToggleFuntion rebuilds only on a change of view; when the view was
    // already All, the emptied list would stay empty.
    SetInventory(InventoryView::All);

    bool mergeAble = false;
    if (mergePopup) {
        for (const auto& [view, badge] : {std::pair(InventoryView::Unit, UnitMergeBadge),
                                          std::pair(InventoryView::Equipment, EquipmentMergeBadge)}) {
            // The check is made for one view at a time and its result is read through
            // MergeAbleItem straight away, before the next pass asks for the other view.
            mergePopup->AbleItemsCheck(view);
            const bool able = !mergePopup->MergeAbleItem().empty();
            SetBadge(badge, able);
            mergeAble = mergeAble || able;
        }
    }
    // The screen's own badge shows when at least one of the two views has something to synthesize;
    // without a synthesis screen it is hidden.
    SetBadge(ScreenBadge, mergeAble);
    Sort(sortType);
    // fetchRoutine belongs to the opening run, the one with a callback; the run from StartUp must
    // not reset it, as an opening may be waiting at the same time.
    if (callBack) {
        callBack();
        fetchRoutine = {};
    }
}

void InventoryPopup::SetBadge(int index, bool shown) const {
    // A badge that the scene does not provide is passed over; the index is expected to be zero or
    // more.
    if (index < static_cast<int>(noticeObject.size()) && noticeObject[static_cast<std::size_t>(index)])
        noticeObject[static_cast<std::size_t>(index)]->SetActive(shown);
}

// ---- The list ----

void InventoryPopup::SetInventory(InventoryView view) {
    currentInventory = view;
    // Every slot is rebuilt, so a slot chosen earlier must not be assumed to be in the list
    // afterwards.
    ClearScollSlot();
    for (const auto& [type, kinds] : UserData::Instance().ownItemList)
        for (const auto& [kind, items] : kinds)
            for (const std::shared_ptr<Item>& item : items) {
                if (!item || !Listed(view, *item)) continue;
                AddScrollSlot(10.0f);
                // AddScrollSlot appends, so the new slot is the last entry. Filling it has to
                // happen before the next one is added.
                if (auto* slot = scrollslots.back()->GetComponent<ItemSlot>())
                    slot->SetItemSlot(ItemState::InvenTory, item);
            }
    Sort(sortType);
}

void InventoryPopup::Sort(SortType type) {
    // Remembered so that later rebuilds and a language change keep the same order and caption.
    sortType = type;
    InventorySort::Apply(*this, type, SortCaption);
}

// ---- Presses ----

void InventoryPopup::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    // The actions are lambdas without captures, which convert to plain function pointers; that is
    // why the screen is passed as an argument and the table can be constexpr.
    struct Press {
        std::string_view name;
        void (*action)(InventoryPopup&);
    };
    // The size must match the rows, since a spare one would have an empty name and a null action.
    // A name that is not listed gets the base handling alone.
    static constexpr std::array<Press, 13> Presses{{
        {"SortBtn", [](InventoryPopup& screen) { Show(screen.sortBtns, true); }},
        {"SortBtn_1", [](InventoryPopup& screen) { screen.SortFromList(SortType::RateSort); }},
        {"SortBtn_2", [](InventoryPopup& screen) { screen.SortFromList(SortType::LevelSort); }},
        {"SortBtn_3", [](InventoryPopup& screen) { screen.SortFromList(SortType::TypeSort); }},
        {"MergeOpenBtn", [](InventoryPopup& screen) { screen.OpenMerge(screen.currentInventory); }},
        {"MergeUnitOpenBtn", [](InventoryPopup& screen) { screen.OpenMerge(InventoryView::Unit); }},
        {"MergeEquipmentOpenBtn", [](InventoryPopup& screen) { screen.OpenMerge(InventoryView::Equipment); }},
        {"ItemLevelUpBtn", [](InventoryPopup& screen) { screen.EquipmentLevelUp(); }},
        {"ItemCancleBtn", [](InventoryPopup& screen) { Show(screen.itemInfo, false); }},
        {"MaterialCancleBtn", [](InventoryPopup& screen) { Show(screen.materialInfo, false); }},
        {"UnitCancleBtn", [](InventoryPopup& screen) { Show(screen.unitInfo, false); }},
        {"UnitInfoBtn",
         [](InventoryPopup& screen) {
             // The unit panel shows the normal unit chosen last.
             if (!screen.choiceItem || screen.choiceItem->itemType != ItemType::Unit) return;
             E::ShowObject(screen, UnitPreviewPage, true);
             screen.ShowPreview(true);
             // Receives the chosen unit itself, so the preview and the texts written by
             // SetUnitInfo describe the same item.
             if (screen.mIniInGameInfo) screen.mIniInGameInfo->PlayerActive(*screen.choiceItem);
             screen.SetUnitInfo();
         }},
        {"UnitCloseBtn",
         [](InventoryPopup& screen) {
             E::ShowObject(screen, UnitPreviewPage, false);
             screen.ShowPreview(false);
         }},
    }};
    const auto press =
        std::find_if(Presses.begin(), Presses.end(), [&btnname](const Press& row) { return row.name == btnname; });
    if (press != Presses.end()) press->action(*this);
}

void InventoryPopup::SortFromList(SortType type) {
    Show(sortBtns, false);
    Sort(type);
}

void InventoryPopup::OpenMerge(InventoryView view) {
    // Tested first so that the inventory stays open when there is nothing to replace it.
    if (!mergePopup) {
        engine::Debug::LogWarning("InventoryPopup: no synthesis screen is wired");
        return;
    }
    // The view is set before the opening, so that the synthesis screen already knows which kind of
    // item to show. The general button passes the current view and is shown on the unit and
    // equipment tabs, which are the two that can be synthesized.
    mergePopup->SetCurrentInventory(view);
    mergePopup->SetOpenPopUp();
    SetClosePopUp(0);
}

void InventoryPopup::ShowPreview(bool shown) const {
    if (engine::Component* preview = mIniInGameInfo.component()) preview->gameObject()->SetActive(shown);
}

void InventoryPopup::ToggleFuntion(const std::string& togglename, const std::string& tagname, bool ison) {
    SimpleUI::ToggleFuntion(togglename, tagname, ison);
    // Changing tabs can report the toggle that goes off as well as the one that comes on; acting
    // on the latter alone handles each change once.
    if (!ison) return;
    const auto tab =
        std::find_if(Tabs.begin(), Tabs.end(), [&togglename](const Tab& row) { return row.name == togglename; });
    if (tab == Tabs.end()) return;
    Show(sortBtns, false);
    // Pressing the tab already shown keeps the slots, but still closes the sort list and sets the
    // buttons below.
    if (currentInventory != tab->view) SetInventory(tab->view);
    if (engine::Button* merge = E::Button(*this, MergeOpenButton)) merge->gameObject()->SetActive(tab->mergeButton);
    E::ShowObject(*this, AllViewObject, tab->allViewObject);
}

void InventoryPopup::SetLanguage() {
    SimpleUI::SetLanguage();
    for (const Label& label : Labels)
        E::SetText(*this, label.text, Word(WORDNAME::WordUI, label.word));
    std::string unitLabels;
    // Joined into one text with a line break between words and none at the end, in the order of
    // UnitLabelWords.
    for (const char* word : UnitLabelWords)
        unitLabels += (unitLabels.empty() ? "" : "\n") + Word(WORDNAME::WordUI, word);
    E::SetText(*this, UnitLabels, unitLabels);
    // The caption follows the language as well as the order.
    E::SetText(*this, SortCaption, Word(WORDNAME::WordUI, InventorySort::CaptionWord(sortType)));
}

// ---- Info panels ----

void InventoryPopup::OpenUnitInfo(ItemSlot* slot) {
    if (!slot || !slot->item) return;
    // Both are kept: the item for the data, the slot so that its own display can be updated later.
    choiceItemSlot = slot;
    choiceItem = slot->item;
    if (characterInfoPopup) characterInfoPopup->Open(choiceItem, false);
}

void InventoryPopup::OpenItemInfo(ItemSlot* slot) {
    if (!slot || !slot->item) return;
    choiceItemSlot = slot;
    choiceItem = slot->item;
    Show(itemInfo, true);
    E::SetSprite(*this, EquipmentIconImage, E::SpriteAt(SpriteZip::Instance().equipments, choiceItem->index));
    ShowEquipment(*choiceItem, true);
}

// Redraws the whole equipment panel, including the level-up button, so it serves the opening and
// the state after a level-up alike.
void InventoryPopup::ShowEquipment(const Item& piece, bool oneDecimal) {
    E::SetText(*this, EquipmentName, EquipmentTexts::Name(piece));
    E::SetText(*this, EquipmentLabels, EquipmentTexts::Labels());
    E::SetText(*this, EquipmentValues, EquipmentTexts::Values(piece, oneDecimal));
    E::SetText(*this, EquipmentEffects, EquipmentTexts::Effects());
    const UserData& data = UserData::Instance();
    const int cost = GameDefine::EquipmentLevelUpCost(piece.level);
    // Gold equal to the cost is enough, but the level must be strictly below the account level: at
    // account level 20 a piece of level 20 is refused with any amount of gold.
    const bool able = piece.level < data.UserLevel() && data.goodsinfo.gold >= cost;
    if (engine::Button* levelUp = E::Button(*this, ItemLevelUpButton)) {
        levelUp->SetInteractable(able);
        // Null restores the normal look, which is needed when the panel moves from a piece that
        // cannot be raised to one that can.
        if (auto* face = levelUp->GetComponent<engine::Image>()) face->material = able ? nullptr : grayscale;
    }
    E::SetText(*this, LevelUpCost, std::to_string(cost));
}

void InventoryPopup::EquipmentLevelUp() {
    if (!choiceItem) {
        engine::Debug::Log("choiceUnit has null");
        return;
    }
    bool isUp = false;
    // The item reports the outcome through isUp; while it stays false, neither the slot nor the
    // panel is redrawn.
    choiceItem->LevelUp(isUp);
    if (!isUp) return;
    // The slot is tested separately from the item, since the list may have been rebuilt while the
    // panel was open.
    if (ItemSlot* slot = choiceItemSlot.get()) slot->LevelUp();
    // The next level has its own cost, so this also decides anew whether the button can be pressed
    // again.
    ShowEquipment(*choiceItem, false);
}

void InventoryPopup::OpenMaterialInfo(const std::shared_ptr<Item>& item) {
    if (!item) return;
    Show(materialInfo, true);
    // Stays empty for a kind outside 0 to 2, which clears the name of the material shown before.
    std::string name;
    if (const MaterialKind* kind = MaterialKindOf(item->itemKind)) {
        // The arrow binds tighter than the member pointer operator, so this takes the list named
        // by the kind from the SpriteZip instance.
        E::SetSprite(*this, MaterialImage, E::SpriteAt(SpriteZip::Instance().*kind->sprites, item->index));
        name = kind->name(item->index);
    }
    E::SetText(*this, MaterialName, name);
    E::SetText(*this, MaterialDescription, Word(WORDNAME::WordUI, "ItemDesc"));
}

void InventoryPopup::SetUnitInfo() {
    if (!choiceItem) return;
    const Item& unit = *choiceItem;
    // The first of the five values is the attack figure put into the text below.
    const std::array<float, 5> stats = UserData::Instance().UnitStatus(UnitType::Normal, unit.index, unit.listIndex);
    // Fills the unit's index into a key pattern: for index 3, "Normal_A_{0}" becomes "Normal_A_3".
    const auto explain = [&unit](const char* key) {
        return Word(WORDNAME::NormalExplain, engine::Format(key, unit.index));
    };
    E::SetText(*this, UnitName, Word(WORDNAME::NormalUnitName, engine::Format("Normal_{0}", unit.index)));
    E::SetText(*this, UnitDescription, explain("Normal_B_{0}"));
    // The attack text carries a number, so the value is rounded to a whole one before it is
    // inserted: 12.6 appears as 13.
    E::SetText(
        *this, UnitAttack,
        CharacterInfoPopup::Insert(explain("Normal_A_{0}"), std::to_string(engine::Mathf::RoundToInt(stats[0]))));
    E::SetText(*this, UnitAttackEffect, explain("Normal_AE_{0}"));
}
