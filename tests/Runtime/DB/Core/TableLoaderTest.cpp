/*
 * Checks how the table loader retries, using a storage that hands out scripted result codes and
 * reads nothing. The callback form works over the frames of the test world, so its tests step to
 * just before the expected moment and then just past it. The awaitable form gets finished tasks
 * from the storage and completes without a step. In both forms a retry count of 3 allows four
 * attempts. LoaderRun ties one table to one script and counts the reports, which shows that a load
 * reports once.
 */
#include "Runtime/DB/Core/TableLoader.h"
#include "Runtime/DB/ITableStorage.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StoreTestWorld.h"
#include "Runtime/DB/TableContainer.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <deque>

namespace Runtime_DB_Core_TableLoaderTest {

using namespace KesDB;
using KesDB::Core::TableLoader;

namespace {

// Reports the scripted codes in order, then its last code again; loads nothing.
class ScriptedStorage : public Storage::ITableStorage {
public:
    // The script must hold at least one code, since Next reads its front without a check.
    explicit ScriptedStorage(std::deque<int> codes) : codes(std::move(codes)) {}

    std::string StorageType() const override { return "ScriptedStorage"; }
    void Save(Container::ITableContainerBase&, Storage::ResultCallback callback, Storage::ParameterPtr) override {
        if (callback) callback(Result(0, "", 0, ""));
    }
    // The callback runs before Load returns, so in these tests the time until a report comes from
    // the loader's own polling.
    void Load(Container::ITableContainerBase&, Storage::ResultCallback callback, Storage::ParameterPtr) override {
        Result result = Next();
        if (callback) callback(result);
    }
    void Pull(Container::ITableContainerBase& table, Storage::ResultCallback callback,
              Storage::ParameterPtr parameter) override {
        Load(table, std::move(callback), std::move(parameter));
    }
    void Push(Container::ITableContainerBase& table, Storage::ResultCallback callback) override {
        Save(table, std::move(callback), nullptr);
    }
    // Draws from the same script as the callback form and returns a finished task, which lets
    // LoadAsync run through all its retries in one go.
    engine::Task<Result> LoadAsync(Container::ITableContainerBase&, Storage::ParameterPtr) override {
        return engine::FromResult(Next());
    }

    int loads = 0;

private:
    // The last code stays in the script and repeats: {1, 0} gives 1, 0, 0 and so on, while {1}
    // fails at each attempt.
    Result Next() {
        ++loads;
        int code = codes.front();
        if (codes.size() > 1) codes.pop_front();
        return Result(code, "", 0, "scripted");
    }
    std::deque<int> codes;
};

using Table = Container::TableContainer<Container::RecordContainer>;

struct LoaderRun {
    std::shared_ptr<TableLoader> loader = std::make_shared<TableLoader>();
    std::shared_ptr<ScriptedStorage> storage;
    std::optional<Result> reported;
    int reports = 0;

    explicit LoaderRun(std::deque<int> codes) : storage(std::make_shared<ScriptedStorage>(std::move(codes))) {
        loader->AddTable(std::make_shared<Table>("scripted"), storage, nullptr, nullptr);
    }
    // The callback captures this object, so it has to stay in place until the loader has reported.
    // The tests keep it as a local declared after the world.
    void Load() {
        loader->Load(
            [this](const Result& result) {
                reported = result;
                ++reports;
            },
            3);
    }
};

// The search moves on by one character after a hit, so overlapping hits would be counted too.
int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Frames of the test world's fixed step in a number of seconds, with a few frames to spare.
constexpr int Seconds(float seconds) {
    // For example, 3 seconds give 3 * 60 + 3 = 183 frames.
    return static_cast<int>(seconds * 60.0f) + 3;
}

} // namespace

TEST(TableLoader, NoEntriesReportSuccessAtOnce) {
    test::StoreTestWorld store;
    auto loader = std::make_shared<TableLoader>();
    std::optional<Result> reported;
    loader->Load([&reported](const Result& result) { reported = result; }, 3);
    // Neither form needs a frame here: with nothing to load, both finish within the call.
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->Code, 0);
    auto task = std::make_shared<TableLoader>()->LoadAsync(3);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result().Code, 0);
}

