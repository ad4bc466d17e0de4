/*
 * Drives the table view frame by frame and checks which rows are alive, which records they show,
 * how distances are computed and when row objects are reused. A test builds the view through the
 * fixture, gives it a source and calls ReloadData; it then changes the distance and steps the
 * world, since the rows follow in a later frame. The expected numbers come from row size, spacing,
 * padding and view size, so changing a Build call means working them out again. MagnetTest adds a
 * horizontal view that, after a drag, moves the row under its centre to the middle.
 */
#include "TableViewFixture.h"

#include "Runtime/DB/NotImplementedException.h"
#include "Runtime/DB/SystemException.h"
#include "Runtime/TableView/RangeExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace table_test::Runtime_TableView_TableViewTest {
namespace {

using KesUtil::TableView::Range;
using KesUtil::TableView::RangeExtensions;
using KesUtil::TableView::TableDataSourceAuto;

using TableViewTest = TableViewFixture;

// A range is a first row and a count, so {3, 4} covers rows 3 to 6 and its last row is 3 + 4 - 1 =
// 6.
TEST(RangeExtensionsTest, LastAndContains) {
    EXPECT_EQ(RangeExtensions::Last({3, 4}), 6);
    EXPECT_TRUE(RangeExtensions::Contains({3, 4}, 3));
    EXPECT_TRUE(RangeExtensions::Contains({3, 4}, 6));
    EXPECT_FALSE(RangeExtensions::Contains({3, 4}, 7));
    EXPECT_FALSE(RangeExtensions::Contains({3, 4}, 2));
    try {
        // The same sum would give 4 here, a row in front of the range, so an empty range throws
        // instead.
        RangeExtensions::Last({5, 0});
        FAIL() << "an empty range has no last row";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Empty range has no to()");
    }
}

// Scrolling a list of 10,000 records from top to bottom, partly a screen and more than a screen at a
// time: after every frame exactly the rows of the computed range are alive, in order between the two
// paddings, each showing its record; every other row made is parked; the view never makes more rows
// than fit on a screen (plus the ones a jump parks before it takes them again).
TEST_F(TableViewTest, TenThousandRecordsKeepAliveExactlyTheVisibleRows) {
    Build({.vertical = true, .size = {1080, 1920}, .spacing = 10, .padding = {0, 0, 24, 40}});
    TableView* table = Start({AddTemplate("Row", "tableRow", 120)});
    std::map<int, int> shown;
    int hides = 0;
    // Counting shows per row and hides in total lets the end of the test check that the two
    // balance.
    table->onRowVisibilityChanged.AddListener([&](int row, bool visible) {
        if (visible) {
            ++shown[row];
        } else {
            ++hides;
        }
    });
    const auto items = MakeItems(10000);
    table->SetDBSource<Item>(items);
    table->ReloadData();
    world.Step();

    // The scroll view reports where its content went in the layout step, and the rows follow at
    // the next late update: two frames a step.
    const float end = table->scrollableDistance();
    // Steps of 700, 1500 and 333 are shorter than the 1920 screen, so some rows stay; 2300 is
    // longer, so the whole set is replaced at once.
    const float steps[] = {700, 1500, 2300, 333};
    int made = 0;
    int mostVisible = 0;
    // The margin of 0.5 allows for rounding: the distance grows to about 1.3 million, where
    // neighbouring floats are 0.125 apart.
    for (int step = 0; table->scrollDistance() < end - 0.5f; ++step) {
        table->SetScrollDistance(std::min(end, table->scrollDistance() + steps[step % 4]));
        world.Step(2);
        // Computed afresh from the current distance, so a range left over from the frame before
        // would show up as a difference.
        const Range expected = table->CalculateCurrentVisibleRowRange();
        ASSERT_EQ(table->visibleRowRange(), expected) << "at distance " << table->scrollDistance();
        const std::vector<TableRow*> rows = RowsInContent();
        // The loop below indexes `rows` by the expected count, so a wrong size has to end the test
        // here.
        ASSERT_EQ(static_cast<int>(rows.size()), expected.count);
        ASSERT_EQ(content->childCount(), expected.count + 2) << "the rows and the two paddings";
        for (int i = 0; i < expected.count; ++i) {
            const int row = expected.from + i;
            ASSERT_EQ(rows[static_cast<size_t>(i)], table->GetRow(row));
            ASSERT_EQ(rows[static_cast<size_t>(i)]->RowIndex, row);
            // The items were made with ids from 0, so the id shown must equal the row number.
            ASSERT_EQ(Drawing(*rows[static_cast<size_t>(i)])->shownId, row);
        }
        EXPECT_EQ(content->GetChild(0)->gameObject()->name, "TopPadding");
        EXPECT_EQ(content->GetChild(content->childCount() - 1)->gameObject()->name, "Bottom");
        // Rows in use plus parked rows are the row objects that exist, because a row with a reuse
        // identifier is parked when it leaves.
        made = std::max(made, static_cast<int>(rows.size()) + Parked()->childCount());
        mostVisible = std::max(mostVisible, expected.count);
    }
    EXPECT_EQ(table->VisibleRowRange().from + table->VisibleRowRange().count, 10000) << "reached the last row";
    EXPECT_LE(made, mostVisible + 1) << "rows are reused, not made per row";
    // A 2300 step can pass over rows without showing them. Those are not in `shown`, so its size
    // is the number of rows shown, not 10000.
    for (const auto& [row, times] : shown)
        ASSERT_EQ(times, 1) << "row " << row << " shown once on the way down";
    // Each row that was shown has either been hidden since or is still visible, so the two numbers
    // add up to the rows shown.
    EXPECT_EQ(hides + table->visibleRowRange().count, static_cast<int>(shown.size()));
}

TEST_F(TableViewTest, TheRangeRunsFromTheDistanceLessTheStartPaddingToTheScreenPlusTheEndPadding) {
    Build({.vertical = true, .size = {1080, 1000}, .spacing = 0, .padding = {0, 0, 50, 150}});
    TableView* table = Start({AddTemplate("Row", "tableRow", 100)});
    table->SetDBSource<Item>(MakeItems(100));
    table->ReloadData();
    struct Case {
        float distance;
        Range range;
    };
    // Row r ends at 100 (r + 1): the first row is the one whose end reaches distance - 50, the last
    // the one whose end reaches distance + 1000 + 150.
    const Case cases[] = {{0, {0, 12}}, {49, {0, 12}}, {151, {1, 13}}, {1000, {9, 13}}, {1050, {9, 13}}};
    // At distance 151 the limits are 101 and 1301. Row 0 ends at 100 and is out, row 1 ends at
    // 200; row 12 ends at 1300, so row 13 is the last: 13 rows from row 1. At 1050 the first limit
    // is exactly 1000, and row 9, which ends there, still counts.
    for (const Case& c : cases) {
        table->SetScrollDistance(c.distance);
        world.Step();
        EXPECT_EQ(table->visibleRowRange(), c.range) << "distance " << c.distance;
    }
}

// A source that gives even rows one template and odd rows another.
class TwoKindSource : public TableDataSourceAuto<Item> {
public:
    using TableDataSourceAuto<Item>::TableDataSourceAuto;
    // The name must be the ReuseIdentifier of a template, or CreateTableRow throws. RowIndex is
    // set here because the object may have served another row before.
    TableRow* GetCellForRowInTableView(int row) override {
        TableRow* object = tableView->CreateTableRow(row % 2 == 0 ? "even" : "odd");
        object->RowIndex = row;
        return object;
    }
};

TEST_F(TableViewTest, RowsAreReusedByTheirIdentifierOldestFirst) {
    Build({.vertical = true, .size = {1080, 1000}});
    TableView* table = Start({AddTemplate("Even", "even", 100), AddTemplate("Odd", "odd", 100)});
    // Passing a source object, where other tests use SetDBSource, is what lets the test choose a
    // template per row.
    table->SetDataSource(std::make_shared<TwoKindSource>(*table, MakeItems(200)));
    table->ReloadData();
    std::set<const TableRow*> objects;
    for (int step = 0; step < 40; ++step) {
        // Forty steps of 350 reach 14000 of the list's 20000 units, so the end is not met and each
        // step moves the full distance.
        table->SetScrollDistance(table->scrollDistance() + 350);
        world.Step();
        const Range range = table->visibleRowRange();
        for (int row = range.from; row < range.from + range.count; ++row) {
            const TableRow* object = table->GetRow(row);
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->ReuseIdentifier, row % 2 == 0 ? "even" : "odd") << "row " << row;
            // The set holds addresses, so a reused object counts once however many rows it has
            // shown.
            objects.insert(object);
        }
    }
    EXPECT_LE(objects.size(), 14u) << "eleven rows fit; the pools hand back what scrolled away";
}

