#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/input/Touch.h"
#include "engine/ui/PointerEventData.h"

#include <functional>
#include <map>
#include <vector>

namespace engine {

class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
};

// Pointer events of one engine, dispatched in the frame's UI step from the touches of Input.
// - Each finger's ray hits the ray-cast targets of the canvases front to back (Canvas has the
//   order; within a canvas later in the hierarchy is in front); masks clip the rays.
// - Press: the first object from the topmost hit upwards with a press handler takes it (else the
//   one with a click handler); the nearest drag handler is noted.
// - A move beyond 10 pixels from the press begins a drag on that drag handler, which cancels the
//   click (and ends the press of another object with a pointer up).
// - Release: pointer up to the pressed object; a click when no drag began and the click handler
//   found from the release's topmost hit upwards is the pressed object; end of drag.
// - Enter and exit follow the topmost hit, also while pressed; a lifted finger exits.
// - The mouse wheel's turn goes, as a scroll event of pointer -1 at the mouse, to the first object
//   from the topmost hit under the mouse upwards with a scroll handler (a scroll view).
// Disabled components and inactive objects get nothing, but their graphics still block.
class EventSystem : public EngineModule {
public:
    static constexpr float DragThreshold = 10;
    // The pointer id of the mouse wheel's scroll events.
    static constexpr int ScrollPointerId = -1;

    static EventSystem& Current();
    static EventSystem* current() { return &Current(); }

    // Every ray-cast target under the screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
    // Whether the finger's ray hit the UI in this frame's UI step (-1: any finger).
    bool IsPointerOverGameObject(int fingerId = -1) const;

    GameObject* currentSelectedGameObject() const { return selected.get(); }
    void SetSelectedGameObject(GameObject* object) { selected = object; }

    // Sends an event to the first object from `start` upwards with an enabled handler H, to
    // each such handler on it; returns that object or none.
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& data,
                                        void (H::*method)(PointerEventData&));
    template <class H> static GameObject* FindHandler(GameObject* start);
    template <class H>
    static bool Execute(GameObject* target, PointerEventData& data, void (H::*method)(PointerEventData&));

    void OnUIEvents() override;

private:
    struct Pointer {
        PointerEventData data;
    };
    void Press(Pointer& pointer, GameObject* hit);
    void Move(Pointer& pointer, GameObject* hit);
    void Release(Pointer& pointer, GameObject* hit, bool canceled);
    static void EnterExit(PointerEventData& data, GameObject* hit);
    void Scroll();

    std::map<int, Pointer> pointers;
    std::map<int, bool> overUi;
    Ref<GameObject> selected;
};

namespace detail {
bool ComponentLive(const Component& component);
void LogHandlerException(const std::exception& e, const GameObject& target);
} // namespace detail

template <class H> GameObject* EventSystem::FindHandler(GameObject* start) {
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent()) {
        for (H* handler : t->gameObject()->GetComponents<H>()) {
            const Component* component = dynamic_cast<const Component*>(handler);
            if (component && detail::ComponentLive(*component)) return t->gameObject();
        }
    }
    return nullptr;
}

template <class H>
bool EventSystem::Execute(GameObject* target, PointerEventData& data, void (H::*method)(PointerEventData&)) {
    if (!target) return false;
    bool handled = false;
    for (H* handler : target->GetComponents<H>()) {
        const Component* component = dynamic_cast<const Component*>(handler);
        if (!component || !detail::ComponentLive(*component)) continue;
        handled = true;
        try {
            (handler->*method)(data);
        } catch (const std::exception& e) {
            detail::LogHandlerException(e, *target);
        }
    }
    return handled;
}

template <class H>
GameObject* EventSystem::ExecuteHierarchy(GameObject* start, PointerEventData& data,
                                          void (H::*method)(PointerEventData&)) {
    GameObject* target = FindHandler<H>(start);
    Execute<H>(target, data, method);
    return target;
}

} // namespace engine
