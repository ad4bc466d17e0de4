#pragma once

#include "gameserver/SqlConnection.h"

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace gameserver {

// The database file and a pool of connections to it, shared by the server's threads: each request
// borrows one connection for its transaction. The schema is created (if missing) on opening.
class Database {
public:
    class Lease {
    public:
        Lease(Database& owner, std::unique_ptr<SqlConnection> connection)
            : owner(&owner), connection(std::move(connection)) {}
        Lease(Lease&&) = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        SqlConnection& operator*() const { return *connection; }
        SqlConnection* operator->() const { return connection.get(); }

    private:
        Database* owner;
        std::unique_ptr<SqlConnection> connection;
    };

    // Throws SqlError when the file cannot be opened or the schema not created.
    explicit Database(std::filesystem::path file, int maxConnections = 16);

    // Waits while every connection is lent out.
    Lease Acquire();

private:
    void Return(std::unique_ptr<SqlConnection> connection);

    const std::filesystem::path file;
    const int maxConnections;
    std::mutex mutex;
    std::condition_variable returned;
    std::vector<std::unique_ptr<SqlConnection>> idle;
    int opened = 0;
};

} // namespace gameserver
