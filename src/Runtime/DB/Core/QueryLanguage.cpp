/*
 * Runs a maintenance script whose statements are separated by ";". The first must be a setup
 * statement: it checks who may run the query, until when and how often, and records the run before
 * any update starts. Later statements are dispatched by their first word. An update is parsed into
 * assignment and condition clauses, which are then applied to the table row by row. Refusals and
 * malformed text leave as exceptions, and changes made before one are not rolled back.
 */
#include "Runtime/DB/Core/QueryLanguage.h"

#include "Runtime/DB/Core/QueryException.h"
#include "Runtime/DB/Core/QueryModel.h"
#include "Runtime/DB/Core/TableModel.h"
#include "Runtime/DB/Core/TableService.h"
#include "Runtime/DB/Exceptions.h"
#include "Runtime/DB/IQueryTable.h"
#include "Runtime/DB/IRecordContainer.h"
#include "Runtime/DB/JsonConvertor.h"
#include "Runtime/DB/TableContainer.h"
#include "engine/core/Clock.h"
#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"

#include <algorithm>
#include <array>
#include <cctype>
// GCC 12 reports a maybe-uninitialized member inside libstdc++'s regex compiler under the
// sanitizers; the header is correct, so that report is off for it alone (clang has no such report).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#else
#include <regex>
#endif