TEST_F(TableViewTest, APoolHandsOutTheRowParkedFirst) {
    Build({.vertical = true, .size = {1080, 300}});
    TableView* table = Start({AddTemplate("Row", "tableRow", 100)});
    table->SetDBSource<Item>(MakeItems(50));
    table->ReloadData();
    EXPECT_EQ(table->visibleRowRange(), (Range{0, 3}));
    TableRow* row0 = table->GetRow(0);
    TableRow* row1 = table->GetRow(1);
    // Rows 0 and 1 leave at the top in that order; rows 3 and 4 come in at the bottom.
    table->SetScrollDistance(201);
    world.Step();
    // At 201 row 1, ending at 200, is out, and row 5 is the first to reach the far limit of 501:
    // rows 2 to 5.
    EXPECT_EQ(table->visibleRowRange(), (Range{2, 4}));
    // Row 0 was parked before row 1, so row 3 takes its object and row 4 takes the other. A pool
    // that handed out the newest first would swap them.
    EXPECT_EQ(table->GetRow(3), row0);
    EXPECT_EQ(table->GetRow(4), row1);
    EXPECT_EQ(table->GetRow(0), nullptr);
    // Three rows came in and two had left, so row 5 needed an object of its own and the pool is
    // empty.
    EXPECT_EQ(table->GetReusableRow("tableRow"), nullptr);
}

