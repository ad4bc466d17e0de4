/*
 * Grows and replays a group's entries; the next Add may invalidate references returned earlier.
 */
#include "Runtime/Tween/InitialInformations.h"

namespace KesUtil::Tween {

void InitialInformations::Apply() {
    for (InitialInformation& entry : List) {
        entry.Apply();
    }
}

InitialInformation& InitialInformations::Add() {
    return List.emplace_back();
}

} // namespace KesUtil::Tween
