#pragma once

#include "gameserver/SqlConnection.h"

namespace gameserver {

// One transaction: every change of one request is kept together. A writing transaction takes the
// write lock when it begins, so two writers never deadlock over upgrading a read; a reading one
// sees one consistent snapshot. Without Commit the destructor rolls everything back.
class SqlTransaction {
public:
    enum class Mode { Read, Write };

    SqlTransaction(SqlConnection& connection, Mode mode);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    void Commit();

private:
    SqlConnection& connection;
    bool open = true;
};

} // namespace gameserver
