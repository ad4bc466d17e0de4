#pragma once

#include "Runtime/UIFlow/IUIFlowObject.h"
#include "Runtime/UIFlow/OpenMode.h"
#include "engine/core/Ref.h"

#include <any>
#include <utility>

namespace KesUtil::UIFlow {

// One entry of the navigator's stack: the screen, how it was opened and its open parameter.
class UIInfo {
public:
    // Reads as empty once the screen's component is destroyed.
    engine::Ref<IUIFlowObject> UI;
    KesUtil::UIFlow::OpenMode OpenMode;
    std::any Parameter;

private:
    friend class UIFlow;
    UIInfo(IUIFlowObject* ui, KesUtil::UIFlow::OpenMode openMode, std::any parameter)
        : UI(ui), OpenMode(openMode), Parameter(std::move(parameter)) {}
};

} // namespace KesUtil::UIFlow
