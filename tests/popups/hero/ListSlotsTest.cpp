// The lists' order: a stable sort of the list slots, greatest key first, and the slots laid out anew.
#include "../../ui/UiTest.h"

#include "popups/hero/ListSlots.h"
#include "scenes/UiKit.h"

namespace popups_hero_ListSlotsTest {

namespace {

using engine::GameObject;

// A list slot showing one ranked value.
class RankSlot : public SimpleUI {
public:
    // Sort key the tests hand to SortDescending; ties are deliberate, as they show whether the
    // sort is stable.
    int rank = 0;
    // One letter per slot, so that Order can spell the whole list as a short string.
    char name = '?';
};

// Serves as the list's slotpre, the builder from which AddScrollSlot gets its slots. It has to
// attach a RankSlot, because Add dereferences that component straight after adding a slot.
GameObject* BuildRankSlot(engine::Transform* parent) {
    GameObject* slot = UiKit::Rect("RankSlot", parent, {0, 0}, {200.0f, 100.0f}, UiKit::TopLeft);
    slot->rectTransform()->SetPivot(UiKit::Centre);
    slot->AddComponent<RankSlot>();
    return slot;
}

class ListSlotsTest : public ui::test::UiTest {
protected:
    // slotpre and scrollcontent are set before CreateScrollView, and the list has had one world
    // step by then. The spacing is 10 both ways.
    ListSlotsTest() {
        GameObject* canvas = UiKit::Canvas("Canvas", 0);
        list = UiKit::Fill("RankPopup", canvas->transform())->AddComponent<SimpleUI>();
        UiKit::ScrollView view = UiKit::Scroll("RankScroll", list->transform(), {0, 0}, {1000.0f, 800.0f});
        list->scrollcontent = view.content;
        list->slotpre = BuildRankSlot;
        world.Step();
        list->CreateScrollView(SCROLLTYPE::vritical_scroll, list->gameObject(), 0, 1, 10.0f, 10.0f, 0.0f);
    }
    // Relies on AddScrollSlot appending: the slot just made is the last entry of scrollslots.
    void Add(char name, int rank) {
        list->AddScrollSlot();
        RankSlot& slot = *ListSlots::Of<RankSlot>(list->scrollslots.back());
        slot.name = name;
        slot.rank = rank;
    }
    // Spells the names in list order. Entries without a RankSlot add no letter, so four entries
    // can give a two-letter string.
    std::string Order() const {
        std::string names;
        for (const RankSlot* slot : ListSlots::All<RankSlot>(*list))
            names += slot->name;
        return names;
    }

    SimpleUI* list = nullptr;
};

TEST_F(ListSlotsTest, GreatestFirstTiesInTheirOrderAndTheListLaidOutAgain) {
    for (const auto& [name, rank] : {std::pair('a', 1), std::pair('b', 3), std::pair('c', 1), std::pair('d', 3)})
        Add(name, rank);
    // Keys in list order are a1 b3 c1 d3. The two threes come first as b, d and the two ones
    // follow as a, c, each pair in the order it was added.
    ListSlots::SortDescending<RankSlot>(*list, [](const RankSlot& slot) { return slot.rank; });
    EXPECT_EQ(Order(), "bdac");
    // Lower in the list means a smaller y, so strictly falling positions prove the slots were
    // moved along with the vector.
    for (std::size_t position = 1; position < list->scrollslots.size(); ++position)
        EXPECT_LT(list->scrollslots[position]->rectTransform()->anchoredPosition().y,
                  list->scrollslots[position - 1]->rectTransform()->anchoredPosition().y)
            << "laid out in list order, position " << position;
    // Sorted again, equal slots keep the order they have now.
    std::swap(list->scrollslots[0], list->scrollslots[1]);
    // The swap made the list d b a c. It is already descending, so a stable sort must leave d
    // ahead of b, even though b was added first.
    ListSlots::SortDescending<RankSlot>(*list, [](const RankSlot& slot) { return slot.rank; });
    EXPECT_EQ(Order(), "dbac");
}

TEST_F(ListSlotsTest, EntriesWithoutTheSlotGoLast) {
    Add('a', 1);
    Add('b', 2);
    // Two kinds of entry without a RankSlot are mixed in: an empty reference and a live object
    // lacking the component. The list becomes empty, a, Spacer, b, and sorting must bring b and a
    // to the front.
    list->scrollslots.insert(list->scrollslots.begin(), engine::Ref<GameObject>());
    list->scrollslots.insert(list->scrollslots.begin() + 2, engine::Ref<GameObject>(GameObject::Create("Spacer")));
    ListSlots::SortDescending<RankSlot>(*list, [](const RankSlot& slot) { return slot.rank; });
    EXPECT_EQ(Order(), "ba");
    // Both odd entries are kept rather than dropped, at positions 2 and 3, and Of answers null for
    // either kind.
    EXPECT_EQ(ListSlots::Of<RankSlot>(list->scrollslots[2]), nullptr);
    EXPECT_EQ(ListSlots::Of<RankSlot>(list->scrollslots[3]), nullptr);
}

} // namespace

} // namespace popups_hero_ListSlotsTest
