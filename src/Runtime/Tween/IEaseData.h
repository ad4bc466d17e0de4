#pragma once

#include "engine/core/Vector4.h"

namespace KesUtil::Tween {

// What an ease function reads of a tween.
class IEaseData {
public:
    virtual ~IEaseData() = default;
    virtual const engine::Vector4& OriginValue() const = 0;
    virtual const engine::Vector4& DiffValue() const = 0;
    virtual const engine::Vector4& CurrentValue() const = 0;
    virtual void SetCurrentValue(const engine::Vector4& value) = 0;
    virtual float Rate() const = 0;
};

} // namespace KesUtil::Tween
