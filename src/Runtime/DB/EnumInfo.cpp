/*
 * Translates between an enumeration's integer values and their text through one member table.
 * Formatting looks for an exact member first, then for a combination of flags, and falls back to
 * the decimal number. Parsing accepts each of those forms, so formatted text reads back to the
 * same value as long as the names contain no commas or outer white space and do not start like a
 * number.
 */
#include "Runtime/DB/EnumInfo.h"

#include "engine/core/Culture.h"

#include <algorithm>

namespace KesDB::Variable {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && engine::IsNumberWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && engine::IsNumberWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

EnumInfo::EnumInfo(std::vector<Member> list, bool flags) : members(std::move(list)), isFlags(flags) {}

// With A=1, B=2, C=4 in a flags enumeration, 5 takes C, skips B and takes A, giving "A, C"; 9
// leaves bit 8 uncovered and gives "9".
std::string EnumInfo::Format(int value) const {
    for (const auto& member : members) {
        if (member.value == value) return std::string(member.name);
    }
    if (isFlags && value != 0) {
        // Take the largest members first; the names are listed in ascending value order.
        std::vector<Member> sorted = members;
        // Comparing as unsigned ranks a negative member, whose top bit is set, as the largest.
        std::stable_sort(sorted.begin(), sorted.end(), [](const Member& a, const Member& b) {
            return static_cast<unsigned>(a.value) > static_cast<unsigned>(b.value);
        });
        unsigned remaining = static_cast<unsigned>(value);
        std::vector<std::string_view> names;
        for (const auto& member : sorted) {
            unsigned bits = static_cast<unsigned>(member.value);
            if (bits != 0 && (remaining & bits) == bits) {
                remaining &= ~bits;
                // Members are taken from the largest down, so inserting at the front yields
                // ascending order.
                names.insert(names.begin(), member.name);
            }
        }
        if (remaining == 0) {
            std::string text;
            for (size_t at = 0; at < names.size(); ++at) {
                if (at > 0) text += ", ";
                text += names[at];
            }
            return text;
        }
    }
    return std::to_string(value);
}

// "A, 4" with A=1 gives 1 | 4 = 5. The output is written only after every part has parsed, so a
// failure leaves the caller's value alone.
bool EnumInfo::TryParse(std::string_view text, int& value) const {
    int result = 0;
    while (true) {
        size_t comma = text.find(',');
        std::string_view part = Trim(text.substr(0, comma));
        // This also rejects a doubled or trailing comma, as in "A,".
        if (part.empty()) return false;
        int partValue = 0;
        char first = part.front();
        if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
            if (!engine::TryParseInt(part, partValue, engine::Culture::Invariant())) return false;
        } else {
            auto found =
                std::find_if(members.begin(), members.end(), [&](const Member& member) { return member.name == part; });
            if (found == members.end()) return false;
            partValue = found->value;
        }
        result |= partValue;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    value = result;
    return true;
}

} // namespace KesDB::Variable
