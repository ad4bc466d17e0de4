/*
 * The client's record of persistent bundles is tested for three things: when a stored record is
 * reused, how a bundle name becomes a path, and how the list changes. The record decides whether a
 * bundle is loaded from the persistent or the packaged folder, and it remembers each path once
 * given, so the order of lookups and updates matters.
 */
#include "VestaPatch/ClientData.h"
#include "VestaPatch/VestaPatchUtility.h"
#include "engine/io/Application.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace VestaPatch_ClientDataTest {

using namespace Orin::VestaPatch;

namespace {

class ClientDataTest : public ::testing::Test {
protected:
    // The one listed bundle is a marker: a newly created record lists none, so a non-empty list
    // proves that the stored record was used.
    void Store(bool obsolete) {
        ClientData stored;
        stored.IsObsolete = obsolete;
        stored.Bundles = {"assets/stored"};
        ASSERT_TRUE(stored.SaveToPersistent());
    }

    // Members are initialised in the order they are declared, so the world exists before the two
    // paths below are read from the application.
    engine::test::TestWorld world;
    const std::string persistent = engine::Application::persistentDataPath() + "/AssetBundles/";
    const std::string streaming = engine::Application::streamingAssetsPath() + "/AssetBundles/";
};

} // namespace

// Of the stored records, only an obsolete one with allowObsolete false is passed over. The caller
// then gets a new record that isn't obsolete, not null.
TEST_F(ClientDataTest, GetOrCreateUsesTheStoredRecordUnlessItIsObsoleteAndThatIsNotAllowed) {
    struct Case {
        bool stored;
        bool obsolete;
        bool allowObsolete;
        bool expectStored;
    } cases[] = {
        {false, false, true, false}, {true, false, false, true}, {true, false, true, true},
        {true, true, false, false},  {true, true, true, true},
    };
    for (const Case& c : cases) {
        // Without this, a record stored by an earlier case would still be found by a case that
        // expects none.
        std::filesystem::remove(VestaPatchUtility::GetPersistentClientDataPath());
        if (c.stored) Store(c.obsolete);
        auto client = ClientData::GetOrCreate(c.allowObsolete);
        ASSERT_TRUE(client);
        EXPECT_EQ(!client->Bundles.empty(), c.expectStored) << c.stored << c.obsolete << c.allowObsolete;
        if (!c.expectStored) {
            EXPECT_FALSE(client->IsObsolete);
        }
    }
}

// The first lookup fixes the answer for a name. The path of a is asked for while the list is
// empty, so it stays packaged even after the update; b is first asked for once listed, so it stays
// persistent even after deletion.
TEST_F(ClientDataTest, BundlePathsResolveToPersistentOnlyWhenListedAndStayAsFirstResolved) {
    ClientData client;
    EXPECT_EQ(client.GetAssetBundlePath("assets/a"), streaming + "assets/a") << "an empty list means packaged";
    client.UpdateBundle("assets/a");
    client.UpdateBundle("assets/b");
    EXPECT_EQ(client.GetAssetBundlePath("assets/a"), streaming + "assets/a") << "resolved before the update";
    EXPECT_EQ(client.GetAssetBundlePath("assets/b"), persistent + "assets/b");
    client.DeleteBundle("assets/b");
    EXPECT_EQ(client.GetAssetBundlePath("assets/b"), persistent + "assets/b") << "resolved before the deletion";
}

// Starting from a, b, a, updating a changes nothing, c goes to the end, and deleting a removes the
// first one only, leaving b, a, c. Deleting an unknown name has no effect.
TEST_F(ClientDataTest, UpdateAddsOnceAndDeleteRemovesTheFirstOccurrence) {
    ClientData client;
    client.Bundles = {"a", "b", "a"};
    client.UpdateBundle("a");
    EXPECT_EQ(client.Bundles, (std::vector<std::string>{"a", "b", "a"}));
    client.UpdateBundle("c");
    client.DeleteBundle("a");
    client.DeleteBundle("missing");
    EXPECT_EQ(client.Bundles, (std::vector<std::string>{"b", "a", "c"}));
}

} // namespace VestaPatch_ClientDataTest
