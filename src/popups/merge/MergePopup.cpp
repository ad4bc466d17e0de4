/*
 * Lists the free units or equipment of one view, lets three alike be chosen, and merges that
 * triple or every complete one. Merge and AllMerge share a course: raise mergeOn, send the
 * request, wait for the queue to go idle, apply the result locally if the success flag was set,
 * and finish in EndMerge. AllMerge starts from the candidates AbleItemsCheck left in
 * mergeAbleItem. The list has to be built before that check, which puts its badges on the listed
 * slots. mergeItems and mergeCount describe one choice and have to change together.
 */
#include "popups/merge/MergePopup.h"

#include "common/AchieveMentType.h"
#include "common/DailyQuestType.h"
#include "common/GlobalData.h"
#include "common/SpriteZip.h"
#include "common/UserData.h"
#include "network/NetWorkManager.h"
#include "popups/hero/ListSlots.h"
#include "popups/merge/MergeTriples.h"
#include "ui/ScreenElements.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

using E = ScreenElements;

// The interface sound of a finished synthesis.
constexpr int MergeSound = 3;

// The words SetLanguage writes, by text index (WordUI keys).
struct Label {
    int text;
    const char* word;
};
// Index 2 is left out: it is the sort caption, whose word depends on the current sort order and is
// written separately by SetLanguage.
constexpr std::array<Label, 6> Labels{
    {{0, "Cancle"}, {1, "Synthesize"}, {3, "RankSort"}, {4, "LevelSort"}, {5, "TypeSort"}, {6, "AllSynthesize"}}};

// The item type a view merges; none for the views that merge nothing.
std::optional<ItemType> TypeOf(InventoryView view) {
    switch (view) {
    case InventoryView::Unit:
        return ItemType::Unit;
    case InventoryView::Equipment:
        return ItemType::Equipment;
    default:
        return std::nullopt;
    }
}

// The owned lists of a type by kind; none when the type has none.
const std::map<int, UserData::ItemList>* KindsOf(ItemType type) {
    // The pointer returned leads into the live player state, so callers look it up afresh rather
    // than hold it across a wait.
    const auto& owned = UserData::Instance().ownItemList;
    const auto kinds = owned.find(type);
    return kinds == owned.end() ? nullptr : &kinds->second;
}

// Level plays no part, so items of different levels can form a triple.
bool SameGroup(const Item& a, const Item& b) {
    return a.itemType == b.itemType && a.index == b.index && a.tier == b.tier;
}

bool QueueIdle() {
    return NetWorkManager::Instance().currentLoadCountIsZero();
}

} // namespace

// ---- Start, opening and closing ----

void MergePopup::StartUp() {
    SimpleUI::StartUp();
    CreateScrollView(SCROLLTYPE::vritical_scroll, gameObject(), 0, SlotsPerRow, SlotGap, SlotGap, FirstRowGap);
}

void MergePopup::SetLanguage() {
    SimpleUI::SetLanguage();
    for (const Label& label : Labels)
        E::SetText(*this, label.text, GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, label.word));
    E::SetText(*this, SortCaption,
               GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, InventorySort::CaptionWord(sortType)));
}

void MergePopup::SetOpenPopUp() {
    SimpleUI::SetOpenPopUp();
    // The slots have to exist before AbleItemsCheck runs, because it badges the ones listed at
    // that moment.
    SetMergeAllItems();
    AbleItemsCheck(inventoryView);
}

void MergePopup::SetClosePopUp(int state) {
    if (mergeOn) return;
    SimpleUI::SetClosePopUp(state);
    ClearChoice();
    if (inventoryPopup) inventoryPopup->SetOpenPopUp();
}

// ---- The list and its candidates ----

