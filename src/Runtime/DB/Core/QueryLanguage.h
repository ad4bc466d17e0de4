#pragma once

#include <string>
#include <vector>

namespace KesDB::Container {
class IRecordContainer;
} // namespace KesDB::Container

namespace KesDB::Core {

// The maintenance query language: a "setup" statement (query id, target install, expiry, allowed
// repeats, message), then "update <table> set <assignments> where <conditions>" statements, each
// after a ";". Every refusal raises a QueryException and stops the run; earlier updates stay saved.
class QueryLanguage {
public:
    struct Clause {
        std::string op;
        std::string column;
        std::string value;
    };

    // Runs the text and returns the set-up's message.
    static std::string Run(const std::string& queryString);

    static std::vector<Clause> parseUpdateQuery(const std::string& text);
    static std::vector<Clause> parseWhereQuery(const std::string& text);

private:
    static std::string setupQuery(const std::string& statement);
    static void doQuery(const std::string& type, const std::string& query);
    static void queryUpdate(const std::string& query);
    static void checkTargetUser(const std::string& targetId);
    static void checkExpired(const std::string& expiredDate);
    static void applyUpdateValue(Container::IRecordContainer& row, const std::vector<Clause>& values);
};

} // namespace KesDB::Core
