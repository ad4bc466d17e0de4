/*
 * Keeps the install's properties (user id, versions, install dates, session count) and gives
 * access to the system and query tables. Load and LoadAsync both go through init and MakeLoader,
 * and the system table's load result then drives setupSysTable, which tells a first install from a
 * version change or a plain new session. Properties live in the system table and are mirrored in
 * Prefs, which serves as the fallback when the table cannot be read. Setting a property changes
 * memory only; saveProperty writes both places.
 */
#include "Runtime/DB/Core/TableService.h"

#include "Runtime/DB/Core/DummyInspector.h"
#include "Runtime/DB/Core/QueryLanguage.h"
#include "Runtime/DB/Core/QueryModel.h"
#include "Runtime/DB/Core/TableBackup.h"
#include "Runtime/DB/Core/TableLoader.h"
#include "Runtime/DB/Core/TableModel.h"
#include "Runtime/DB/Delegate.h"
#include "Runtime/DB/FileStorage.h"
#include "Runtime/DB/FileStorageParameter.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/DB/TableContainer.h"
#include "Runtime/ServerTime/ServerTimeManager.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"

namespace KesDB::Core {

namespace {

using SystemTableType = Container::TableContainer<TableModel>;
using QueryTableType = Container::TableContainer<QueryModel>;

struct ServiceState {
    std::shared_ptr<QueryTableType> queryTable;
    std::unique_ptr<IInspector> inspector;
    // The version stored by an earlier run, read before the current one overwrites it; empty if
    // none was stored.
    std::string lastVersion;
    std::string currentVersion;
    // True only when the first-install set-up was saved during this run; on later runs of the same
    // install it stays false.
    bool isSetup = false;
    // True once a changed version has been saved during this run.
    bool isUpdate = false;
    Delegate<const Result&> onSetup;
    Delegate<const std::string&, const std::string&> onUpdate;
    std::string keyWord = TableService::DEFAULT_ENCRYPT_KEY_WORD;
};

// The state is built on first use, so a key word or a handler can be set before init has run.
ServiceState& State() {
    static ServiceState state;
    return state;
}

const std::shared_ptr<SystemTableType>& Table() {
    return TableServiceCore::SystemTable();
}

// Install dates are always written with Gregorian digits in local time.
std::string Now(const char* format) {
    return engine::Clock::Now().ToString(format);
}

// The install properties in the order the rollback restores them.
constexpr const std::string* RollbackTexts[] = {
    &TableService::PROP_FIELD_USER_ID,         &TableService::PROP_FIELD_VERSION,
    &TableService::PROP_FIELD_INSTALL_VERSION, &TableService::PROP_FIELD_INSTALL_DATEHOUR,
    &TableService::PROP_FIELD_IS_SETUP,        &TableService::PROP_FIELD_INSTALL_DATE_LOCAL,
};
// The install properties in the order the backup writes them.
constexpr const std::string* BackupTexts[] = {
    &TableService::PROP_FIELD_USER_ID,
    &TableService::PROP_FIELD_VERSION,
    &TableService::PROP_FIELD_INSTALL_VERSION,
    &TableService::PROP_FIELD_INSTALL_DATEHOUR,
    &TableService::PROP_FIELD_INSTALL_DATE_LOCAL,
    &TableService::PROP_FIELD_IS_SETUP,
};

} // namespace

// Call this before init: init registers the word as the key of both tables, and a later change
// does not replace those keys.
void TableService::SetEncryptKeyWord(const std::string& keyWord) {
    State().keyWord = keyWord;
}

const std::string& TableService::EncryptKeyWord() {
    return State().keyWord;
}

bool TableService::IsSetup() {
    return State().isSetup;
}

bool TableService::IsUpdate() {
    return State().isUpdate;
}

// Repeated calls return at once, until Reset clears the loaded flag. The tables made here are
// empty; their rows arrive with Load or LoadAsync.
void TableService::init() {
    auto& state = State();
    if (TableServiceCore::IsLoaded()) return;
    state.inspector = std::make_unique<DummyInspector>();
    TableServiceCore::SetLoaded(true);
    TableServiceCore::SetSystemTable(std::make_shared<SystemTableType>(TABLENAME));
    state.queryTable = std::make_shared<QueryTableType>(QUERY_TABLENAME);
    state.currentVersion = engine::Application::version().value_or("0");
    // Registered before anything can save either table, so no save is ever written in plain text.
    auto storage = Storage::FileStorage::GetInstance();
    // A key that was registered earlier for this table is kept.
    if (storage->GetEncryptKey(TABLENAME).empty()) storage->SetEncryptKey(TABLENAME, state.keyWord);
    if (storage->GetEncryptKey(QUERY_TABLENAME).empty()) storage->SetEncryptKey(QUERY_TABLENAME, state.keyWord);
}

// The system table is added first, so its result is handled first on either route when loads
// finish in order. The query table's check accepts every result, so a failed load of it neither
// causes a retry nor fails the whole load.
std::shared_ptr<TableLoader> TableService::MakeLoader() {
    auto loader = std::make_shared<TableLoader>();
    auto parameter = std::make_shared<Storage::FileStorageParameter>(State().keyWord, "");
    auto storage = Storage::FileStorage::GetInstance();
    loader->AddTable(Table(), storage, parameter, [](const Result& result) { return setupSysTable(result); });
    loader->AddTable(State().queryTable, storage, parameter, [](const Result&) { return true; });
    return loader;
}

void TableService::Load(Storage::ResultCallback callback) {
    init();
    // The loader is not stored anywhere here; the callbacks it hands to the loads and the timer
    // keep it alive until it has reported.
    MakeLoader()->Load(std::move(callback), LoadWaitCount);
}

engine::Task<Result> TableService::LoadAsync() {
    init();
    auto loader = MakeLoader();
    // LoadWaitCount means a number of retries here, but a number of one-second polls in Load.
    co_return co_await loader->LoadAsync(LoadWaitCount);
}

void TableService::checkToSyncFileAndPrefs() {
    if (hasProperty(PROP_FIELD_IS_SETUP) != engine::Prefs::HasKey(PROP_FIELD_IS_SETUP))
        engine::Debug::LogWarning("[TableService] Sync warning tableinfo.containskey(is_setup)");
}

// Serves as the system table's pass check and so runs once per load attempt. Its return value says
// whether the load counts as done, not whether the file was readable: a failed load is answered by
// taking the properties from Prefs and returning true, without the session count going up.
bool TableService::setupSysTable(const Result& result) {
    auto& state = State();
    checkToSyncFileAndPrefs();
    if (result.Code != 0) {
        RollbackProperties();
        return true;
    }
    // This must come before the version is overwritten below. With "1.0" stored and "1.1" running,
    // update handlers receive "1.0" and "1.1".
    if (hasProperty(PROP_FIELD_VERSION)) state.lastVersion = getStringProperty(PROP_FIELD_VERSION);
    // A missing id is created before the branches, so whichever save follows also stores it.
    if (!hasProperty(PROP_FIELD_USER_ID)) SetStringProperty(PROP_FIELD_USER_ID, engine::Random::NewGuid());
    if (hasProperty(PROP_FIELD_IS_SETUP)) {
        if (state.currentVersion != state.lastVersion) {
            SetStringProperty(PROP_FIELD_VERSION, state.currentVersion);
            increaseProperty(PROP_FIELD_SESSION_COUNT);
            saveProperty([](const Result& saved) {
                auto& s = State();
                // If the save fails, update handlers are not called and isUpdate stays false.
                if (saved.Code != 0) return;
                if (s.onUpdate) s.onUpdate(s.lastVersion, s.currentVersion);
                s.isUpdate = true;
            });
        } else {
            increaseProperty(PROP_FIELD_SESSION_COUNT);
            saveProperty({});
        }
        return true;
    }
    try {
        SetStringProperty(PROP_FIELD_VERSION, state.currentVersion);
        SetStringProperty(PROP_FIELD_INSTALL_VERSION, state.currentVersion);
        SetStringProperty(PROP_FIELD_INSTALL_DATEHOUR, Now("yyMMddHH"));
        SetStringProperty(PROP_FIELD_INSTALL_DATE_LOCAL, Now("yyMMdd"));
        SetIntProperty(PROP_FIELD_SESSION_COUNT, 1);
        // The flag is set last, so an exception in an earlier step leaves it unset and the next
        // attempt takes the first-install path again.
        SetStringProperty(PROP_FIELD_IS_SETUP, "true");
    } catch (const std::exception&) {
        if (state.onSetup) state.onSetup(Result(SetupFailedCode, "", 0, ""));
        // Returning false makes the polled route queue the table for another attempt.
        return false;
    }
    saveProperty([](const Result& saved) {
        auto& s = State();
        if (saved.Code == 0) s.isSetup = true;
        // Handlers are told about a failed save too, through its code, while isSetup is set only
        // on Code 0.
        if (s.onSetup) s.onSetup(saved);
    });
    return true;
}

// A handler that arrives after the set-up was saved is called at once and not kept; an earlier one
// waits in onSetup for setupSysTable.
void TableService::AddOnSetup(const SetupHandler& handler) {
    auto& state = State();
    if (TableServiceCore::IsLoaded() && state.isSetup) {
        handler(Result(0, "", 0, ""));
        return;
    }
    state.onSetup += Delegate<const Result&>(handler);
}

// Works like AddOnSetup: once the update has been saved, a late handler is called directly with
// both versions instead of being stored.
void TableService::AddOnUpdate(const UpdateHandler& handler) {
    auto& state = State();
    if (TableServiceCore::IsLoaded() && state.isUpdate && !state.isSetup) {
        handler(state.lastVersion, state.currentVersion);
        return;
    }
    state.onUpdate += Delegate<const std::string&, const std::string&>(handler);
}

// Looks only in the system table, so a key present just in Prefs counts as missing, although
// getStringProperty would still find its value there.
bool TableService::hasProperty(const std::string& key) {
    return Table() && Table()->Property().ContainsKey(key);
}

std::string TableService::getStringProperty(const std::string& key) {
    try {
        auto cell = Table()->Property().Get(key);
        // The exception is caught just below, which sends an empty or non-variable cell to the
        // Prefs fallback like any other read error.
        if (!cell || !cell->AsVariable()) throw NullReferenceException();
        return cell->AsVariable()->AsString();
    } catch (const std::exception&) {
        return engine::Prefs::GetString(key, "");
    }
}

int TableService::getIntProperty(const std::string& key) {
    try {
        auto cell = Table()->Property().Get(key);
        if (!cell || !cell->AsVariable()) throw NullReferenceException();
        return cell->AsVariable()->AsInt();
    } catch (const std::exception&) {
        return engine::Prefs::GetInt(key, 0);
    }
}

// A key found in neither place reads as 0, so its first increase stores 1.
void TableService::increaseProperty(const std::string& key) {
    SetIntProperty(key, getIntProperty(key) + 1);
}

// Prefs are saved whatever the table save reports; the callback hears only about the table and may
// be empty.
void TableService::saveProperty(Storage::ResultCallback callback) {
    Table()->Save(std::move(callback));
    engine::Prefs::Save();
}

void TableService::SetStringProperty(const std::string& key, const std::string& value) {
    // The table is written first, so if this throws, Prefs keep their old value.
    Table()->Property().Set(key, std::make_shared<Variable::StringVariable>(value));
    engine::Prefs::SetString(key, value);
}

void TableService::SetIntProperty(const std::string& key, int value) {
    Table()->Property().Set(key, std::make_shared<Variable::IntVariable>(value));
    engine::Prefs::SetInt(key, value);
}

void TableService::RollbackProperties() {
    // A session count in Prefs is the sign that properties were mirrored there; without it there
    // is nothing to restore and the table is left alone.
    if (!engine::Prefs::HasKey(PROP_FIELD_SESSION_COUNT)) return;
    try {
        SetIntProperty(PROP_FIELD_SESSION_COUNT, engine::Prefs::GetInt(PROP_FIELD_SESSION_COUNT, 0));
        for (const std::string* key : RollbackTexts)
            SetStringProperty(*key, engine::Prefs::GetString(*key, ""));
    } catch (const std::exception&) {
        engine::Debug::LogWarning("[TableService]RollbackProperties Error");
    }
    engine::Debug::Log("RollbackProperties");
}

// Copies in the opposite direction to RollbackProperties, from the table to Prefs, and leaves
// Prefs::Save to the caller.
void TableService::BackupProperties() {
    try {
        engine::Prefs::SetInt(PROP_FIELD_SESSION_COUNT, getIntProperty(PROP_FIELD_SESSION_COUNT));
        for (const std::string* key : BackupTexts)
            engine::Prefs::SetString(*key, getStringProperty(*key));
    } catch (const std::exception&) {
        engine::Debug::LogWarning("[TableService]BackupProperties Error");
    }
}

void TableService::Save() {
    TableServiceCore::Save();
}

// The service keeps ownership. The pointer is null before init and stops being valid after Reset.
IInspector* TableService::Inspector() {
    return State().inspector.get();
}

int TableService::SessionCount() {
    Init();
    return hasProperty(PROP_FIELD_SESSION_COUNT) ? getIntProperty(PROP_FIELD_SESSION_COUNT) : 0;
}

std::string TableService::UserId() {
    Init();
    return hasProperty(PROP_FIELD_USER_ID) ? getStringProperty(PROP_FIELD_USER_ID) : "0";
}

std::string TableService::InstallDateLocal() {
    Init();
    if (!Table()) return "";
    // A missing install date is filled in with today's and kept in memory, so merely asking can
    // create the property.
    return GetStringProperty(PROP_FIELD_INSTALL_DATE_LOCAL, Now("yyMMdd"));
}

int TableService::DaysSince(const std::string& text, const std::string& format) {
    engine::DateTime installed;
    bool parsed = engine::DateTime::TryParseExact(text, format, installed);
    // The calendar fixes are applied only after a first failed parse, and the same text is then
    // tried once more; -1 means that it could not be read either time.
    if (!parsed) {
        KesUtil::ServerTime::ServerTimeManager::InitArabicCalendarCrashFix();
        KesUtil::ServerTime::ServerTimeManager::InitThaiCalendarCrashFix();
        parsed = engine::DateTime::TryParseExact(text, format, installed);
    }
    if (!parsed) return -1;
    return (engine::Clock::Now() - installed).Days();
}

int TableService::DaysAfterInstall() {
    Init();
    if (!Table()) return -1;
    // The property is tested before InstallDateLocal is called, since that call would otherwise
    // create today's date and hide the hour stamp used as the second choice.
    if (hasProperty(PROP_FIELD_INSTALL_DATE_LOCAL)) return DaysSince(InstallDateLocal(), "yyMMdd");
    if (hasProperty(PROP_FIELD_INSTALL_DATEHOUR))
        return DaysSince(getStringProperty(PROP_FIELD_INSTALL_DATEHOUR), "yyMMddHH");
    return -1;
}

std::shared_ptr<TableModel> TableService::GetTableInfo(const std::string& tableName, bool createIfNotExsit) {
    return TableServiceCore::GetTableInfo(tableName, createIfNotExsit);
}

bool TableService::HasProperty(const std::string& key) {
    Init();
    return hasProperty(key);
}

std::shared_ptr<Variable::IVariable>
TableService::GetProperty(const std::string& key, const std::shared_ptr<Variable::IVariable>& defaultVariable) {
    Init();
    if (!hasProperty(key)) {
        if (!defaultVariable) return nullptr;
        // The default is stored as text, so an IntVariable passed as default comes back as a
        // StringVariable holding its string form. Without a default, a missing key gives null and
        // nothing is stored.
        SetStringProperty(key, defaultVariable->AsString());
        saveProperty({});
    }
    auto cell = Table()->Property().Get(key);
    if (cell && cell->AsVariable()) return std::dynamic_pointer_cast<Variable::IVariable>(cell);
    // This variable is a separate copy of the Prefs value; changing it does not change the
    // property.
    return std::make_shared<Variable::StringVariable>(engine::Prefs::GetString(key, ""));
}

// Unlike GetProperty, this stores a missing default without saving it, so it reaches the table's
// file only with a later save.
std::string TableService::GetStringProperty(const std::string& key, const std::string& defaultValue) {
    if (!hasProperty(key)) {
        SetStringProperty(key, defaultValue);
        return defaultValue;
    }
    return getStringProperty(key);
}

int TableService::GetIntProperty(const std::string& key, int defaultValue) {
    if (!hasProperty(key)) {
        SetIntProperty(key, defaultValue);
        return defaultValue;
    }
    return getIntProperty(key);
}

// Removes the key from the table in memory only. Prefs keep their value, and the file changes with
// the next save.
void TableService::RemoveProperty(const std::string& key) {
    Init();
    Table()->Property().Remove(key);
}

std::string TableService::Backup() {
    Init();
    return TableBackup::Backup();
}

// Works on the files alone, so it needs no loaded tables; tables already in memory keep their
// present rows.
void TableService::Restore(const std::string& backupData) {
    TableBackup::Restore(backupData);
}

std::string TableService::Query(const std::string& queryString) {
    Init();
    return QueryLanguage::Run(queryString);
}

// Finds the row by a linear search and adds a new one if there is none, so the result is not null.
// The query table must exist, so init has to come first, and saving a new row is left to the
// caller.
std::shared_ptr<QueryModel> TableService::GetQueryModel(const std::string& queryId) {
    auto& table = State().queryTable;
    for (const auto& row : *table)
        if (row->Id->AsString() == queryId) return row;
    auto row = std::make_shared<QueryModel>();
    row->Id->SetAsString(queryId);
    table->Add(row);
    return row;
}

std::shared_ptr<Container::TableContainer<TableModel>> TableService::SystemTable() {
    return Table();
}

std::shared_ptr<Container::TableContainer<QueryModel>> TableService::QueryTable() {
    return State().queryTable;
}

void TableService::Reset() {
    // The key word is copied out first because replacing the whole state would put the default
    // word back. Waiting handlers, the inspector and the query table are dropped, and clearing the
    // loaded flag lets init build everything again.
    std::string keyWord = State().keyWord;
    State() = ServiceState();
    State().keyWord = keyWord;
    TableServiceCore::SetSystemTable(nullptr);
    TableServiceCore::SetLoaded(false);
    TableServiceCore::SetRestored(false);
}

} // namespace KesDB::Core