void MergePopup::SetMergeAllItems() {
    // A marker may hang under a list slot, so the markers return to the screen before the slots
    // are cleared; otherwise they would go with their slots.
    ResetMarkers();
    ClearScollSlot();
    const std::optional<ItemType> type = TypeOf(inventoryView);
    const std::map<int, UserData::ItemList>* kinds = type ? KindsOf(*type) : nullptr;
    if (kinds)
        for (const auto& [kind, items] : *kinds)
            for (const std::shared_ptr<Item>& item : items) {
                if (!item || !MergeTriples::Takeable(*item)) continue;
                // The size shows whether a slot was really added. Without this test, back() would
                // give the previous item's slot and the new item would overwrite it.
                const std::size_t listed = scrollslots.size();
                AddScrollSlot(10.0f);
                if (scrollslots.size() == listed) return;
                if (auto* slot = ListSlots::Of<ItemSlot>(scrollslots.back())) slot->SetItemSlot(ItemState::Merge, item);
            }
    // Sorting through Sort also stores RateSort in sortType and updates the caption, so a rebuild
    // replaces the order the player had picked.
    Sort(SortType::RateSort);
}

void MergePopup::AbleItemsCheck(InventoryView view) {
    mergeAbleItem.clear();
    const std::optional<ItemType> type = TypeOf(view);
    const std::map<int, UserData::ItemList>* kinds = type ? KindsOf(*type) : nullptr;
    if (kinds) {
        std::array<std::array<int, GridTiers>, GridKinds> counts{};
        for (const auto& [kind, items] : *kinds) {
            // The grid holds kinds 0 to 17; there are 15 of each type.
            if (kind < 0 || kind >= GridKinds) continue;
            for (const std::shared_ptr<Item>& item : items) {
                if (!item || item->tier < 0 || !MergeTriples::Takeable(*item)) continue;
                // The tier fits the grid because Takeable lets through tiers up to 4 and negative
                // ones were skipped above.
                int& count = counts[static_cast<std::size_t>(kind)][static_cast<std::size_t>(item->tier)];
                // Every third item of a kind and tier completes a triple: with 7 alike, the 3rd
                // and the 6th are added, giving two candidates, and the 7th adds none.
                if (++count % 3 == 0) mergeAbleItem.push_back(item);
            }
        }
        // The listed slots of a candidate's kind and tier show their badge.
        std::array<std::array<bool, GridTiers>, GridKinds> able{};
        // This grid is indexed by the item's own index, not by the map key checked above, so the
        // range is tested again. Two candidates of one kind and tier set the same cell.
        for (const std::shared_ptr<Item>& candidate : mergeAbleItem)
            if (candidate->index >= 0 && candidate->index < GridKinds)
                able[static_cast<std::size_t>(candidate->index)][static_cast<std::size_t>(candidate->tier)] = true;
        for (ItemSlot* slot : ListSlots::All<ItemSlot>(*this)) {
            // `view` is the caller's choice while the slots follow the last listing, so the type
            // is compared too: a unit and a piece of equipment can share kind and tier numbers.
            const Item* shown = slot->item.get();
            if (shown && shown->itemType == *type && shown->index >= 0 && shown->index < GridKinds &&
                shown->tier >= 0 && shown->tier < GridTiers &&
                able[static_cast<std::size_t>(shown->index)][static_cast<std::size_t>(shown->tier)])
                slot->ShowBadge(true);
        }
    }
    // A view that merges nothing arrives here with an empty candidate list, so the merge-all
    // button goes off for it as well.
    const bool able = !mergeAbleItem.empty();
    SetButton(MergeAllButton, able ? MergeAllOn : MergeAllOff, able);
    // The single merge starts disabled after each check; ChoiceMergeItem enables it at the third
    // pick.
    SetButton(MergeButton, MergeOff, false);
}

void MergePopup::Sort(SortType type) {
    sortType = type;
    InventorySort::Apply(*this, type, SortCaption);
}

