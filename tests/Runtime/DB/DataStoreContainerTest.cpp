/*
 * Checks a keyed store of records: what adding, replacing and removing do to the record's parent
 * link and to the row callbacks, and how the store is written to text and merged back from it. A
 * record gets the store as its parent on entry and loses it on leaving. The small record type has
 * one integer column, which keeps the expected text short.
 */
#include "Runtime/DB/DataStoreContainer.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/JsonConvertor.h"
#include "Runtime/DB/NotImplementedException.h"
#include "Runtime/DB/RecordContainer.h"

#include <gtest/gtest.h>

namespace Runtime_DB_DataStoreContainerTest {

using namespace KesDB;

namespace {

class Entry : public Container::RecordContainer {
public:
    // Member initializers run before the constructor body, so id already points to its cell when
    // it is registered, although it is declared further down.
    Entry() { AddManagedColumn("id", id); }
    std::shared_ptr<Variable::IntVariable> id = std::make_shared<Variable::IntVariable>();
};

std::shared_ptr<Entry> MakeEntry(int id) {
    auto entry = std::make_shared<Entry>();
    entry->id->SetAsInt(id);
    return entry;
}

using Store = Container::DataStoreContainer<Entry>;

} // namespace

TEST(DataStoreContainer, AddKeepsThePresentRecordAndRemoveRaisesWhilePresent) {
    Store store("store");
    int added = 0;
    store.SetOnAddedRowActions([&added](const std::string&, const std::shared_ptr<Entry>&) { ++added; });
    auto r1 = MakeEntry(1);
    auto r2 = MakeEntry(2);
    store.Add("k", r1);
    // The key is taken, so this call changes nothing: r1 stays, no second event is sent, and r2
    // gets no parent. Asking for the key of r2 then gives an empty text.
    store.Add("k", r2);
    EXPECT_EQ(store.Get("k"), r1);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(r2->Parent(), nullptr);
    EXPECT_EQ(store.GetRecordKey(*r1)->AsString(), "k");
    EXPECT_EQ(store.GetRecordKey(*r2)->AsString(), "");

    bool presentInside = false;
    store.SetOnRemovedRowActions([&](const std::string& key, const std::shared_ptr<Entry>& record) {
        // While the callback runs the key can still be looked up, but the record has already lost
        // its parent. The entry itself goes after the callback returns.
        presentInside = store.ContainsKey(key) && record->Parent() == nullptr;
    });
    EXPECT_TRUE(store.Remove("k"));
    EXPECT_TRUE(presentInside);
    EXPECT_FALSE(store.ContainsKey("k"));
    EXPECT_FALSE(store.Remove("k"));
}

TEST(DataStoreContainer, IndexerReplacesWithoutEvents) {
    Store store("store");
    auto r1 = MakeEntry(1);
    auto r2 = MakeEntry(2);
    store.Add("k", r1);
    int events = 0;
    store.SetOnAddedRowActions([&events](const std::string&, const std::shared_ptr<Entry>&) { ++events; });
    // Replacing through Set moves the parent link from r1 to r2 without running the added
    // callback.
    store.Set("k", r2);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(r1->Parent(), nullptr);
    EXPECT_EQ(r2->Parent(), &store);
}

TEST(DataStoreContainer, CommitAndLoadAsyncAreNotSupported) {
    Store store("store");
    auto r1 = MakeEntry(1);
    store.Add("k", r1);
    // The record is in the store at this point, so Commit is tried on a record that has a parent.
    EXPECT_THROW(r1->Commit(), NotImplementedException);
    EXPECT_THROW(store.LoadAsync(), NotImplementedException);
}

TEST(DataStoreContainer, TextFormRoundTripsAndMergesByKey) {
    Store store("store");
    store.Property().Set("version", std::make_shared<Variable::IntVariable>(2));
    store.Add("k1", MakeEntry(1));
    store.Add("k2", MakeEntry(2));
    std::string text = KesUtil::Json::JsonConvertor::GetInstance().ToFormattedString(store);
    // Properties are written at the top level ahead of the records, which sit under "data" by key.
    EXPECT_EQ(text, R"({"version":2,"data":{"k1":{"id":1},"k2":{"id":2}}})");

    auto present = store.Get("k1");
    int added = 0;
    store.SetOnAddedRowActions([&added](const std::string&, const std::shared_ptr<Entry>&) { ++added; });
    int counter = 0;
    // Merging goes by key: k1 keeps its record object and its id changes from 1 to 9, k3 is
    // created and reported once, and k2 stays although the text doesn't name it. That makes three
    // records.
    store.BuildVariable(R"({"data":{"k1":{"id":9},"k3":{"id":3}}})", counter,
                        KesUtil::Json::JsonConvertor::GetInstance());
    EXPECT_EQ(store.Get("k1"), present);
    EXPECT_EQ(present->id->AsInt(), 9);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(store.Count(), 3);
    counter = 0;
    // An object holding nothing but blanks must still be consumed to its closing brace, or the key
    // after it would not reach the properties.
    store.BuildVariable(R"({"data":{  },"after":1})", counter, KesUtil::Json::JsonConvertor::GetInstance());
    EXPECT_EQ(store.Property().Get("after")->AsVariable()->AsInt(), 1);
}

} // namespace Runtime_DB_DataStoreContainerTest