TEST_F(TableViewTest, ARowWithoutReuseIdentifierIsDestroyedWhenItLeaves) {
    Build({.vertical = true, .size = {1080, 300}});
    TableView* table = Start({AddTemplate("Row", "", 100)});
    // Cleared as well as the template's identifier, so that neither names a pool for the rows.
    table->defaultReusableRowId = "";
    table->SetDBSource<Item>(MakeItems(50));
    table->ReloadData();
    // The Ref turns false when its object is destroyed; a plain pointer would be left dangling.
    const engine::Ref<TableRow> first = table->GetRow(0);
    table->SetScrollDistance(1000);
    world.Step();
    EXPECT_FALSE(first) << "destroyed at the end of the frame it left in";
    EXPECT_EQ(Parked()->childCount(), 0);
}

TEST_F(TableViewTest, ReloadAfterAnInsertAndADeleteShowsTheListAsItIsNow) {
    Build({.vertical = true, .size = {1080, 500}});
    TableView* table = Start({AddTemplate("Row", "tableRow", 100)});
    const auto items = MakeItems(30);
    table->SetDBSource<Item>(items);
    table->ReloadData();
    table->SetScrollDistance(150);
    world.Step();
    items->Insert(0, std::make_shared<Item>(100));
    // After the insert the list starts 100, 0, 1, 2, so index 3 is item 2. Once it is gone the
    // list starts 100, 0, 1, 3, and row 1 shows item 0.
    items->RemoveAt(3); // item 2
    items->RemoveAt(items->Count() - 1);
    table->ReloadData();
    world.Step();
    const Range range = table->visibleRowRange();
    // The distance of 150 survives the reload: row 1 ends at 200, and row 6 is the first to reach
    // 650.
    EXPECT_EQ(range, (Range{1, 6}));
    const int expected[] = {0, 1, 3, 4, 5, 6};
    for (int i = 0; i < range.count; ++i) {
        const TableRow* row = table->GetRow(range.from + i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Drawing(*row)->shownId, expected[i]) << "row " << range.from + i;
    }
    EXPECT_EQ(table->GetTableSize(), 29);
    // 30 items, one added and two removed, make 29 rows of 100 with no spacing or padding.
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 29 * 100);
    EXPECT_EQ(table->PrintVisibleRows(), "{1:1/2:1/3:1/4:1/5:1/6:1/}");
}

TEST_F(TableViewTest, AnEmptyReloadHidesEverythingAndIgnoresScrollingUntilRowsCome) {
    Build({.vertical = true, .size = {1080, 500}});
    TableView* table = Start({AddTemplate("Row", "tableRow", 100)});
    EXPECT_TRUE(table->isEmpty());
    int reloads = 0;
    table->SubscribeReloadData([&] { ++reloads; });
    const auto items = MakeItems(10);
    table->SetDBSource<Item>(items);
    table->ReloadData();
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(table->isEmpty());
    items->Clear();
    table->ReloadData();
    EXPECT_EQ(reloads, 1) << "an empty reload calls no subscriber";
    EXPECT_TRUE(table->isEmpty());
    EXPECT_EQ(table->visibleRowRange(), (Range{0, 0}));
    EXPECT_TRUE(RowsInContent().empty());
    table->SetScrollDistance(300);
    // With no rows the distance stays at 0, so the call has nothing to carry over to the next
    // reload.
    EXPECT_EQ(table->scrollDistance(), 0);
    world.Step();
    EXPECT_TRUE(RowsInContent().empty());
}