void MergePopup::Sort(const std::shared_ptr<Item>& item, ItemType type) {
    if (!item) return;
    std::vector<engine::Ref<engine::GameObject>> front;
    std::vector<engine::Ref<engine::GameObject>> rest;
    engine::Ref<engine::GameObject> own;
    for (const engine::Ref<engine::GameObject>& listed : scrollslots) {
        ItemSlot* slot = ListSlots::Of<ItemSlot>(listed);
        const Item* shown = slot ? slot->item.get() : nullptr;
        if (shown && shown->itemType == type && shown->index == item->index && shown->tier == item->tier) {
            // Each match goes to the front, so the matches end up in reverse list order.
            front.insert(front.begin(), listed);
            // Matched by pointer, since several slots may show items of the same kind and tier.
            if (shown == item.get()) own = listed;
        } else {
            if (slot) slot->OffSlot();
            rest.push_back(listed);
        }
    }
    // For a list A1, B, A2, A3 and a pick of A2, the loop leaves A3, A2, A1 in front; moving the
    // picked slot gives A2, A3, A1, and B follows from the rest. A set `own` was also put in
    // `front`, so the find succeeds.
    if (own) {
        front.erase(std::find(front.begin(), front.end(), own));
        front.insert(front.begin(), own);
    }
    front.insert(front.end(), rest.begin(), rest.end());
    scrollslots = std::move(front);
    SortScroll();
}

ItemSlot* MergePopup::GetItemSlot(const std::shared_ptr<Item>& item) const {
    for (ItemSlot* slot : ListSlots::All<ItemSlot>(*this))
        if (slot->item == item) return slot;
    return scrollslots.empty() ? nullptr : ListSlots::Of<ItemSlot>(scrollslots.back());
}

// ---- The choice ----

void MergePopup::ChoiceMergeItem(const std::shared_ptr<Item>& item, engine::Transform* t) {
    if (!item) return;
    const auto chosen =
        std::find_if(mergeItems.begin(), mergeItems.end(), [&item](const auto& entry) { return entry.second == item; });
    // A press on an item already chosen takes it back. Its position becomes free while the other
    // picks keep theirs.
    if (chosen != mergeItems.end()) {
        const int position = chosen->first;
        ResetMarker(position);
        if (engine::Image* icon = E::Image(*this, position)) icon->sprite = nullptr;
        mergeItems.erase(chosen);
        // `was` is the count before the unpick. From 1 the choice is now empty, so the full list
        // replaces the filtered one; from 3 the triple is broken, so the merge button goes off;
        // from 2 neither changes.
        const int was = mergeCount--;
        if (was == 1)
            SetMergeAllItems();
        else if (was == Choices)
            SetButton(MergeButton, MergeOff, false);
        return;
    }
    if (mergeCount >= Choices) return;
    // The lowest gap is filled: with positions 0 and 2 taken after an unpick, the next item goes
    // to 1. Three picks therefore always occupy 0, 1 and 2, which Merge reads by key.
    int position = 0;
    while (position < Choices && mergeItems.contains(position))
        ++position;
    if (position == Choices) return;
    if (mergeItems.empty()) {
        Sort(item, item->itemType);
        // The filter has just moved the picked slot and its matches to the front, so the list
        // scrolls back to its start to show them.
        if (scrollcontent) scrollcontent->SetLocalPosition({0.0f, 0.0f, 0.0f});
    } else if (!SameGroup(*item, *mergeItems.begin()->second)) {
        // Two presses in one frame can reach here before the filter hid the second slot.
        return;
    }
    mergeItems[position] = item;
    const SpriteZip& zip = SpriteZip::Instance();
    E::SetSprite(
        *this, position,
        E::SpriteAt(item->itemType == ItemType::Equipment ? zip.equipments : zip.unitNormalIcons, item->index));
    E::ShowImage(*this, position, true);
    // Hanging the mark under the slot makes it move along when the list scrolls. ResetMarker has
    // to take it back before the slot goes.
    if (engine::GameObject* marker = E::Object(*this, position); marker && t) {
        marker->transform()->SetPosition(t->position());
        marker->transform()->SetParent(t, true);
        marker->SetActive(true);
    }
    if (++mergeCount == Choices) SetButton(MergeButton, MergeOn, true);
}

// The buttons keep their state here; the AbleItemsCheck that follows in EndMerge, or at the next
// opening, sets them.
void MergePopup::ClearChoice() {
    mergeItems.clear();
    mergeCount = 0;
    ResetMarkers();
}

void MergePopup::ResetMarkers() {
    for (int position = 0; position < Choices; ++position)
        ResetMarker(position);
}

