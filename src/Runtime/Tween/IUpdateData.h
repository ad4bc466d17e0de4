#pragma once

#include "engine/core/Vector4.h"

#include <any>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace KesUtil::Tween {

// What a target writer reads and writes of a tween.
class IUpdateData {
public:
    virtual ~IUpdateData() = default;
    virtual const engine::Vector4& OriginValue() const = 0;
    virtual const engine::Vector4& CurrentValue() const = 0;
    // The object written to, or nullptr when none was set or it has been destroyed.
    virtual engine::GameObject* TargetObject() const = 0;
    virtual const std::any& Data() const = 0;
    virtual void SetData(std::any data) = 0;
    virtual float Rate() const = 0;
    virtual void SetRate(float rate) = 0;
    // The child ids (or quantised path points), or nullptr when the tween has no list.
    virtual const std::vector<int>* ChildDataList() const = 0;
    virtual const std::string& StringData() const = 0;
    virtual const engine::Vector4& DiffValue() const = 0;
    virtual void SetDiffValue(const engine::Vector4& value) = 0;
};

} // namespace KesUtil::Tween
