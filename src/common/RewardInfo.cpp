/*
 * Reads a reward from its text by cutting one field off the front at a time and parsing each as an
 * integer.
 */
#include "common/RewardInfo.h"

#include "engine/core/Culture.h"

#include <array>

bool RewardInfo::TryParse(std::string_view text, RewardInfo& out) {
    std::array<int, 3> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t comma = text.find(',');
        // Only the last field may lack a comma: "1,2" fails at i = 1.
        if ((comma == std::string_view::npos && i + 1 < fields.size()) ||
            !engine::TryParseInt(text.substr(0, comma), fields[i], engine::Culture::Invariant()))
            return false;
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    out = RewardInfo(static_cast<RewardType>(fields[0]), fields[1], fields[2]);
    return true;
}
