#pragma once

#include "gameserver/SqlStatement.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;

namespace gameserver {

// One connection to the database file, used by one thread at a time. The file is kept in WAL
// mode (readers never wait for the writer) with normal syncing: a commit is safe from a crash of
// the server, and a power cut loses at most the last commits, never the file. A writer that finds
// the database locked waits up to the busy timeout.
class SqlConnection {
public:
    static constexpr int BusyTimeoutMs = 5000;

    // Scratch is for building a new file that no one else opens yet: no journal and no syncing,
    // so a crash leaves a broken file that its maker must discard.
    enum class Mode { Shared, Scratch };

    explicit SqlConnection(const std::filesystem::path& file, Mode mode = Mode::Shared);
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    // The statement of this SQL text, prepared once per connection; handed out reset.
    SqlStatement& Prepare(std::string_view sql);
    // Runs statements without parameters (schema, transaction control).
    void Execute(std::string_view sql);
    // Resets every cached statement, so none holds a read open past its transaction.
    void ResetAll();

private:
    sqlite3* db = nullptr;
    std::unordered_map<std::string, std::unique_ptr<SqlStatement>> statements;
};

} // namespace gameserver