namespace KesDB::Core {

namespace {

std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string Lower(std::string text) {
    // Taking unsigned char matters because tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Cuts at every occurrence of any of the separators; empty pieces kept unless asked otherwise.
std::vector<std::string> Split(const std::string& text, const std::vector<std::string>& separators, bool dropEmpty) {
    std::vector<std::string> pieces;
    size_t start = 0;
    size_t at = 0;
    while (at < text.size()) {
        // Separators are tried in list order at each position. None may be empty, since an empty
        // one would match without moving at.
        auto hit = std::find_if(separators.begin(), separators.end(),
                                [&](const std::string& s) { return text.compare(at, s.size(), s) == 0; });
        if (hit == separators.end()) {
            ++at;
            continue;
        }
        pieces.push_back(text.substr(start, at - start));
        at += hit->size();
        start = at;
    }
    // The rest is added even when empty, so without dropEmpty there is at least one piece. Run
    // relies on that when it takes statements.front().
    pieces.push_back(text.substr(start));
    if (dropEmpty) std::erase_if(pieces, [](const std::string& piece) { return piece.empty(); });
    return pieces;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

int ParseInt(const std::string& text) {
    int value = 0;
    if (!engine::TryParseInt(text, value, engine::Culture::Invariant()))
        throw FormatException("Input string was not in a correct format.");
    return value;
}

// Each piece's first two parts; a piece with nothing after its operator is malformed.
QueryLanguage::Clause MakeClause(const std::string& op, const std::vector<std::string>& parts) {
    // For "hp=" the callers' split drops the empty piece and leaves only "hp", which is refused
    // here.
    if (parts.size() < 2) throw std::invalid_argument("query clause without a value");
    return {op, Trim(parts[0]), Trim(parts[1])};
}

// The compound operators must come before "=", which they all contain. Otherwise "hp+=5" would be
// cut at "=" into "hp+" and "5".
constexpr std::array<const char*, 4> AssignOperators = {"+=", "-=", "*=", "="};

} // namespace

std::string QueryLanguage::Run(const std::string& queryString) {
    auto statements = Split(queryString, {";"}, false);
    std::string message = setupQuery(statements.front());
    for (size_t index = 1; index < statements.size(); ++index) {
        const std::string& statement = statements[index];
        if (statement.empty()) continue;
        // Without a space find returns npos, and substr then takes the whole statement as the
        // type.
        doQuery(Lower(statement.substr(0, statement.find(' '))), statement);
    }
    return message;
}

std::string QueryLanguage::setupQuery(const std::string& statement) {
    static const std::regex pattern(R"(\bsetup\s+([\S\s]+))", std::regex::icase);
    std::smatch match;
    if (!std::regex_search(statement, match, pattern))
        throw QueryException(QueryExceptionType::SetupParse, "It is not setup query");
    std::string queryId;
    std::string message;
    int repeat = 0;
    // Items are handled in the order written, so the first failing check decides which exception
    // is raised. Unknown keys are skipped. A comma starts a new item, so a message cannot contain
    // one.
    for (const auto& item : Split(match[1].str(), {","}, false)) {
        auto parts = Split(item, {"="}, false);
        if (parts.size() < 2) throw std::invalid_argument("setup item without a value");
        std::string key = Lower(Trim(parts[0]));
        std::string value = Trim(parts[1]);
        if (key == "queryid") {
            queryId = value;
        } else if (key == "targetuser") {
            checkTargetUser(value);
        } else if (key == "expired") {
            checkExpired(value);
        } else if (key == "repeat") {
            repeat = ParseInt(value);
        } else if (key == "message") {
            message = value;
        }
    }
    if (queryId.empty()) throw QueryException(QueryExceptionType::NotFoundQueryId, "Not found query id");
    auto row = TableService::GetQueryModel(queryId);
    // repeat counts the runs allowed after the first. With the default 0, an ExecCount of 0 passes
    // and 1 is refused; repeat=2 allows three runs.
    if (repeat < row->ExecCount->AsInt()) throw QueryException(QueryExceptionType::CanNotRepeat, "No Repeat");
    // The run is counted and saved only after the checks pass, so a refused query uses up nothing.
    // It comes before the updates, so a query that fails in one of them still counts as run.
    row->ExecCount->SetAsInt(row->ExecCount->AsInt() + 1);
    TableService::QueryTable()->Save();
    return message;
}

void QueryLanguage::checkTargetUser(const std::string& targetId) {
    if (targetId != TableService::UserId())
        throw QueryException(QueryExceptionType::NotTargetUser, "Your not targetUser");
}

void QueryLanguage::checkExpired(const std::string& expiredDate) {
    // Year, month, day and hour in this order compare as numbers in time order, and the largest,
    // 99123123, fits an int. An expiry ending in 14 refuses the query from 14:00 that day.
    int now = ParseInt(engine::Clock::Now().ToString("yyMMddHH"));
    if (now >= ParseInt(expiredDate)) throw QueryException(QueryExceptionType::Expired, "It is expired query");
}

void QueryLanguage::doQuery(const std::string& type, const std::string& query) {
    // Insert and delete are accepted and do nothing; other types are ignored.
    if (type == "update") queryUpdate(query);
}

std::vector<QueryLanguage::Clause> QueryLanguage::parseUpdateQuery(const std::string& text) {
    // A text without a comma is kept as one item even when empty, so empty assignments reach the
    // operator check and raise UpdateParse. "hp+=5,mp=0" gives the clauses hp += 5 and mp = 0.
    std::vector<std::string> items = Contains(text, ",") ? Split(text, {","}, true) : std::vector<std::string>{text};
    std::vector<Clause> clauses;
    for (const auto& item : items) {
        auto op = std::find_if(AssignOperators.begin(), AssignOperators.end(),
                               [&](const char* candidate) { return Contains(item, candidate); });
        if (op == AssignOperators.end())
            throw QueryException(QueryExceptionType::UpdateParse, "Not found = or += or -= or *= in where query");
        clauses.push_back(MakeClause(*op, Split(item, {*op}, true)));
    }
    return clauses;
}

std::vector<QueryLanguage::Clause> QueryLanguage::parseWhereQuery(const std::string& text) {
    std::vector<std::string> parts = Contains(text, "and") || Contains(text, "AND") ? Split(text, {"and", "AND"}, true)
                                                                                    : std::vector<std::string>{text};
    std::vector<Clause> clauses;
    for (const auto& part : parts) {
        // "!=" is looked for first because it contains "=". "id=3 and name!=bob" gives two
        // clauses, and a row must meet both.
        std::string op = Contains(part, "!=") ? "!=" : Contains(part, "=") ? "=" : "";
        if (op.empty()) throw QueryException(QueryExceptionType::WhereParse, "Not found == or != in where query");
        clauses.push_back(MakeClause(op, Split(part, {op}, true)));
    }
    return clauses;
}

void QueryLanguage::queryUpdate(const std::string& query) {
    // The closing \b makes the last group end at a word character, so spaces or punctuation after
    // the final value are dropped.
    static const std::regex pattern(R"(\bupdate\s+(\w+)\s+set\s([\S\s]+)where\s+([\S\s]+)\b)", std::regex::icase);
    std::smatch match;
    std::string tableName;
    std::string assignments;
    std::string conditionText;
    // When the pattern does not match, the three texts stay empty and parseUpdateQuery raises
    // UpdateParse.
    if (std::regex_search(query, match, pattern)) {
        tableName = match[1].str();
        assignments = match[2].str();
        conditionText = match[3].str();
    }
    // Both clause lists are parsed before the table is looked up, so a malformed clause changes no
    // row.
    auto values = parseUpdateQuery(assignments);
    auto conditions = parseWhereQuery(conditionText);
    auto info = TableService::GetTableInfo(tableName, false);
    if (!info) throw QueryException(QueryExceptionType::NotFoundTable, "not found table " + tableName);
    // The table and the record at hand are held for the run: a subscriber of a changed cell may drop
    // the table or reload it, which drops its records.
    const std::shared_ptr<Container::IQueryTable> table = info->Table.lock();
    if (!table) throw SystemException("table " + tableName + " is not loaded in this run");
    // Count is asked again on each pass, because subscribers run by an update may change the
    // table.
    for (int index = 0; index < table->Count(); ++index) {
        const std::shared_ptr<Container::IRecordContainer> row = table->RecordAt(index);
        bool matches = std::all_of(conditions.begin(), conditions.end(), [&](const Clause& condition) {
            auto cell = row->Get(condition.column);
            if (!cell || !cell->AsVariable()) throw NullReferenceException();
            // The comparison is between texts, with the condition value exactly as written: a true
            // boolean cell matches "true", not "1". An unknown column raises only when its
            // condition is reached, since all_of stops at the first mismatch.
            bool equal = cell->AsVariable()->AsString() == condition.value;
            return condition.op == "=" ? equal : !equal;
        });
        if (matches) applyUpdateValue(*row, values);
    }
    // Saved once after the last row, also when none matched. An exception in the loop skips the
    // save and leaves the changes made so far in memory.
    table->Save();
}

void QueryLanguage::applyUpdateValue(Container::IRecordContainer& row, const std::vector<Clause>& values) {
    // Clauses apply in the order written and each reads the result of the one before:
    // "hp=10,hp*=2" leaves 20.
    for (const auto& clause : values) {
        // Unlike a condition value, an assigned value is parsed as JSON first, so the column
        // receives the parsed value's text or number.
        auto value = KesUtil::Json::JsonConvertor::GetInstance().BuildVariable(clause.value);
        auto cell = row.Get(clause.column);
        if (!cell || !cell->AsVariable() || !value || !value->AsVariable()) throw NullReferenceException();
        Variable::IVariable& column = *cell->AsVariable();
        // The number is read only for arithmetic, so a value whose AsFloat raises can still be
        // assigned with "=".
        float operand = clause.op == "=" ? 0.0f : value->AsVariable()->AsFloat();
        if (clause.op == "=") {
            column.SetAsString(value->AsVariable()->AsString());
        } else if (clause.op == "+=") {
            column.SetAsFloat(column.AsFloat() + operand);
        } else if (clause.op == "-=") {
            column.SetAsFloat(column.AsFloat() - operand);
        } else {
            column.SetAsFloat(column.AsFloat() * operand);
        }
    }
}

} // namespace KesDB::Core