void MergePopup::ResetMarker(int position) {
    E::ShowImage(*this, position, false);
    // Back under the screen itself: under the list content a hidden mark would pass for a spare slot.
    if (engine::GameObject* marker = E::Object(*this, position)) {
        marker->transform()->SetParent(transform(), false);
        marker->SetActive(false);
    }
}

void MergePopup::SetButton(int button, int pic, bool enabled) const {
    engine::Button* shown = E::Button(*this, button);
    if (!shown) return;
    shown->SetInteractable(enabled);
    if (auto* face = shown->GetComponent<engine::Image>()) face->sprite = E::Pic(*this, pic);
}

// ---- Presses ----

void MergePopup::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    struct Press {
        std::string_view name;
        void (*action)(MergePopup&);
    };
    // The lambdas capture nothing and so convert to plain function pointers, which lets the table
    // be constexpr. A name not listed gets no action beyond the base class's.
    static constexpr std::array<Press, 7> Presses{{
        {"MergeSortBtn",
         [](MergePopup& screen) {
             if (screen.sortBtns) screen.sortBtns->SetActive(true);
         }},
        {"MergeSortBtn_1", [](MergePopup& screen) { screen.SortFromList(SortType::RateSort); }},
        {"MergeSortBtn_2", [](MergePopup& screen) { screen.SortFromList(SortType::LevelSort); }},
        {"MergeSortBtn_3", [](MergePopup& screen) { screen.SortFromList(SortType::TypeSort); }},
        {"CancleBtn", [](MergePopup& screen) { screen.SetClosePopUp(0); }},
        {"MergeBtn",
         [](MergePopup& screen) {
             // Merge and AllMerge do not test mergeOn themselves, so the press has to; two
             // routines at once would work on the same items.
             if (!screen.mergeOn) screen.StartCoroutine(screen.Merge());
         }},
        {"MergeAllBtn",
         [](MergePopup& screen) {
             if (!screen.mergeOn) screen.StartCoroutine(screen.AllMerge());
         }},
    }};
    const auto press =
        std::find_if(Presses.begin(), Presses.end(), [&btnname](const Press& row) { return row.name == btnname; });
    if (press != Presses.end()) press->action(*this);
}

void MergePopup::SortFromList(SortType type) {
    if (sortBtns) sortBtns->SetActive(false);
    Sort(type);
}

// ---- The merges ----

void MergePopup::SendMerge(ItemType type, int count, std::vector<std::int32_t> values,
                           const std::shared_ptr<bool>& succeeded) {
    // The callers pass what TypeOf returned, so a type other than Unit is Equipment here.
    const NetWorkURLType endpoint =
        type == ItemType::Unit ? NetWorkURLType::POST_UseUnitMerge : NetWorkURLType::POST_UseEquipmentMerge;
    // The callback holds its own share of the flag, so a reply that comes after the routine has
    // ended still writes to a living object.
    UserData::Request(endpoint, HTTPMethods::POST, {count, std::move(values)}, [succeeded] { *succeeded = true; });
}

void MergePopup::ApplyTriple(Item& kept, const Item& first, const Item& second) {
    bool isUp = false;
    kept.TierUp(isUp);
    UserData& data = UserData::Instance();
    // The callers hold shared pointers to all three items, so the references stay valid while the
    // player state drops the consumed two.
    for (const Item* consumed : {&first, &second}) {
        if (consumed->itemType == ItemType::Unit)
            data.DelUnit(*consumed);
        else
            data.DelEquipment(*consumed);
    }
}

void MergePopup::CountMerges(ItemType type, int count) {
    UserData& data = UserData::Instance();
    // Unit merges advance an achievement alone; equipment merges advance a daily quest as well.
    if (type == ItemType::Unit) {
        data.AchievemnetClear(AchieveMentType::UnitMerge, count);
        return;
    }
    data.DailyQuestClear(DailyQuestType::EquipmentMerge, count);
    data.AchievemnetClear(AchieveMentType::EquipmentMerge, count);
}

