/*
 * Checks the scroll list in two ways: ScrollLayout's arithmetic by a table of cases, and
 * SimpleUI's list calls on a small scene. The fixture builds a screen with a scroll view and hands
 * it a content object and a function that makes slots. A test then calls CreateScrollView first,
 * adds, deletes, clears or hides slots, and reads back places, names and counts. A counter shared
 * with the slot builder tells new slot objects from reused ones. The closing table covers
 * GetArrData, which needs no scene.
 */
#include "UiTest.h"

#include "engine/backend/Screenshot.h"
#include "engine/core/Time.h"
#include "ui/ScrollLayout.h"
#include "ui/SimpleUI.h"

#include <array>
#include <filesystem>

namespace ui_ScrollListTest {

namespace {

using engine::GameObject;
using engine::Vector2;

// A list slot that counts its copies.
class MailSlot : public SimpleUI {};

// Lives outside the fixture because BuildMailSlot is a free function. The fixture's constructor
// sets it back to 0, so the 12 expected below does not depend on the tests that ran before.
int copiesMade = 0;

// The centred pivot makes the anchored position the middle of the slot: the first slot of a list
// without a leading gap has y = -50, not 0.
GameObject* BuildMailSlot(engine::Transform* parent) {
    ++copiesMade;
    GameObject* slot = UiKit::Rect("MailSlot", parent, {0, 0}, {300.0f, 100.0f}, UiKit::TopLeft);
    slot->rectTransform()->SetPivot(UiKit::Centre);
    slot->AddComponent<MailSlot>();
    return slot;
}

class ScrollListTest : public ui::test::UiTest {
protected:
    ScrollListTest() {
        copiesMade = 0;
        GameObject* canvas = UiKit::Canvas("Canvas", 0);
        screen = UiKit::Fill("MailPopup", canvas->transform())->AddComponent<SimpleUI>();
        UiKit::ScrollView view = UiKit::Scroll("MailScroll", screen->transform(), {0, 0}, {1000.0f, 800.0f});
        scroll = view.view;
        screen->scrollcontent = view.content;
        screen->slotpre = BuildMailSlot;
        world.Step();
    }

    // The slot's place as (column, row) from its anchored position, for 300 x 100 slots with gaps of 10.
    Vector2 Cell(const engine::Ref<GameObject>& slot, float firstColumnX) const {
        // With firstColumnX 185, a slot at (495, -160) gives (310 / 310, 110 / 110) = (1, 1). Both
        // numbers count from 0. The 50 is half a slot's height, so the row is right for lists
        // whose leading gap is 0.
        const Vector2 at = slot->rectTransform()->anchoredPosition();
        return {(at.x - firstColumnX) / 310.0f, (-at.y - 50.0f) / 110.0f};
    }
    float ContentHeight() const { return screen->scrollcontent->rect().height; }

