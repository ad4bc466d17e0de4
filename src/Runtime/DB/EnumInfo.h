#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace KesDB::Variable {

// The run-time names of an enumeration's members, written once per enumeration as a table; every
// enum variable formats and parses through it.
class EnumInfo {
public:
    struct Member {
        std::string_view name;
        int value;
    };

    EnumInfo(std::vector<Member> members, bool isFlags = false);

    // The member's name; for a flags enumeration the names of the combined members joined by ", ";
    // the number in decimal when no member (combination) gives the value.
    std::string Format(int value) const;
    // Member names (letter case must match) or decimal numbers, several joined by commas and OR-ed,
    // white space around each part. False for any other text, the empty text included.
    bool TryParse(std::string_view text, int& value) const;

private:
    std::vector<Member> members;
    bool isFlags;
};

// Specialised once per enumeration used in an enum variable:
//   template <> struct KesDB::Variable::EnumNames<Mode> {
//       static const EnumInfo& Info() { static const EnumInfo info({{"Open", 0}, {"Closed", 1}}); return info; }
//   };
template <class T> struct EnumNames;

} // namespace KesDB::Variable