engine::Routine MergePopup::Merge() {
    const std::optional<ItemType> type = TypeOf(inventoryView);
    // The merge button is enabled only while three items are chosen.
    if (!type || mergeItems.size() < Choices) co_return;
    // Raised after the early return, because EndMerge is what lowers it again: returning with it
    // set would block later merges and closing.
    mergeOn = true;
    // The three chosen now: a pick or unpick during the wait changes nothing of this merge.
    const std::array<std::shared_ptr<Item>, Choices> triple{mergeItems.at(0), mergeItems.at(1), mergeItems.at(2)};
    const int kind = triple[0]->index;
    const auto succeeded = std::make_shared<bool>(false);
    // The kind comes first, then the three table indexes in position order. The item at position 0
    // leads because ApplyTriple keeps that one and consumes the other two.
    SendMerge(*type, 1, {kind, triple[0]->severTableIndex, triple[1]->severTableIndex, triple[2]->severTableIndex},
              succeeded);
    // An idle queue means the request is over, not that it succeeded; the flag tells the two
    // apart.
    co_await engine::WaitUntil{QueueIdle};

    // A synthesis the server did not take changes nothing here.
    if (*succeeded) {
        ApplyTriple(*triple[0], *triple[1], *triple[2]);
        CountMerges(*type, 1);
        if (*type == ItemType::Equipment)
            UserData::Request(NetWorkURLType::Get_EquipmentMaxIndex, HTTPMethods::GET, {std::to_string(kind)});
        if (mergeResultPopup) {
            mergeResultPopup->SetOpenPopUp();
            // Called after ApplyTriple, so the result shows the kept item with its new tier.
            mergeResultPopup->SingleMerge(triple[0]);
        }
    }
    EndMerge();
    if (*succeeded) UserData::View().PlayInterfaceSound(MergeSound);
}

engine::Routine MergePopup::AllMerge() {
    // Items chosen by hand may be consumed by this merge, so the choice is dropped first.
    ClearChoice();
    const std::optional<ItemType> type = TypeOf(inventoryView);
    if (!type) co_return;
    mergeOn = true;
    // The candidates as they are now; a check while this runs changes nothing of it.
    struct Candidate {
        int kind;
        int tier;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(mergeAbleItem.size());
    for (const std::shared_ptr<Item>& item : mergeAbleItem)
        candidates.push_back({item->index, item->tier});
    MergeTriples triples(candidates.size());
    for (const Candidate& candidate : candidates) {
        // Looked up again for each candidate, since the player's lists may change during the frame
        // between two searches.
        if (const std::map<int, UserData::ItemList>* kinds = KindsOf(*type)) {
            // A triple broken since the check (an item put into a party meanwhile) is left out.
            if (const auto list = kinds->find(candidate.kind); list != kinds->end())
                triples.Take(list->second, candidate.kind, candidate.tier);
        }
        co_await engine::NextFrame{};
    }

    // Only the triples found are sent and counted; with none, nothing is.
    const int merged = triples.Count();
    if (merged > 0) {
        const auto succeeded = std::make_shared<bool>(false);
        SendMerge(*type, merged, triples.Values(), succeeded);
        co_await engine::WaitUntil{QueueIdle};
        if (*succeeded) {
            const std::vector<std::shared_ptr<Item>>& taken = triples.Items();
            std::vector<std::shared_ptr<Item>> results;
            results.reserve(static_cast<std::size_t>(merged));
            // The taken items lie flat in groups of three, the kept one first. With 6 items the
            // loop handles 0, 1, 2 and then 3, 4, 5, and the results are items 0 and 3.
            for (std::size_t i = 0; i + 2 < taken.size(); i += 3) {
                ApplyTriple(*taken[i], *taken[i + 1], *taken[i + 2]);
                results.push_back(taken[i]);
            }
            CountMerges(*type, merged);
            if (mergeResultPopup) {
                mergeResultPopup->SetOpenPopUp();
                mergeResultPopup->AllMerge(results);
            }
        }
    }
    EndMerge();
}

void MergePopup::EndMerge() {
    // Picks made while the routine ran may hold consumed items: the choice starts empty.
    ClearChoice();
    SetMergeAllItems();
    AbleItemsCheck(inventoryView);
    // Both routines come through here even when the server refused, and nothing else in this class
    // lowers the flag. A new exit after mergeOn is raised has to call EndMerge too.
    mergeOn = false;
}
