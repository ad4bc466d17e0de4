#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace gameserver {

// The file of a new database, as Schema::Build makes it (the schema of this version, its first
// rows, WAL mode), kept in the program so that a first start writes it out instead of running the
// schema through SQLite. tools/empty_database writes EmptyDatabase.cpp from Schema::Build; a test
// compares the two, so a change of the schema that is not written out again fails it.
class EmptyDatabase {
public:
    // A run of bytes that are not all zero, at its offset in the file; the rest of the file is zeros.
    struct Run {
        std::uint32_t offset;
        std::string_view bytes;
    };

    static const std::uint32_t Size;
    static const Run Runs[];
    static const std::size_t RunCount;
};

} // namespace gameserver
