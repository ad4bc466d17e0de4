/*
 * Drives the table service through whole launches in a temporary store: callbacks are registered,
 * the service is started, and its counters, flags and properties are checked. The service is
 * reached through static members, so Relaunch on the store world marks the border between two
 * launches while the folder stays in place. The long test is one continuous story in which each
 * launch starts from the files and preferences that the one before it left, so its steps can't be
 * reordered. The shorter tests use a world of their own and cover property cells, table info rows
 * and the awaitable start.
 */
#include "Runtime/DB/Core/TableService.h"
#include "Runtime/DB/BoolVariable.h"
#include "Runtime/DB/Core/TableModel.h"
#include "Runtime/DB/StoreTestWorld.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/DB/SystemException.h"
#include "Runtime/DB/TableContainer.h"
#include "engine/core/Debug.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace Runtime_DB_Core_TableServiceTest {

using namespace KesDB;
using KesDB::Core::TableService;

namespace {

// The callbacks capture this, so an instance has to stay alive and at the same address for as long
// as the service may call it. A new instance for each launch keeps the events of one launch apart
// from the next.
struct Events {
    std::vector<int> setupCodes;
    std::vector<std::pair<std::string, std::string>> updates;

    void Subscribe() {
        TableService::AddOnSetup([this](const Result& result) { setupCodes.push_back(result.Code); });
        TableService::AddOnUpdate(
            [this](const std::string& last, const std::string& current) { updates.emplace_back(last, current); });
    }
};

// Binary mode keeps the bytes as stored, which matters for encrypted content. A file that can't be
// opened gives an empty string, not an error.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace

TEST(TableService, MembersThatCheckThrowBeforeTheStart) {
    test::StoreTestWorld store;
    // Nothing has called Start yet. IsLoaded answers false in that state, while reading the
    // session count or building a table container throws.
    EXPECT_FALSE(TableService::IsLoaded());
    EXPECT_THROW(TableService::SessionCount(), SystemException);
    EXPECT_THROW(Container::TableContainer<Core::TableModel>("early"), SystemException);
}

TEST(TableService, LaunchesOverOneFolder) {
    test::StoreTestWorld store;
    engine::Application::SetVersion("1.0.1");

    // Fresh install.
    Events first;
    first.Subscribe();
    auto started = store.Start();
    // The result is dereferenced on the next line, so the test has to stop here when Start gives
    // nothing back.
    ASSERT_TRUE(started);
    EXPECT_EQ(started->Code, 0);
    EXPECT_TRUE(TableService::IsSetup());
    EXPECT_FALSE(TableService::IsUpdate());
    EXPECT_EQ(TableService::SessionCount(), 1);
    EXPECT_EQ(engine::Prefs::GetInt("initCount"), 1);
    EXPECT_EQ(TableService::DaysAfterInstall(), 0);
    std::string userId = TableService::UserId();
    // Only the length of the id is checked; its value is kept to compare with the later launches.
    EXPECT_EQ(userId.size(), 36u);
    EXPECT_EQ(first.setupCodes, std::vector<int>{0});
    EXPECT_TRUE(first.updates.empty());
    int late = 0;
    // Setup has already happened by now, so the new handler is called at once, inside AddOnSetup,
    // and late goes from 0 to 1.
    TableService::AddOnSetup([&late](const Result&) { ++late; });
    EXPECT_EQ(late, 1);
    // The system file is encrypted with the service's key word.
    std::string file = ReadText(store.File("KESSYSTEM"));
    ASSERT_FALSE(file.empty());
    // The plain text form of a table opens with a brace, so a different first byte shows that the
    // content was not written as readable text.
    EXPECT_NE(file.front(), '{');
    // The preference named after the system file holds the full path of that file.
    EXPECT_EQ(engine::Prefs::GetString("KESSYSTEM"), store.File("KESSYSTEM").string());

    // Second launch, same version.
    store.Relaunch();
    Events second;
    second.Subscribe();
    // An existing file with an unchanged version is neither a setup nor an update: the count goes
    // from 1 to 2, the user id stays and no callback runs.
    ASSERT_EQ(store.Start()->Code, 0);
    EXPECT_EQ(TableService::SessionCount(), 2);
    EXPECT_EQ(TableService::UserId(), userId);
    EXPECT_FALSE(TableService::IsSetup());
    EXPECT_FALSE(TableService::IsUpdate());
    EXPECT_TRUE(second.setupCodes.empty());
    EXPECT_TRUE(second.updates.empty());

    // Version update.
    store.Relaunch();
    // The new version has to be in place before Start, because the start compares it with the
    // stored one. The callback then receives the old and the new version, "version" moves on to
    // 1.0.2 and "installVersion" keeps 1.0.1.
    engine::Application::SetVersion("1.0.2");
    Events third;
    third.Subscribe();
    ASSERT_EQ(store.Start()->Code, 0);
    EXPECT_EQ(third.updates, (std::vector<std::pair<std::string, std::string>>{{"1.0.1", "1.0.2"}}));
    EXPECT_TRUE(TableService::IsUpdate());
    EXPECT_EQ(TableService::SessionCount(), 3);
    EXPECT_EQ(TableService::GetStringProperty("installVersion", ""), "1.0.1");
    EXPECT_EQ(TableService::GetStringProperty("version", ""), "1.0.2");

    // A garbled system file: the properties come back from the preference mirror, uncounted.
    store.Relaunch();
    {
        // The inner scope closes the stream, so the garbled text is on disk before Start reads it.
        std::ofstream out(store.File("KESSYSTEM"), std::ios::binary | std::ios::trunc);
        out << "garbled text that is no table";
    }
    // The capture has to exist before Start in order to see the rollback message.
    engine::LogCapture capture;
    Events fourth;
    fourth.Subscribe();
    ASSERT_EQ(store.Start()->Code, 0);
    EXPECT_TRUE(capture.Contains("RollbackProperties"));
    // The third launch left 3, and a counted launch would show 4 here. The restored user id
    // matches too, and neither setup nor update is reported.
    EXPECT_EQ(TableService::SessionCount(), 3);
    EXPECT_EQ(TableService::UserId(), userId);
    EXPECT_TRUE(fourth.setupCodes.empty());
    EXPECT_TRUE(fourth.updates.empty());

    // A deleted system file: a first install again, with the sync warning.
    store.Relaunch();
    // Just the file goes; the preferences of the earlier launches are not touched here. The start
    // then behaves as a setup, with the count back at 1 and a new user id.
    std::filesystem::remove(store.File("KESSYSTEM"));
    engine::LogCapture warnings;
    Events fifth;
    fifth.Subscribe();
    ASSERT_EQ(store.Start()->Code, 0);
    EXPECT_TRUE(warnings.Contains("[TableService] Sync warning tableinfo.containskey(is_setup)"));
    EXPECT_EQ(TableService::SessionCount(), 1);
    EXPECT_NE(TableService::UserId(), userId);
    EXPECT_EQ(fifth.setupCodes, std::vector<int>{0});
}

TEST(TableService, NoVersionIsZero) {
    test::StoreTestWorld store;
    // nullopt stands for an application that reports no version; the stored property is then the
    // text "0", not an empty one.
    engine::Application::SetVersion(std::nullopt);
    ASSERT_EQ(store.Start()->Code, 0);
    EXPECT_EQ(TableService::GetStringProperty("version", ""), "0");
}

TEST(TableService, GetPropertyCreatesATextCellOnce) {
    test::StoreTestWorld store;
    ASSERT_EQ(store.Start()->Code, 0);
    auto defaultValue = std::make_shared<Variable::StringVariable>("19990101010001");
    // The first request creates the cell from the default and also writes its text to the
    // preferences. The second request returns the same cell, and an unknown key with a null
    // default creates nothing and gives null.
    auto cell = TableService::GetProperty("atDate", defaultValue);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->AsString(), "19990101010001");
    EXPECT_EQ(engine::Prefs::GetString("atDate"), "19990101010001");
    EXPECT_EQ(TableService::GetProperty("atDate", defaultValue), cell);
    EXPECT_EQ(TableService::GetProperty("missing", nullptr), nullptr);

