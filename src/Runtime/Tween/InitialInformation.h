#pragma once

#include "Runtime/Tween/InitialType.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector4.h"

#include <any>
#include <string>
#include <type_traits>

namespace KesUtil::Tween {

// One recorded property value that a pool puts back on a scene object when the group it belongs
// to is played, so that an authored animation always starts from the same state.
class InitialInformation {
public:
    engine::Vector4 Value;
    engine::Ref<engine::GameObject> TargetObject;
    InitialType Type = InitialType::Position;
    std::string StringValue;

    void Apply();

    // The target's component of type T, cached on first use; nullptr when the cache holds another
    // type or the target has none.
    template <class T> T* GetObject() {
        if (!data.has_value()) {
            engine::GameObject* target = TargetObject.get();
            T* found = nullptr;
            if (target != nullptr) {
                if constexpr (std::is_same_v<T, engine::RectTransform>) {
                    found = target->rectTransform();
                } else {
                    found = target->GetComponent<T>();
                }
            }
            if (found != nullptr) {
                data = engine::Ref<T>(found);
            }
            return found;
        }
        const auto* cached = std::any_cast<engine::Ref<T>>(&data);
        return cached != nullptr ? cached->get() : nullptr;
    }

private:
    std::any data;
};

} // namespace KesUtil::Tween
