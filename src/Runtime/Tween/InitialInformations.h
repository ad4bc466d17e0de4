#pragma once

#include "Runtime/Tween/InitialInformation.h"

#include <vector>

namespace KesUtil::Tween {

// The initial information of one group: the entries applied when the group with TargetTweenId plays.
class InitialInformations {
public:
    explicit InitialInformations(int targetTweenId) : TargetTweenId(targetTweenId) {}

    // Applies every entry in list order.
    void Apply();
    // Appends a new empty entry and returns it.
    InitialInformation& Add();

    int TargetTweenId;
    std::vector<InitialInformation> List;
};

} // namespace KesUtil::Tween
