#pragma once

#include "engine/core/Vector3.h"

#include <memory>
#include <string_view>
#include <vector>

// One place of a formation: the offset from the centre-line point it follows. Its y is a whole
// number from 0 down to -3, whose negation picks that point (0 the control point, 1 to 3 trailing).
struct FomationElement {
    engine::Vector3 fomationPts;
    // Not read by the squad.
    float waitTime = 0.0f;
};

// The places of a squad of one size, element j for the unit at squad position j.
struct FomationData {
    std::vector<FomationElement> fomationDatas;
};

// The squad formation table: formation n - 1 for a squad of n units, n from 1 to 10. Shipped as a
// JSON list under "Settings/<name>": formation i is a list of i + 1 places [x, y].
class FomationInfo {
public:
    static constexpr int FormationCount = 10;
    static constexpr int TrailingPoints = 3;

    std::vector<FomationData> fomationDatas;

    // The table at `path`; null, with an error naming the file and the fault, when the file is
    // missing or a formation breaks the rules above.
    static std::shared_ptr<FomationInfo> Load(std::string_view path);
    // The same rules over JSON text; `source` names it in the log.
    static std::shared_ptr<FomationInfo> Parse(std::string_view text, std::string_view source);
};