TEST_F(TableViewTest, ScrollDistanceIsClampedUnlessTheScrollViewIsUnrestricted) {
    Build({.vertical = true, .size = {1080, 500}});
    TableView* table = Start({AddTemplate("Row", "tableRow", 100)});
    table->SetDBSource<Item>(MakeItems(20));
    table->ReloadData();
    table->SetScrollDistance(-50);
    EXPECT_EQ(table->scrollDistance(), 0);
    table->SetScrollDistance(10000);
    // 20 rows of 100 end at 2000 and the last begins at 1900. This limit lies beyond the 1500 at
    // which the scroll view itself reaches its end.
    EXPECT_EQ(table->scrollDistance(), 1900) << "the start of the last row";
    scroll->movementType = engine::MovementType::Unrestricted;
    table->SetScrollDistance(-50);
    EXPECT_EQ(table->scrollDistance(), -50);
    table->SetScrollDistance(10000);
    EXPECT_EQ(table->scrollDistance(), 10000);
}

TEST_F(TableViewTest, ScrollingTheViewMovesTheDistanceAndSettingTheDistanceMovesTheView) {
    Build({.vertical = true, .size = {1080, 500}});
    TableView* table = Start({AddTemplate("Row", "tableRow", 100)});
    table->SetDBSource<Item>(MakeItems(20));
    table->ReloadData();
    // The layout has to run once so that the scroll view knows the content's size before positions
    // are compared.
    world.Step();
    table->ScrollToRow(5);
    EXPECT_EQ(table->scrollDistance(), 500);
    // The normalized position is 1 at the top and 0 at the bottom. The content can move 2000 - 500
    // = 1500, so distance 500 is about 0.667.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 500.0f / 1500.0f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0);
    world.Step(2);
    EXPECT_NEAR(table->scrollDistance(), 1500, 0.01f);
    EXPECT_EQ(table->visibleRowRange(), (Range{14, 6})) << "row 14 ends where the view starts";
    table->ScrollToRowCenter(10);
    // Row 10 has its centre at 1050; less half the view, 250, that is 800.
    EXPECT_EQ(table->scrollDistance(), 1000 - 200);
}

TEST_F(TableViewTest, RowSizeChangesMoveTheRowsAfterThem) {
    Build({.vertical = true, .size = {1080, 1000}, .spacing = 10});
    TableView* table = Start({AddTemplate("Row", "tableRow", 100, 3)});
    std::map<int, float> heights;
    // The callback reads `heights` by reference, so a later change to the map is seen when the
    // view asks again. The count() test keeps operator[] from adding a zero height for rows not
    // listed.
    table->SetDBSource<Item>(MakeItems(30), [&](TableView&, const TableView::ListPtr<Item>&, int row) {
        return heights.count(row) ? heights[row] : 100.0f;
    });
    table->ReloadData();
    // 30 items at three a row make 10 rows. Each takes 100 and a spacing of 10, except that none
    // follows the last: 1090.
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 10 * 110 - 10);
    // The start of row 4 is given as the end of row 3, 430, without the spacing between them.
    EXPECT_FLOAT_EQ(table->GetScrollYForRow(4, true), 4 * 110 - 10);

    heights[2] = 300;
    // Editing the map changes nothing by itself; this call makes the view ask for the size of row
    // 2 again and shift what follows by 200.
    table->NotifyRowDimensionsChanged(2);
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 10 * 110 - 10 + 200);
    EXPECT_FLOAT_EQ(table->GetScrollYForRow(4, true), 4 * 110 - 10 + 200);
    world.Step(2);
    EXPECT_FLOAT_EQ(table->GetRow(2)->LayoutElement->preferredHeightValue, 300);

    table->ChangeRowSize(5, 40);
    EXPECT_FLOAT_EQ(table->GetRow(5)->LayoutElement->preferredHeightValue, 40) << "stored as given";
    // Rows 0 to 4 end at 540 + 200 = 740, and the 40 is added to that with no spacing: 780.
    EXPECT_FLOAT_EQ(table->GetScrollYForRow(5, false), 5 * 110 - 10 + 200 + 40);

    // Cells are counted three a row: the first row whose cells reach the index.
    EXPECT_FLOAT_EQ(table->GetScrollYForCell(0, true), 0);
    // Row 0 holds cells 0 to 2, so cell 4 is in row 1, whose start is the end of row 0 at 100.
    EXPECT_FLOAT_EQ(table->GetScrollYForCell(4, true), 100);
    EXPECT_FLOAT_EQ(table->GetScrollYForCell(1000, true), table->GetScrollYForRow(9, false)) << "past the end";
}

