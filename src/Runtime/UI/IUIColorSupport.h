#pragma once

#include "Runtime/UI/UIColorType.h"
#include "engine/core/Color.h"

namespace KesUtil::UI {

// A widget that takes the colours of a colour scheme by role.
class IUIColorSupport {
public:
    virtual ~IUIColorSupport() = default;
    virtual void SetUIColor(UIColorType _type, const engine::Color& _color) = 0;
};

} // namespace KesUtil::UI
