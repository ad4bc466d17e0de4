#pragma once

#include "Runtime/DB/Callback.h"
#include "Runtime/DB/IStorageSuppoter.h"
#include "Runtime/DB/Result.h"
#include "Runtime/DB/TableServiceCore.h"
#include "engine/tasks/Task.h"

#include <memory>
#include <string>

namespace KesDB::Variable {
class IVariable;
} // namespace KesDB::Variable

namespace KesDB::Container {
template <class T> class TableContainer;
} // namespace KesDB::Container

namespace KesDB::Core {

class IInspector;
class QueryModel;
class TableModel;

// The root of the data store, started once per process before any table exists: it loads the
// system table "KESSYSTEM" (one row per table file, the per-install properties) and the query table
// "qa", counts the launch, records the install, mirrors the install properties into the preference
// store and raises OnSetup or OnUpdate.
class TableService {
public:
    static inline const std::string& TABLENAME = TableServiceCore::TABLENAME;
    static inline const std::string QUERY_TABLENAME = "qa";
    static inline const std::string DEFAULT_ENCRYPT_KEY_WORD = "brackwound";
    static constexpr int LoadWaitCount = 3;
    static constexpr int SetupFailedCode = 5;

    static inline const std::string PROP_FIELD_SESSION_COUNT = "initCount";
    static inline const std::string PROP_FIELD_USER_ID = "userId";
    static inline const std::string PROP_FIELD_VERSION = "version";
    static inline const std::string PROP_FIELD_INSTALL_VERSION = "installVersion";
    static inline const std::string PROP_FIELD_INSTALL_DATEHOUR = "installDateHour";
    static inline const std::string PROP_FIELD_INSTALL_DATE_LOCAL = "installDateLocal";
    static inline const std::string PROP_FIELD_IS_SETUP = "isSetup";

    using SetupHandler = Callback<const Result&>;
    using UpdateHandler = Callback<const std::string&, const std::string&>;

    // The key word of the two framework tables; a setting so an app can choose its own.
    static void SetEncryptKeyWord(const std::string& keyWord);
    static const std::string& EncryptKeyWord();

    // Starts the service and loads both tables by callback (Code 0 or 999).
    static void Load(Storage::ResultCallback callback);
    // Starts the service and loads both tables awaited (Code 0 or 1).
    static engine::Task<Result> LoadAsync();
    // Raises SystemException "TableService Not Load" when the service was never started.
    static void Init() { TableServiceCore::Init(); }
    static bool IsLoaded() { return TableServiceCore::IsLoaded(); }
    static bool IsSetup();
    static bool IsUpdate();

    // Handlers added before the start are called during it; see each for the late case.
    static void AddOnSetup(const SetupHandler& handler);
    static void RemoveOnSetup(const SetupHandler&) {}
    static void AddOnUpdate(const UpdateHandler& handler);
    static void RemoveOnUpdate(const UpdateHandler&) {}

    static int SessionCount();
    static std::string UserId();
    static std::string InstallDateLocal();
    static int DaysAfterInstall();

    // A new cell under the key and the same value in the preference store; nothing is saved.
    static void SetStringProperty(const std::string& key, const std::string& value);
    static void SetIntProperty(const std::string& key, int value);
    // Copies the install properties back from the preference store.
    static void RollbackProperties();
    // Copies the install properties into the preference store.
    static void BackupProperties();
    static void Save();
    static IInspector* Inspector();

    static std::shared_ptr<TableModel> GetTableInfo(const std::string& tableName, bool createIfNotExsit);
    static bool HasProperty(const std::string& key);
    static std::shared_ptr<Variable::IVariable>
    GetProperty(const std::string& key, const std::shared_ptr<Variable::IVariable>& defaultVariable);
    static std::string GetStringProperty(const std::string& key, const std::string& defaultValue);
    static int GetIntProperty(const std::string& key, int defaultValue);
    static void RemoveProperty(const std::string& key);

    // Every file table's raw file text in one Base64 text, and its way back into the files.
    static std::string Backup();
    static void Restore(const std::string& backupData);

    // Runs a maintenance query; returns its set-up message.
    static std::string Query(const std::string& queryString);
    static std::shared_ptr<QueryModel> GetQueryModel(const std::string& queryId);

    static std::shared_ptr<Container::TableContainer<TableModel>> SystemTable();
    static std::shared_ptr<Container::TableContainer<QueryModel>> QueryTable();

    // Forgets everything the service holds, as a new process sees it (tests use it between launches).
    static void Reset();

private:
    static void init();
    static std::shared_ptr<class TableLoader> MakeLoader();
    static bool setupSysTable(const Result& result);
    static void checkToSyncFileAndPrefs();
    static bool hasProperty(const std::string& key);
    static std::string getStringProperty(const std::string& key);
    static int getIntProperty(const std::string& key);
    static void increaseProperty(const std::string& key);
    static void saveProperty(Storage::ResultCallback callback);
    static int DaysSince(const std::string& text, const std::string& format);
};

} // namespace KesDB::Core
