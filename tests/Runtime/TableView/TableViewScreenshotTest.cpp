/*
 * Renders a scrolled table view to a PNG and checks the picture itself, where the other table
 * tests look at objects and numbers. The test builds the view through the fixture, scrolls to a
 * middle row, lets a few frames pass and saves a screenshot. It then reads single pixels inside
 * and outside the view and counts row-coloured and bright pixels over its area. Row, background
 * and outside colours must stay further apart than the tolerance of Near, or the samples prove
 * nothing.
 */
#include "TableViewFixture.h"

#include "engine/backend/PictureFile.h"
#include "engine/backend/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace table_test::Runtime_TableView_TableViewScreenshotTest {
namespace {

using engine::test::PictureFile;
using KesUtil::TableView::Range;

using TableViewScreenshotTest = TableViewFixture;

// Item names in the six languages the game ships.
std::string NameOf(int id) {
    // The words repeat every six ids: 119 % 6 is 5, so item 119 is "Barang 119". Ids must not be
    // negative, as they index the array.
    static const char* const words[] = {"Item", "아이템", "アイテム", "物品", "道具", "Barang"};
    return std::string(words[id % 6]) + " " + std::to_string(id);
}

bool Near(const PictureFile::Pixel& pixel, engine::Color color) {
    // Pixels hold 0 to 255 and colours 0 to 1. A channel passes when it is less than 8 away: 0.16
    // becomes 40.8 and accepts 33 to 48.
    const auto close = [](int channel, float expected) { return std::abs(channel - expected * 255) < 8; };
    return close(pixel.r, color.r) && close(pixel.g, color.g) && close(pixel.b, color.b);
}

// A 1000 x 1500 list of 500 items in rows of two under a head row, scrolled into the middle: rows
// tile the view below one another, each cell with its name, and nothing shows outside the view.
TEST_F(TableViewScreenshotTest, AScrolledListOfTwoCellRows) {
    const engine::Color rowColor{0.16f, 0.34f, 0.58f, 1};
    const engine::Color headColor{0.55f, 0.3f, 0.15f, 1};
    Build({.vertical = true, .size = {1000, 1500}, .spacing = 12, .padding = {0, 0, 16, 16}});
    viewObject->rectTransform()->SetAnchoredPosition({0, -120});
    TableView* table =
        Start({AddTemplate("Row", "tableRow", 140, 2, rowColor), AddTemplate("Head", "head", 200, 1, headColor)});
    auto items = std::make_shared<Items>();
    for (int id = 0; id < 500; ++id)
        items->Add(std::make_shared<Item>(id, NameOf(id)));
    table->SetDBSource<Item>(items, "head", "");
    table->ReloadData();
    table->ScrollToRow(60, 30);
    // The rows and their layout need frames to follow the new distance before the picture is
    // taken.
    world.Step(3);

    // The variable chooses where the picture is kept; without it the picture goes to the world's
    // own folder.
    const char* folder = std::getenv("GAME_SCREENSHOT_DIR");
    const std::filesystem::path path =
        (folder ? std::filesystem::path(folder) : world.persistentPath()) / "TableView_scrolled.png";
    ASSERT_TRUE(engine::Screenshot(path.string()));
    const PictureFile shot(path);
    ASSERT_TRUE(shot.loaded());

    const Range range = table->visibleRowRange();
    EXPECT_GT(range.from, 50);
    // The head takes row 0, so row r holds items 2(r - 1) and 2(r - 1) + 1; for row 60 the second
    // cell is item 119.
    EXPECT_EQ(Drawing(*table->GetRow(60), 1)->label->text, NameOf(119)) << "row 60 shows items 118 and 119";
    // The view spans x 40..1040 and y 300..1800 on the screen (its centre is 120 below the middle).
    struct Case {
        const char* what;
        int x, y;
        bool row;
    };
    const Case cases[] = {
        {"a cell near the top of the view", 300, 330, true},
        {"a cell in the middle", 780, 1050, true},
        {"a cell near the bottom", 300, 1770, true},
        {"the left edge beside the view", 20, 1050, false},
        {"above the view", 540, 280, false},
        {"below the view", 540, 1830, false},
    };
    for (const Case& c : cases) {
        const bool inRow = Near(shot.At(c.x, c.y), rowColor);
        if (c.row) {
            // A sample may fall on the spacing between rows or cells, where the view's background
            // shows, so either colour counts as inside.
            const bool inGap = Near(shot.At(c.x, c.y), {0.12f, 0.12f, 0.16f, 1});
            EXPECT_TRUE(inRow || inGap) << c.what;
        } else {
            EXPECT_TRUE(Near(shot.At(c.x, c.y), engine::Color::black)) << c.what;
        }
    }
    int rowPixels = shot.Count(40, 300, 1040, 1800, [&](const PictureFile::Pixel& p) { return Near(p, rowColor); });
    EXPECT_GT(rowPixels, 1000 * 1500 / 2) << "rows cover most of the view";
    // The strongest red and green of the row and head colours are about 140 and 87, so just the
    // light text passes 200 in both channels.
    int textPixels =
        shot.Count(40, 300, 1040, 1800, [](const PictureFile::Pixel& p) { return p.r > 200 && p.g > 200; });
    EXPECT_GT(textPixels, 2000) << "the cells' names are drawn";
}

} // namespace
} // namespace table_test::Runtime_TableView_TableViewScreenshotTest
