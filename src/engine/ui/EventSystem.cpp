/*
 * Turns the frame's touches and wheel movement into handler calls on UI objects. OnUIEvents
 * ray-casts each touch, then passes the front hit to Press, Move or Release with that finger's
 * entry in `pointers`, which carries the pressed, dragged and entered objects between frames.
 * RaycastAll ranks the canvases and CollectHits walks the tree of each. Press has to come first
 * for a finger, because Move and Release work from what it stored.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Debug.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace detail {

bool ComponentLive(const Component& component) {
    return component.isActiveAndEnabled();
}

void LogHandlerException(const std::exception& e, const GameObject& target) {
    Debug::LogException(e, "pointer event handler on '" + target.name + "'");
}

} // namespace detail

namespace {

// The name the engine gives the area of objects that survive scene loads.
constexpr std::string_view KeepAliveSceneName = "DontDestroyOnLoad";

// Only the component's own enabled flag is tested here; CollectHits has already rejected inactive
// objects.
bool Clips(const GameObject& object) {
    const Mask* mask = object.GetComponent<Mask>();
    const RectMask2D* rectMask = object.GetComponent<RectMask2D>();
    return (mask && mask->enabled()) || (rectMask && rectMask->enabled());
}

// The targets of one canvas under the point, in drawing order (back to front).
void CollectHits(GameObject& object, const Canvas& canvas, Vector2 screen, const Camera* camera,
                 std::vector<RaycastResult>& hits) {
    if (!object.activeInHierarchy()) return;
    // A nested canvas that overrides sorting has its own entry in RaycastAll, so walking into it
    // here would report its graphics twice and at the wrong depth.
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested && nested != &canvas && nested->overrideSorting)
        return;
    // A point outside the mask drops this object's own graphics and its whole subtree. An object
    // without a rectangle clips nothing.
    if (Clips(object)) {
        const RectTransform* rect = object.rectTransform();
        if (rect && !RectTransformUtility::RectangleContainsScreenPoint(*rect, screen, camera)) return;
    }
    // Parents are added before their children and earlier siblings before later ones, so the last
    // entry is the one drawn in front.
    for (Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->isActiveAndEnabled() && graphic->raycastTarget && graphic->Raycast(screen, camera))
            hits.push_back({&object, graphic});
    for (Transform* child : object.transform()->children())
        CollectHits(*child->gameObject(), canvas, screen, camera, hits);
}

} // namespace

EventSystem& EventSystem::Current() {
    return Engine::Current().Module<EventSystem>();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    // Search order of a canvas: loaded scenes by load (their handles grow), the keep-alive area
    // last, then the sibling indices from the root down.
    struct Ranked {
        Canvas* canvas;
        bool overlay;
        int order;
        int sceneRank;
        std::vector<int> path;
    };
    std::vector<Ranked> canvases;
    for (Canvas* canvas : UISystem::Current().Canvases()) {
        // Canvases that sort as part of another canvas are skipped, since the walk of that canvas
        // reaches their graphics.
        if (!canvas->isActiveAndEnabled() || canvas->sortingCanvas() != canvas) continue;
        const Scene scene = canvas->gameObject()->scene();
        const bool keepAlive = scene.name() == KeepAliveSceneName;
        // The render mode comes from the root canvas, so a nested canvas with its own sorting
        // still ranks as overlay or not along with its root.
        Ranked r{canvas,
                 canvas->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay,
                 canvas->sortingOrder(),
                 keepAlive ? std::numeric_limits<int>::max() : scene.handle(),
                 {}};
        for (const Transform* t = canvas->transform(); t; t = t->parent())
            r.path.push_back(t->GetSiblingIndex());
        // The indices were gathered from the canvas up to the root. Reversed, they compare root
        // first: {0, 2} is in front of {0, 1, 5}, and {0, 2, 1} is in front of its ancestor {0,
        // 2}.
        std::reverse(r.path.begin(), r.path.end());
        canvases.push_back(std::move(r));
    }
    auto frontFirst = [](const Ranked& x, const Ranked& y) {
        if (x.overlay != y.overlay) return x.overlay;
        if (x.order != y.order) return x.order > y.order;
        if (x.sceneRank != y.sceneRank) return x.sceneRank > y.sceneRank;
        return x.path > y.path;
    };
    std::sort(canvases.begin(), canvases.end(), frontFirst);

    std::vector<RaycastResult> all;
    std::vector<RaycastResult> hits;
    for (const Ranked& r : canvases) {
        hits.clear();
        CollectHits(*r.canvas->gameObject(), *r.canvas, screen, r.canvas->eventCamera(), hits);
        // Reversing each canvas's back-to-front hits keeps the combined list topmost first.
        all.insert(all.end(), hits.rbegin(), hits.rend());
    }
    return all;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    if (fingerId >= 0) {
        // A finger with no touch in the latest UI step has no entry and counts as not over the UI.
        auto found = overUi.find(fingerId);
        return found != overUi.end() && found->second;
    }
    return std::any_of(overUi.begin(), overUi.end(), [](const auto& p) { return p.second; });
}

// Moves the entered state from the old object to the new one, notifying only the objects where it
// changes. Going from C to D, both children of B, exits C and enters D while B and everything
// above it hear nothing. With a null hit there is no common ancestor, so the exits run up to the
// root.
void EventSystem::EnterExit(PointerEventData& data, GameObject* hit) {
    GameObject* old = data.pointerEnter.get();
    if (old == hit) return;
    // Exit up to the first object both share; enter from the hit up to it.
    Transform* common = nullptr;
    for (Transform* t = old ? old->transform() : nullptr; t && !common; t = t->parent())
        if (hit && (hit->transform() == t || hit->transform()->IsChildOf(t))) common = t;
    for (Transform* t = old ? old->transform() : nullptr; t && t != common; t = t->parent())
        Execute<IPointerExitHandler>(t->gameObject(), data, &IPointerExitHandler::OnPointerExit);
    // Set between the two passes, so exit handlers still see the old object here and enter
    // handlers the new one.
    data.pointerEnter = hit;
    for (Transform* t = hit ? hit->transform() : nullptr; t && t != common; t = t->parent())
        Execute<IPointerEnterHandler>(t->gameObject(), data, &IPointerEnterHandler::OnPointerEnter);
}

void EventSystem::Press(Pointer& pointer, GameObject* hit) {
    PointerEventData& data = pointer.data;
    data.pressPosition = data.position;
    data.delta = Vector2::zero;
    data.eligibleForClick = true;
    data.dragging = false;
    EnterExit(data, hit);
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, data, &IPointerDownHandler::OnPointerDown);
    // An object that handles clicks but not presses still becomes the pressed object, which
    // Release requires for a click.
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(hit);
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    GameObject* drag = FindHandler<IDragHandler>(hit);
    data.pointerDrag = drag;
    // Sent at the press itself, before it is known whether the finger will move far enough to
    // drag.
    if (drag)
        Execute<IInitializePotentialDragHandler>(drag, data,
                                                 &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    // Pressing anything that isn't selectable, or empty space, clears the current selection.
    const bool selectable = pressed && pressed->GetComponent<Selectable>();
    SetSelectedGameObject(selectable ? pressed : nullptr);
}

void EventSystem::Move(Pointer& pointer, GameObject* hit) {
    PointerEventData& data = pointer.data;
    EnterExit(data, hit);
    GameObject* drag = data.pointerDrag.get();
    // The distance is measured from the press position, not from the last frame, and must exceed
    // the threshold: an offset of (6, 8) is exactly 10 and starts nothing, while (8, 8) is about
    // 11.3 and does.
    if (drag && !data.dragging && (data.position - data.pressPosition).magnitude() > DragThreshold) {
        Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
        data.eligibleForClick = false;
        // Clearing the pressed object keeps Release from sending it a second pointer up. When the
        // same object is both pressed and dragged, it stays pressed until the finger lifts.
        if (GameObject* pressed = data.pointerPress.get(); pressed && pressed != drag) {
            Execute<IPointerUpHandler>(pressed, data, &IPointerUpHandler::OnPointerUp);
            data.pointerPress = nullptr;
        }
    }
    // Also runs in the frame the drag began, so the begin event is followed at once by a drag
    // event if the finger moved in that frame.
    if (data.dragging && drag && (data.delta.x != 0 || data.delta.y != 0))
        Execute<IDragHandler>(drag, data, &IDragHandler::OnDrag);
}

void EventSystem::Release(Pointer& pointer, GameObject* hit, bool canceled) {
    PointerEventData& data = pointer.data;
    GameObject* pressed = data.pointerPress.get();
    Execute<IPointerUpHandler>(pressed, data, &IPointerUpHandler::OnPointerUp);
    // Releasing over a child of the pressed object still clicks, because the search goes upwards
    // from the hit. A canceled touch gets its pointer up but no click.
    if (!canceled && pressed && data.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == pressed) {
        ++data.clickCount;
        Execute<IPointerClickHandler>(pressed, data, &IPointerClickHandler::OnPointerClick);
    }
    // The end of the drag comes after the pointer up, and is sent for a canceled touch too.
    if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging)
        Execute<IEndDragHandler>(drag, data, &IEndDragHandler::OnEndDrag);
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
    data.eligibleForClick = false;
    EnterExit(data, nullptr);
}

void EventSystem::Scroll() {
    const Vector2 delta = Input::mouseScrollDelta();
    if (delta == Vector2::zero) return;
    // The event data is local, so scrolling leaves the stored state of the fingers untouched.
    PointerEventData data;
    data.pointerId = ScrollPointerId;
    data.position = Vector2(Input::mousePosition());
    data.scrollDelta = delta;
    const std::vector<RaycastResult> hits = RaycastAll(data.position);
    ExecuteHierarchy<IScrollHandler>(hits.empty() ? nullptr : hits.front().gameObject, data, &IScrollHandler::OnScroll);
}

void EventSystem::OnUIEvents() {
    overUi.clear();
    Scroll();
    const std::vector<Touch> touches = Input::touches();
    for (const Touch& touch : touches) {
        const std::vector<RaycastResult> hits = RaycastAll(touch.position);
        overUi[touch.fingerId] = !hits.empty();
        GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
        // A new touch that reuses a finger id starts from fresh data rather than the previous
        // touch's.
        if (touch.phase == TouchPhase::Began) pointers.erase(touch.fingerId);
        auto found = pointers.find(touch.fingerId);
        // A finger whose start was not seen gets no events, although its hit has already been
        // recorded in `overUi`.
        if (found == pointers.end() && touch.phase != TouchPhase::Began) continue;
        Pointer& pointer = found != pointers.end() ? found->second : pointers[touch.fingerId];
        pointer.data.pointerId = touch.fingerId;
        pointer.data.position = touch.position;
        pointer.data.delta = touch.deltaPosition;
        switch (touch.phase) {
        case TouchPhase::Began:
            Press(pointer, hit);
            break;
        case TouchPhase::Moved:
        // A still finger is processed as well, since the UI may move beneath it and change what it
        // has entered; its zero delta sends no drag event.
        case TouchPhase::Stationary:
            Move(pointer, hit);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            Release(pointer, hit, touch.phase == TouchPhase::Canceled);
            // Erased only after Release returns, because `pointer` refers to this map entry.
            pointers.erase(touch.fingerId);
            break;
        }
    }
}

} // namespace engine