TEST_F(TableViewTest, AnUnknownReuseIdentifierIsASystemError) {
    Build({.vertical = true, .size = {1080, 500}});
    TableView* table = Start({AddTemplate("Row", "tableRow", 100)});
    try {
        table->CreateTableRow("missing");
        FAIL() << "no template is named so";
    } catch (const KesDB::SystemException& e) {
        EXPECT_STREQ(e.what(), "[TableView] NotFound TableRow missing");
    }
}

TEST_F(TableViewTest, AViewWithoutLayoutGroupCannotStart) {
    Build({.vertical = true, .size = {1080, 500}});
    engine::Destroy(layout);
    // Destroy takes effect at the end of the frame, so a frame must pass or the view would still
    // find the layout group.
    world.Step();
    // The capture has to exist before Start, which is where the message is logged.
    engine::LogCapture log;
    engine::Debug::SetEcho(false);
    Start({AddTemplate("Row", "tableRow", 100)});
    // Echo is a static setting shared with the tests that follow, so it is switched on again.
    engine::Debug::SetEcho(true);
    EXPECT_TRUE(log.Contains("m_verticalLayoutGroup is null"));
}

TEST_F(TableViewTest, TemplateSizesAndTheDefaultHeight) {
    Build({.vertical = false, .size = {1080, 400}});
    TableRow* wide = AddTemplate("Wide", "tableRow", 300);
    TableRow* other = AddTemplate("Other", "other", 200);
    TableView* table = Start({wide, other});
    EXPECT_EQ(table->GetDefaultRowHeight(), 300) << "the width of the default template on a horizontal view";
    // AddTemplate made this template 200 wide and 400 high, the height of the view, so 400 shows
    // that the width is not used here.
    EXPECT_EQ(table->GetRowHeight("other"), 400) << "a template's height, whichever the axis";
    EXPECT_FALSE(wide->gameObject()->activeSelf()) << "templates stay hidden";
    EXPECT_EQ(table->CellCountInRowDefault(), 1);
}

// ---- Magnet ----

class MagnetTest : public TableViewFixture {
protected:
    // Inertia is off, so that after a release just the magnet moves the content. Linear easing
    // makes the time of a snap its distance divided by magnetSpeed. The source gets the empty list
    // here, and nothing is loaded until a test calls Load.
    void SetUp() override {
        Build({.vertical = false, .size = {1080, 400}});
        scroll->inertia = false;
        scroll->movementType = engine::MovementType::Clamped;
        table = Start({AddTemplate("Row", "tableRow", 300)});
        table->centerPositionMagnet = true;
        table->magnetEaseType = KesUtil::Tween::EaseType::Linear;
        table->OnMargnetControl = [this](int row) { snapped.push_back(row); };
        scroll->OnEndDragActions.AddListener([this] { distanceAtRelease = table->scrollDistance(); });
        table->SetDBSource<Item>(items);
    }

    // Tops the list up to `count` and reloads. A count below the present size removes nothing, and
    // new ids continue from the index, so id and row stay equal.
    void Load(int count) {
        for (int i = items->Count(); i < count; ++i)
            items->Add(std::make_shared<Item>(i));
        table->ReloadData();
    }

    // The row under the view's centre at a distance, and the distance that centres it.
    static int RowUnderCentre(float distance) { return static_cast<int>((distance + 540) / 300); }
    // 540 is half the view and 150 half a row: row 5 gives 1500 + 150 - 540 = 1110. The result is
    // not clamped, so row 1 gives -90.
    static float CentringDistance(int row) { return row * 300.0f + 150 - 540; }

    TableView* table = nullptr;
    // The view's source shares this list, so items added later appear at the next reload.
    std::shared_ptr<Items> items = std::make_shared<Items>();
    std::vector<int> snapped;
    float distanceAtRelease = -1;
};

