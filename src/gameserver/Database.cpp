#include "gameserver/Database.h"

#include "gameserver/Schema.h"

namespace gameserver {

Database::Lease::~Lease() {
    if (connection) owner->Return(std::move(connection));
}

Database::Database(std::filesystem::path file, int maxConnections)
    : file(std::move(file)), maxConnections(maxConnections) {
    auto first = std::make_unique<SqlConnection>(this->file);
    Schema::Create(*first);
    idle.push_back(std::move(first));
    opened = 1;
}

Database::Lease Database::Acquire() {
    std::unique_lock lock(mutex);
    returned.wait(lock, [this] { return !idle.empty() || opened < maxConnections; });
    if (!idle.empty()) {
        std::unique_ptr<SqlConnection> connection = std::move(idle.back());
        idle.pop_back();
        return Lease(*this, std::move(connection));
    }
    ++opened;
    lock.unlock();
    try {
        return Lease(*this, std::make_unique<SqlConnection>(file));
    } catch (...) {
        std::lock_guard relock(mutex);
        --opened;
        returned.notify_one();
        throw;
    }
}

void Database::Return(std::unique_ptr<SqlConnection> connection) {
    {
        std::lock_guard lock(mutex);
        idle.push_back(std::move(connection));
    }
    returned.notify_one();
}

} // namespace gameserver
