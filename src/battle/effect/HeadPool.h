#pragma once

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <list>
#include <string>
#include <string_view>

// The rule of the battle's pools of effects, numbers, pickups and rescues: only the head of a
// kind's list is looked at. It is handed out when it is hidden; when it is still shown one more
// object is made and becomes the head. The object handed out moves to the tail, so objects are
// reused in turn, and nothing is destroyed before the scene ends.
class HeadPool {
public:
    HeadPool() = delete;

    // A copy of the template under `parent`, hidden, at the head of `list`; none (logged, naming
    // the pool) when the template is missing or its object lacks a T.
    template <class T>
    static T* Make(const engine::Template& builder, engine::Transform* parent, std::list<engine::Ref<T>>& list,
                   std::string_view pool) {
        engine::GameObject* copy = builder ? engine::Instantiate(builder, parent) : nullptr;
        T* made = copy ? copy->GetComponent<T>() : nullptr;
        if (!made) {
            engine::Debug::LogError(std::string(pool) + ": the template is missing or lacks its component");
            if (copy) engine::Destroy(copy);
            return nullptr;
        }
        copy->SetActive(false);
        list.emplace_front(made);
        return made;
    }

    // The head when it is hidden, else what `make` puts at the head (none when it makes nothing);
    // the object moves to the tail.
    template <class T, class MakeHead> static T* Pop(std::list<engine::Ref<T>>& list, MakeHead&& make) {
        const bool headFree = !list.empty() && list.front() && !list.front()->gameObject()->activeSelf();
        if (!headFree && !make()) return nullptr;
        // The node itself moves, so handing out allocates nothing.
        list.splice(list.end(), list, list.begin());
        return list.back().get();
    }
};