TEST_F(MagnetTest, AfterADragTheRowUnderTheCentreSettlesThere) {
    Load(30);
    // The magnet is already on and snaps once after loading. These frames let that finish, and the
    // clear below drops its record.
    world.Step(30);
    snapped.clear();
    struct Case {
        float drag;
    };
    const Case cases[] = {{-1000}, {-333}, {520}, {-2222}};
    for (const Case& c : cases) {
        world.Drag("TableView", {c.drag, 0}, 6);
        ASSERT_GE(distanceAtRelease, 0);
        // The target is fixed by where the drag ended, so it is worked out from the distance at
        // release and not from the later one.
        const int row = RowUnderCentre(distanceAtRelease);
        ASSERT_TRUE(world.StepUntil([&] { return !snapped.empty(); }, 120)) << "drag " << c.drag;
        // Comparing the whole vector checks the row and also that the callback came exactly once.
        EXPECT_EQ(snapped, std::vector<int>{row}) << "drag " << c.drag;
        EXPECT_NEAR(table->scrollDistance(), CentringDistance(row), 0.01f);
        // The distance is set first and the row objects follow, so one more frame passes before
        // positions are compared.
        world.Step();
        const TableRow* centred = table->GetRow(row);
        ASSERT_NE(centred, nullptr);
        EXPECT_NEAR(centred->transform()->position().x, viewObject->transform()->position().x, 0.05f);
        snapped.clear();
    }
}

TEST_F(MagnetTest, ANewDragCutsTheTweenShortWithoutItsCompletion) {
    Load(30);
    world.Step(30);
    snapped.clear();
    // At 50 a second, three frames move just 2.5 units, so the first tween is still under way when
    // the second drag begins.
    table->magnetSpeed = 50;
    world.Drag("TableView", {-400, 0}, 4);
    world.Step(3);
    ASSERT_TRUE(snapped.empty()) << "the slow tween is still running";
    world.Drag("TableView", {-60, 0}, 4);
    ASSERT_TRUE(world.StepUntil([&] { return !snapped.empty(); }, 2000));
    // 300 frames are five seconds, while a centre at most 150 units away takes three, so a late
    // completion of the first tween would show here.
    world.Step(300);
    EXPECT_EQ(snapped.size(), 1u) << "only the tween of the last drag completes";
}

// On from the first frame, the magnet's first look must find the rows where the layout puts them,
// not where they stand before the layout has run.
TEST_F(MagnetTest, OnFromTheFirstFrameItSnapsTheRowUnderTheCentre) {
    // Set before Load, because the first snap begins soon after the rows appear and its length is
    // timed below.
    table->magnetSpeed = 100;
    Load(30);
    int frames = 0;
    // The cap of 120 frames, two seconds, ends the loop if no snap comes; the comparison below
    // then fails on an empty vector.
    while (snapped.empty() && frames < 120) {
        world.Step();
        ++frames;
    }
    // At distance 0 the centre is at 540, and 540 / 300 cuts down to row 1.
    EXPECT_EQ(snapped, std::vector<int>{RowUnderCentre(0)});
    // 90 units to the centring distance at 100 a second: 0.9 s.
    EXPECT_NEAR(frames / 60.0f, 0.9f, 0.05f);
    const float settled = table->scrollDistance();
    world.Step(600);
    EXPECT_EQ(table->scrollDistance(), settled) << "no drift after the snap";
    EXPECT_EQ(snapped.size(), 1u);
}

TEST_F(MagnetTest, WithNoRowsTheMagnetTriesAgainUntilRowsCome) {
    Load(0);
    // Several frames pass with an empty list, so the magnet has looked for a row and found none
    // before one is added.
    world.Step(7);
    Load(1);
    ASSERT_TRUE(world.StepUntil([&] { return !snapped.empty(); }, 60));
    // The single row covers 0 to 300 and the centre lies at 540, so no row is under it.
    EXPECT_EQ(snapped, std::vector<int>{0}) << "no row under the centre at the start: row 0";
}

TEST_F(TableViewTest, AVerticalViewHasNoMagnet) {
    Build({.vertical = true, .size = {1080, 500}});
    TableView* table = Start({AddTemplate("Row", "tableRow", 100)});
    table->SetDBSource<Item>(MakeItems(10));
    table->ReloadData();
    try {
        // Called directly, since centerPositionMagnet is not switched on here.
        table->MagnetControl();
        FAIL() << "a vertical view has no magnet";
    } catch (const KesDB::NotImplementedException& e) {
        EXPECT_STREQ(e.what(), "not support magnet control for vertical table");
    }
}

} // namespace
} // namespace table_test::Runtime_TableView_TableViewTest