    // The cell can be read as text and as a boolean, and a write through SetAsBool shows up in the
    // text as "true".
    auto flag = TableService::GetProperty("isGDPRArea", std::make_shared<Variable::BoolVariable>(false));
    EXPECT_EQ(flag->AsString(), "false");
    EXPECT_FALSE(flag->AsBool());
    flag->SetAsBool(true);
    EXPECT_EQ(flag->AsString(), "true");
}

TEST(TableService, GetTableInfoCreatesOnlyWhenAsked) {
    test::StoreTestWorld store;
    ASSERT_EQ(store.Start()->Code, 0);
    // Asking without the create flag must not leave a row behind. The next call can therefore
    // still report a first setup with a save count of 0, and asking again returns that same row.
    EXPECT_EQ(TableService::GetTableInfo("fresh", false), nullptr);
    auto row = TableService::GetTableInfo("fresh", true);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->IsFirstSetup);
    EXPECT_EQ(row->SaveCount->AsInt(), 0);
    EXPECT_EQ(TableService::GetTableInfo("fresh", true), row);
}

TEST(TableService, AwaitableStartCountsLaunchesToo) {
    test::StoreTestWorld store;
    // Pass 1 is a fresh install and pass 2 runs over the folder it left, so the session count
    // follows the loop variable while setup is reported in pass 1 alone.
    for (int launch = 1; launch <= 2; ++launch) {
        Events events;
        events.Subscribe();
        auto task = TableService::LoadAsync();
        // The file is read on a worker; frames go on until its continuation has run on this thread.
        bool done = store.world.StepUntil(
            [&task] {
                // Yielding between frames gives the worker a chance to run while this thread
                // polls.
                std::this_thread::yield();
                return task.IsCompleted();
            },
            100000);
        // Stopping here on a timeout means that Result is read from a completed task only.
        ASSERT_TRUE(done);
        EXPECT_EQ(task.Result().Code, 0);
        EXPECT_EQ(TableService::SessionCount(), launch);
        EXPECT_EQ(events.setupCodes.size(), launch == 1 ? 1u : 0u);
        store.Relaunch();
    }
}

} // namespace Runtime_DB_Core_TableServiceTest
