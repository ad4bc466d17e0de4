#pragma once

#include <string>

namespace KesDB::Core {

// Backup and restore of every file table: one Base64 text of a record mapping each table name to
// its raw file text (encrypted files stay encrypted). A restore writes the files back and holds
// every later table save of this run, so the restart finds exactly what was restored.
class TableBackup {
public:
    static std::string Backup();
    // Raises on a text that is not Base64 before any file is written; names other than letters,
    // digits, '_', '.' and '-' (or holding "..") are refused and logged.
    static void Restore(const std::string& backupData);

    static bool IsSafeTableName(const std::string& name);
    static std::string textToBase64(const std::string& data);
    static std::string base64ToText(const std::string& data);
};

} // namespace KesDB::Core
