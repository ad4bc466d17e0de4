#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace KesUtil::ClassInitializer {

// One scene object whose startable components ClassInitializer runs; lower orders go first.
struct ClassInitializerObjectInfo {
    engine::Ref<engine::GameObject> Target;
    int Order = 0;

    ClassInitializerObjectInfo() = default;
    ClassInitializerObjectInfo(engine::Ref<engine::GameObject> target, int order) : Target(target), Order(order) {}
};

} // namespace KesUtil::ClassInitializer