TEST(TableLoader, EntryWithoutTableIsIgnored) {
    test::StoreTestWorld store;
    auto loader = std::make_shared<TableLoader>();
    // An entry whose table is null is dropped, so the loader behaves as if it were empty instead
    // of waiting for a load that can't start.
    loader->AddTable(Core::TableLoadData(nullptr, nullptr, nullptr));
    std::optional<Result> reported;
    loader->Load([&reported](const Result& result) { reported = result; }, 3);
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->Code, 0);
}

TEST(TableLoader, RetryAtTheFirstPollReportsSuccessAtTheSecond) {
    test::StoreTestWorld store;
    ASSERT_TRUE(store.Start());
    LoaderRun run({1, 0});
    run.Load();
    EXPECT_FALSE(run.reported);
    // This is 114 + 3 - 6 = 111 frames, just short of the second poll. The ten frames below lead
    // to 121, so the report has to fall in that narrow gap.
    store.world.Step(Seconds(1.9f) - 6);
    EXPECT_FALSE(run.reported);
    store.world.Step(10);
    ASSERT_TRUE(run.reported);
    EXPECT_EQ(run.reported->Code, 0);
    // The failed first attempt stays in the error text although the load as a whole succeeded, so
    // that text alone does not tell failure from success.
    EXPECT_EQ(Occurrences(run.loader->ErrorMessage(), "/ leftCount : "), 1);
    // Three more seconds without a second report show that polling has ended.
    store.world.Step(Seconds(3));
    EXPECT_EQ(run.reports, 1);
}

TEST(TableLoader, AlwaysFailingTableReports999AfterFourAttempts) {
    test::StoreTestWorld store;
    ASSERT_TRUE(store.Start());
    LoaderRun run({1});
    run.Load();
    // 234 + 3 - 6 = 231 frames without a report, then a report by frame 241: the loader gives up
    // after about four seconds.
    store.world.Step(Seconds(3.9f) - 6);
    EXPECT_FALSE(run.reported);
    store.world.Step(10);
    ASSERT_TRUE(run.reported);
    EXPECT_EQ(run.reported->Code, 999);
    EXPECT_EQ(run.storage->loads, 4);
    // Each failed attempt adds its own line, so the final message lists all four.
    EXPECT_EQ(Occurrences(run.reported->Message, "scripted/ leftCount : 1/scripted/1\n"), 4);
    EXPECT_EQ(run.reports, 1);
}

TEST(TableLoader, RetryAtTheLastPollThatSucceedsReportsSuccess) {
    test::StoreTestWorld store;
    ASSERT_TRUE(store.Start());
    // The fourth and last attempt succeeds. Its result must be looked at before the loader gives
    // up, or this run would end with code 999.
    LoaderRun run({1, 1, 1, 0});
    run.Load();
    store.world.Step(Seconds(4));
    ASSERT_TRUE(run.reported);
    EXPECT_EQ(run.storage->loads, 4);
    EXPECT_EQ(run.reported->Code, 0);
}

TEST(TableLoader, AwaitableFormRetriesAndLogsEachFailure) {
    test::StoreTestWorld store;
    ASSERT_TRUE(store.Start());
    struct Case {
        bool passCheck;
        int code;
        int failedLines;
    };
    // Without a check, code 1 fails four times, and the task ends with that code, not with the 999
    // of the callback form. With a check that accepts any result, the same code counts as success
    // at once: the code is 0 and no failure is logged.
    const Case cases[] = {{false, 1, 4}, {true, 0, 0}};
    for (const auto& c : cases) {
        // A new capture for each case keeps the four lines of the first out of the count for the
        // second.
        engine::LogCapture capture;
        auto storage = std::make_shared<ScriptedStorage>(std::deque<int>{1});
        auto loader = std::make_shared<TableLoader>();
        Core::TableLoadData::PassCheck check;
        // When no check is wanted the function stays empty, and the loader goes by the code alone.
        if (c.passCheck) check = [](const Result&) { return true; };
        loader->AddTable(std::make_shared<Table>("scripted"), storage, nullptr, check);
        auto task = loader->LoadAsync(3);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result().Code, c.code);
        EXPECT_EQ(capture.Count(engine::LogType::Log, "Task failed load table scripted"), c.failedLines);
    }
}

} // namespace Runtime_DB_Core_TableLoaderTest
