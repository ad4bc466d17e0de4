/*
 * Checks a store that decodes picture files, keeps the results up to a bound in bytes and hands
 * them out in colour or grey. The tests write one-colour files into the test world's folder, ask
 * for them in a chosen order and watch two counters: how many files were decoded and how many
 * bytes are held. From these they tell whether a picture was found again, read anew after its file
 * changed, dropped for room or not held at all.
 */
#include "engine/backend/PictureStore.h"

#include "PictureFile.h"
#include "support/TestWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace engine::engine_backend_PictureStoreTest {
namespace {

using test::PictureFile;

// The colour of the picture's top left pixel as 0xAARRGGBB.
Uint32 TopLeft(const PictureStore::Picture& picture) {
    return *static_cast<const Uint32*>(picture.surface()->pixels);
}

class PictureStoreTest : public ::testing::Test {
protected:
    // A 100 x 100 picture (40 000 bytes of pixels) in one colour.
    std::filesystem::path Write(const std::string& name, SDL_Color colour, int size = 100) {
        const auto file = world.persistentPath() / (name + ".png");
        EXPECT_TRUE(PictureFile::WriteHalves(file, size, size, colour, colour));
        return file;
    }

    static constexpr std::size_t PictureBytes = 100 * 100 * 4;
    static constexpr SDL_Color Red{255, 0, 0, 255}, Blue{0, 0, 255, 255};
    test::TestWorld world;
};

TEST_F(PictureStoreTest, AFileIsDecodedOnceForColourAndGreyUntilItChanges) {
    // Room for four pictures, so nothing is dropped here and each new decode must come from a
    // changed file.
    PictureStore store(PictureBytes * 4);
    const auto file = Write("a", Red);
    const auto first = store.Get(file, false);
    ASSERT_TRUE(first);
    EXPECT_EQ(TopLeft(*first), 0xFFFF0000u);
    EXPECT_TRUE(first->solid());
    EXPECT_EQ(store.Get(file, false), first);
    const auto grey = store.Get(file, true);
    ASSERT_TRUE(grey);
    EXPECT_EQ(TopLeft(*grey), 0xFF4C4C4Cu); // 0.299 of full red
    EXPECT_EQ(store.Get(file, true), grey);
    // The grey picture is made without reading the file again, so the decode count stays at 1,
    // while the bytes count both versions.
    EXPECT_EQ(store.decoded(), 1u);
    EXPECT_EQ(store.bytes(), 2 * PictureBytes);

    // Replaced by a file of the same size (as a patch does), written later: read again, in colour and grey.
    const auto stamp = std::filesystem::last_write_time(file);
    Write("a", Blue);
    // The second write may fall into the same tick of the file clock and the size is unchanged, so
    // the time is moved on by hand to make the change visible.
    std::filesystem::last_write_time(file, stamp + std::chrono::seconds(2));
    // Grey is asked for first: it must come from the new file and not from the colour picture
    // still held from the old one.
    const auto replaced = store.Get(file, true);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(TopLeft(*replaced), 0xFF1D1D1Du); // 0.114 of full blue
    EXPECT_EQ(TopLeft(*store.Get(file, false)), 0xFF0000FFu);
    EXPECT_EQ(store.decoded(), 2u);
    EXPECT_EQ(store.bytes(), 2 * PictureBytes);
    EXPECT_EQ(TopLeft(*first), 0xFFFF0000u) << "a picture handed out stays as it was";
}

TEST_F(PictureStoreTest, TheBytesHeldStayWithinTheBoundDroppingTheLeastRecentlyUsed) {
    struct Case {
        const char* name;
        std::vector<const char*> gets; // in order
        std::vector<const char*> kept; // found again without decoding
        std::vector<const char*> dropped;
    };
    // Two pictures fit. In the second case c pushes out a, the renewed a pushes out b, and d
    // pushes out c, which leaves a and d.
    const Case cases[] = {
        {"filled in order", {"a", "b", "c", "d"}, {"c", "d"}, {"a", "b"}},
        {"a used again stays", {"a", "b", "c", "a", "d"}, {"a", "d"}, {"b", "c"}},
        {"one picture", {"a", "a", "a"}, {"a"}, {}},
    };
    for (const char* name : {"a", "b", "c", "d"})
        Write(name, Red);
    for (const Case& c : cases) {
        PictureStore store(PictureBytes * 2 + PictureBytes / 2); // two and a half pictures
        for (const char* name : c.gets) {
            ASSERT_TRUE(store.Get(world.persistentPath() / (std::string(name) + ".png"), false)) << c.name;
            EXPECT_LE(store.bytes(), PictureBytes * 2 + PictureBytes / 2) << c.name;
        }
        // The kept names are fetched before the dropped ones, since each dropped one is decoded
        // again and pushes out a picture that should still be there.
        const std::size_t decoded = store.decoded();
        for (const char* name : c.kept)
            store.Get(world.persistentPath() / (std::string(name) + ".png"), false);
        EXPECT_EQ(store.decoded(), decoded) << c.name;
        for (const char* name : c.dropped) {
            store.Get(world.persistentPath() / (std::string(name) + ".png"), false);
            EXPECT_LE(store.bytes(), PictureBytes * 2 + PictureBytes / 2) << c.name;
        }
        EXPECT_EQ(store.decoded(), decoded + c.dropped.size()) << c.name;
    }
}

TEST_F(PictureStoreTest, APictureLargerThanTheBoundIsHandedOutButNotHeld) {
    PictureStore store(PictureBytes);
    // The small picture fills the bound exactly with 40 000 bytes; the large one needs 200 * 200 *
    // 4 = 160 000.
    const auto small = Write("small", Red), large = Write("large", Blue, 200);
    ASSERT_TRUE(store.Get(small, false));
    const auto picture = store.Get(large, false);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->surface()->w, 200);
    EXPECT_EQ(store.bytes(), PictureBytes) << "the small one stays";
    store.Get(large, false);
    // One decode for the small picture and one for each request of the large one.
    EXPECT_EQ(store.decoded(), 3u);
}

TEST_F(PictureStoreTest, AFileThatCannotBeReadGivesNoneAndIsFoundOnceItIsThere) {
    PictureStore store(PictureBytes * 4);
    const auto file = world.persistentPath() / "later.png";
    EXPECT_FALSE(store.Get(file, false));
    EXPECT_FALSE(store.Get(file, true));
    {
        // The inner block closes the stream, so the text is in the file before the store looks at
        // it.
        std::ofstream broken(file);
        broken << "no picture";
    }
    EXPECT_FALSE(store.Get(file, false));
    EXPECT_EQ(store.bytes(), 0u);
    std::filesystem::remove(file);
    Write("later", Red);
    ASSERT_TRUE(store.Get(file, false));
    EXPECT_EQ(TopLeft(*store.Get(file, false)), 0xFFFF0000u);
}

} // namespace
} // namespace engine::engine_backend_PictureStoreTest