    SimpleUI* screen = nullptr;
    engine::ScrollRect* scroll = nullptr;
};

TEST(ScrollLayoutTest, GridTable) {
    // The expected values are left as sums to show their parts. For index 4 at three a row, a row
    // takes 3 * 310 = 930 of the 1000 and leaves a margin of 35; column 1 puts the centre at 35 +
    // 310 + 150 = 495, row 1 at -(20 + 110 + 50) = -180. A horizontal list fills columns from the
    // top instead.
    struct Case {
        SCROLLTYPE direction;
        int perLine;
        int index;
        int count;
        Vector2 position;
        float length;
    };
    // Slots 300 x 100 with gaps of 10 in a 1000 x 800 content; a vertical list led by 20.
    const Case cases[] = {
        {SCROLLTYPE::vritical_scroll, 3, 0, 1, {(1000 - 930) / 2.0f + 150, -70}, 20 + 110},
        {SCROLLTYPE::vritical_scroll, 3, 4, 5, {(1000 - 930) / 2.0f + 310 + 150, -(20 + 110 + 50)}, 20 + 220},
        {SCROLLTYPE::vritical_scroll, 1, 2, 3, {(1000 - 310) / 2.0f + 150, -(20 + 220 + 50)}, 20 + 330},
        {SCROLLTYPE::horizontal_scroll, 2, 3, 4, {310 + 10 + 150, -((800 - 220) / 2.0f + 110 + 50)}, 620 + 10},
        {SCROLLTYPE::horizontal_scroll, 2, 4, 5, {620 + 10 + 150, -((800 - 220) / 2.0f + 50)}, 930 + 10},
    };
    for (const Case& c : cases) {
        // Horizontal cases are given the 20 as well, yet their lengths and x positions start with
        // 10, the ordinary gap: the leading gap counts in vertical lists alone.
        const ScrollLayout layout{c.direction, c.perLine, 10.0f, 10.0f, 20.0f, 0.0f};
        const Vector2 at = layout.SlotPosition(c.index, {1000, 800}, {300, 100}, {300, 100});
        EXPECT_FLOAT_EQ(at.x, c.position.x) << c.perLine << " a line, index " << c.index;
        EXPECT_FLOAT_EQ(at.y, c.position.y) << c.perLine << " a line, index " << c.index;
        EXPECT_FLOAT_EQ(layout.ContentLength(c.count, {300, 100}), c.length) << c.count << " slots";
    }
    const ScrollLayout withExtra{SCROLLTYPE::vritical_scroll, 3, 10.0f, 10.0f, 0.0f, 200.0f};
    EXPECT_FLOAT_EQ(withExtra.ContentLength(0, {300, 100}), 200.0f);
}

TEST_F(ScrollListTest, TheFifthSlotOfThreeARowSitsInRowTwoColumnTwo) {
    screen->CreateScrollView(SCROLLTYPE::vritical_scroll, screen->gameObject(), 0, 3, 10.0f, 10.0f, 0.0f);
    for (int i = 0; i < 5; ++i)
        screen->AddScrollSlot(0.0f);
    const float firstColumn = (1000 - 930) / 2.0f + 150;
    EXPECT_EQ(Cell(screen->Scrollslots()[4], firstColumn), Vector2(1, 1));
    EXPECT_FLOAT_EQ(ContentHeight(), 220.0f) << "two rows";
    auto* slot = screen->Scrollslots()[4]->GetComponent<MailSlot>();
    EXPECT_EQ(slot->slotindex, 4);
    EXPECT_EQ(slot->ScrollParentScript<SimpleUI>(), screen);
    EXPECT_EQ(screen->Scrollslots()[4]->name, "4");
    EXPECT_FALSE(scroll->horizontal);
    EXPECT_TRUE(scroll->vertical);
}

TEST_F(ScrollListTest, CreatingMakesTheSlotsAndTheContentForThemAtOnce) {
    screen->CreateScrollView(SCROLLTYPE::horizontal_scroll, screen->gameObject(), 4, 1, 10.0f, 10.0f, 99.0f);
    EXPECT_EQ(screen->currentScrollNum, 4);
    EXPECT_FLOAT_EQ(screen->scrollcontent->rect().width, 4 * 310.0f + 10.0f);
    EXPECT_FLOAT_EQ(screen->Scrollslots()[3]->rectTransform()->anchoredPosition().x, 3 * 310.0f + 10 + 150);
    EXPECT_FLOAT_EQ(screen->firstgapy, 0.0f) << "the leading gap is for vertical lists";
    EXPECT_TRUE(scroll->horizontal);
}

TEST_F(ScrollListTest, DeletingTheMiddleOfThreeMovesTheThirdUpAndShortensTheContent) {
    screen->CreateScrollView(SCROLLTYPE::vritical_scroll, screen->gameObject(), 0, 1, 10.0f, 10.0f, 0.0f);
    for (int i = 0; i < 3; ++i)
        screen->AddScrollSlot(0.0f);
    // Copied out of the list, since a delete shifts the entries: index 1 is another slot
    // afterwards, while these two still refer to the same objects.
    const engine::Ref<GameObject> middle = screen->Scrollslots()[1];
    const engine::Ref<GameObject> third = screen->Scrollslots()[2];
    screen->DelScrollSlot(middle.get());
    ASSERT_EQ(screen->currentScrollNum, 2);
    EXPECT_FALSE(middle->activeSelf());
    // After a delete the slots are expected at x = 501, 6 to the right of the 495 that SortScroll
    // gives in the sorting test. Without the 6, Cell() would yield a column of 6 / 310, not 0.
    const float column = (1000 - 310) / 2.0f + 150 + 6;
    EXPECT_EQ(Cell(screen->Scrollslots()[1], column), Vector2(0, 1)) << "the former third, now in row 2";
    EXPECT_EQ(screen->Scrollslots()[1], third);
    EXPECT_EQ(third->name, "1");
    EXPECT_FLOAT_EQ(ContentHeight(), 220.0f);

    screen->DelScrollSlot(middle.get());
    EXPECT_EQ(screen->currentScrollNum, 2) << "a slot that is not listed changes nothing";
    // Index 0 twice empties the list, because the second slot moves to the front once the first is
    // gone. The slot in third goes with the second call, so the delete after that meets an empty
    // list.
    screen->DelScrollSlot(screen->Scrollslots()[0].get());
    screen->DelScrollSlot(screen->Scrollslots()[0].get());
    EXPECT_EQ(screen->currentScrollNum, 0);
    EXPECT_FLOAT_EQ(ContentHeight(), 0.0f);
    screen->DelScrollSlot(third.get());
    EXPECT_EQ(screen->currentScrollNum, 0) << "never below 0";
}

TEST_F(ScrollListTest, ClearingTwelveAndAddingTwelveReusesTheSameObjects) {
    screen->CreateScrollView(SCROLLTYPE::vritical_scroll, screen->gameObject(), 0, 3, 10.0f, 10.0f, 0.0f);
    for (int i = 0; i < 12; ++i)
        screen->AddScrollSlot(0.0f);
    // A copy by value, as clearing empties the screen's own list and the old slots must still be
    // known for the comparison at the end.
    std::vector<engine::Ref<GameObject>> first = screen->Scrollslots();
    ASSERT_EQ(copiesMade, 12);
    screen->ClearScollSlot();
    EXPECT_EQ(screen->currentScrollNum, 0);
    EXPECT_FALSE(first[5]->activeSelf());
    for (int i = 0; i < 12; ++i)
        screen->AddScrollSlot(0.0f);
    EXPECT_EQ(copiesMade, 12) << "no copy of the template";
    EXPECT_EQ(screen->scrollcontent->childCount(), 12);
    for (const engine::Ref<GameObject>& slot : screen->Scrollslots()) {
        EXPECT_TRUE(slot->activeSelf());
        EXPECT_NE(std::find(first.begin(), first.end(), slot), first.end());
    }
}

TEST_F(ScrollListTest, AHiddenScreenRefillsWithoutTakingShownSlotsForSpares) {
    screen->CreateScrollView(SCROLLTYPE::vritical_scroll, screen->gameObject(), 0, 1, 10.0f, 10.0f, 0.0f);
    for (int i = 0; i < 3; ++i)
        screen->AddScrollSlot(0.0f);
    // The deleted slot is the one spare. Hiding the screen makes the two listed slots inactive in
    // the hierarchy while their own flag stays on, so a search for spares that went by the
    // hierarchy could take a listed slot and put it in the list twice.
    screen->DelScrollSlot(screen->Scrollslots()[1].get());
    screen->gameObject()->SetActive(false);
    screen->AddScrollSlot(0.0f);
    const auto& slots = screen->Scrollslots();
    EXPECT_NE(slots[2], slots[0]);
    EXPECT_NE(slots[2], slots[1]);
}

TEST_F(ScrollListTest, SortingLeavesAGapForAHiddenSlotAndSortScollSlotDropsIt) {
    screen->CreateScrollView(SCROLLTYPE::vritical_scroll, screen->gameObject(), 0, 1, 10.0f, 10.0f, 0.0f);
    for (int i = 0; i < 3; ++i)
        screen->AddScrollSlot(0.0f);
    const float column = (1000 - 310) / 2.0f + 150;
    screen->Scrollslots()[1]->SetActive(false);
    // SortScroll places by list index and does not skip the inactive slot, so index 2 stays in row
    // 2. SortScollSlot takes that slot out of the list, and the former index 2 becomes index 1.
    screen->SortScroll(10.0f);
    EXPECT_EQ(Cell(screen->Scrollslots()[0], column), Vector2(0, 0));
    EXPECT_EQ(Cell(screen->Scrollslots()[2], column), Vector2(0, 2)) << "row 2 stays empty";
    screen->SortScollSlot();
    EXPECT_EQ(screen->currentScrollNum, 2);
    EXPECT_EQ(Cell(screen->Scrollslots()[1], column), Vector2(0, 1));
    EXPECT_EQ(screen->Scrollslots()[1]->GetComponent<MailSlot>()->slotindex, 1);
}

TEST_F(ScrollListTest, TheStaggeredRevealShowsTheFirstAtOnceAndTheRestATenthApart) {
    screen->CreateScrollView(SCROLLTYPE::vritical_scroll, screen->gameObject(), 0, 1, 10.0f, 10.0f, 0.0f);
    for (int i = 0; i < 5; ++i)
        screen->AddScrollSlot(0.0f);
    screen->DelayShowScrollSlot(0.1f);
    EXPECT_TRUE(screen->drawRoutine.IsRunning());
    std::array<int, 5> shownAt{};
    // -1 stands for not shown yet. The loop looks before it steps, so its first look sees what
    // DelayShowScrollSlot did before a frame ran.
    shownAt.fill(-1);
    const int start = engine::Time::frameCount();
    for (int frame = 0; frame <= 40; ++frame) {
        for (int i = 0; i < 5; ++i)
            if (shownAt[i] < 0 && screen->Scrollslots()[i]->activeSelf())
                shownAt[i] = engine::Time::frameCount() - start;
        world.Step();
    }
    EXPECT_EQ(shownAt[0], 0);
    // A tenth of a second is 6 frames at 60 frames a second; one frame either way is allowed for a
    // wait that ends at a frame's edge. The fifth slot is due near frame 24, within the 41 looks.
    for (int i = 1; i < 5; ++i)
        EXPECT_NEAR(shownAt[i] - shownAt[i - 1], 6, 1) << "slot " << i;
    EXPECT_FALSE(screen->drawRoutine.IsRunning());
}

TEST_F(ScrollListTest, ScrollingASlotIntoView) {
    screen->CreateScrollView(SCROLLTYPE::vritical_scroll, screen->gameObject(), 0, 1, 10.0f, 10.0f, 0.0f);
    for (int i = 0; i < 12; ++i)
        screen->AddScrollSlot(0.0f);
    screen->SetVerticalSlotToContentPosition(screen->Scrollslots()[2]->rectTransform());
    EXPECT_EQ(screen->scrollcontent->anchoredPosition(), Vector2(0, 0)) << "already in view";
    // Slot 10 has its centre at 10 * 110 + 50 = 1150 from the top. Moving the content by 1150 -
    // 800 = 350 brings that centre to the lower edge of the 800 high view. Slot 2, centred at 270,
    // needed no move.
    screen->SetVerticalSlotToContentPosition(screen->Scrollslots()[10]->rectTransform());
    EXPECT_FLOAT_EQ(screen->scrollcontent->anchoredPosition().y, 10 * 110.0f + 50 - 800);
    screen->popuppanel = screen->gameObject();
    screen->SetOpenPopUp();
    EXPECT_EQ(screen->scrollcontent->anchoredPosition(), Vector2(0, 0)) << "opening puts the list back at its top";
}

// A hero list as a screen would wire it: a popup with a title, a close button and a scroll view of
// icon slots three to a row.
GameObject* BuildHeroSlot(engine::Transform* parent) {
    GameObject* slot = UiKit::Rect("HeroSlot", parent, {0, 0}, {280.0f, 320.0f}, UiKit::TopLeft);
    slot->rectTransform()->SetPivot(UiKit::Centre);
    UiKit::Image(slot, {0.24f, 0.26f, 0.36f, 1.0f});
    slot->AddComponent<MailSlot>();
    UiKit::Image(UiKit::Rect("Icon", slot->transform(), {0, 30}, {200, 200}), engine::Color::white,
                 "Sprites/HeroIcon/HeroIcon_0");
    UiKit::Label(UiKit::Rect("Level", slot->transform(), {0, -120}, {260, 60}), "Lv. 1", 40);
    return slot;
}

TEST_F(ScrollListTest, ASampleListPopupKeepsItsSlotsInsideItsView) {
    GameObject* canvas = UiKit::Canvas("PopupCanvas", 5);
    GameObject* popup = UiKit::Rect("HeroPopup", canvas->transform(), {0, 0}, {1000, 1500});
    UiKit::Image(popup, {0.12f, 0.13f, 0.2f, 1.0f});
    UiKit::Label(UiKit::Rect("Title", popup->transform(), {0, 660}, {800, 120}), "HEROES", 64);
    UiKit::Button("CloseBtn", popup->transform(), {420, 660}, {110, 110}, "X", 56);
    auto* list = popup->AddComponent<SimpleUI>();
    UiKit::ScrollView view = UiKit::Scroll("HeroScroll", popup->transform(), {0, -60}, {940, 1260});
    list->scrollcontent = view.content;
    list->slotpre = BuildHeroSlot;
    world.Step();
    list->CreateScrollView(SCROLLTYPE::vritical_scroll, popup, 0, 3, 20.0f, 20.0f, 20.0f);
    for (int i = 0; i < 7; ++i)
        list->AddScrollSlot(0.0f);
    // Three columns of 280 + 20 take 900 of the 940, so the margin is 20 and the centres lie at
    // 160, 460 and 760, with outer edges at 20 and 900. Seven slots need three rows of 340.
    for (const engine::Ref<GameObject>& slot : list->Scrollslots()) {
        const Vector2 at = slot->rectTransform()->anchoredPosition();
        EXPECT_GE(at.x - 140.0f, 0.0f);
        EXPECT_LE(at.x + 140.0f, 940.0f);
    }
    EXPECT_FLOAT_EQ(list->scrollcontent->rect().height, 20 + 340 * 3);
    world.Step();
    EXPECT_TRUE(engine::Screenshot((ScreenshotFolder("ui") / "HeroListPopup.png").string()));
}

TEST(GetArrDataTest, RangesOfAnArray) {
    const std::vector<int> a{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The range is half open: 3 to 6 gives elements 3, 4 and 5, and an end of 10 is allowed for
    // ten elements. Empty, reversed or partly outside ranges give nullopt, not a shortened or
    // empty vector.
    struct Case {
        int start;
        int end;
        std::optional<std::vector<int>> expected;
    };
    const Case cases[] = {
        {3, 6, std::vector<int>{3, 4, 5}},
        {0, 10, a},
        {6, 6, std::nullopt},
        {7, 6, std::nullopt},
        {8, 12, std::nullopt},
        {-1, 2, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SimpleUI::GetArrData(c.start, c.end, a), c.expected) << c.start << ".." << c.end;
}

} // namespace

} // namespace ui_ScrollListTest
