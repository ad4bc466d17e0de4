#pragma once

#include "Runtime/DB/Core/TableService.h"
#include "Runtime/DB/Result.h"
#include "support/TestWorld.h"

#include <filesystem>
#include <optional>
#include <string>

namespace KesDB::test {

// A test world (temporary persistent folder, in-memory preferences) with the table service reset
// before and after: a launch of the app over one folder and one preference store.
class StoreTestWorld {
public:
    StoreTestWorld() { Core::TableService::Reset(); }
    ~StoreTestWorld() { Core::TableService::Reset(); }

    // Starts the service by callback; the file storage reports at once when every table loads.
    std::optional<Result> Start() {
        std::optional<Result> reported;
        Core::TableService::Load([&reported](const Result& result) { reported = result; });
        return reported;
    }
    // The process ends; the files and the preference store stay.
    void Relaunch() { Core::TableService::Reset(); }

    std::filesystem::path File(const std::string& tableName) const {
        return world.persistentPath() / ("kdb_" + tableName);
    }

    engine::test::TestWorld world;
};

} // namespace KesDB::test
