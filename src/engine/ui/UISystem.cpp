/*
 * Runs the layout step for the canvases, layout controllers and scroll views registered here. They
 * are held as raw pointers, so each must be removed before it is destroyed. OnLayout fits the
 * canvases, then lets the controllers measure and place, then steps the scroll views, so that each
 * stage works with the sizes the one before it left. Text is measured by the installed metrics or,
 * without any, by one shared estimate.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EstimatedTextMetrics.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace engine {

namespace {

template <class T> void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// Counts the ancestors: 0 for a root, 2 for a grandchild of one. `t` must not be null.
int Depth(const Transform* t) {
    int depth = 0;
    for (; t->parent(); t = t->parent())
        ++depth;
    return depth;
}

// The static lives as long as the program, which lets textMetrics return a reference to it.
const std::shared_ptr<const TextMetrics>& Estimate() {
    static const std::shared_ptr<const TextMetrics> estimate = std::make_shared<EstimatedTextMetrics>();
    return estimate;
}

// The list as it stands, copied into `buffer`, so that what its items do to the list during the
// walk does not disturb it.
template <class T> const std::vector<T*>& Snapshot(const std::vector<T*>& list, std::vector<T*>& buffer) {
    buffer.assign(list.begin(), list.end());
    return buffer;
}

} // namespace

UISystem& UISystem::Current() {
    return Engine::Current().Module<UISystem>();
}

// Returns null without an engine or without this module, so callers must check, and it does not
// ask for the module through Current.
UISystem* UISystem::Existing() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->FindModule<UISystem>() : nullptr;
}

void UISystem::Add(Canvas& canvas) {
    AddOnce(canvases, canvas);
}

void UISystem::Remove(Canvas& canvas) {
    std::erase(canvases, &canvas);
}

void UISystem::Add(ScrollRect& scroll) {
    AddOnce(scrolls, scroll);
}

void UISystem::Remove(ScrollRect& scroll) {
    std::erase(scrolls, &scroll);
}

// The component is kept beside the controller because it supplies the transform and the enabled
// state that RebuildLayouts needs.
void UISystem::AddController(LayoutController& controller, const Component& component) {
    if (std::none_of(controllers.begin(), controllers.end(),
                     [&](const Controller& c) { return c.controller == &controller; }))
        controllers.push_back({&controller, &component});
}

void UISystem::RemoveController(LayoutController& controller) {
    std::erase_if(controllers, [&](const Controller& c) { return c.controller == &controller; });
}

void UISystem::RebuildLayouts(const RectTransform* root) {
    // A pass started by a controller during this one gets a buffer of its own.
    std::vector<Due> due;
    due.swap(dueBuffer);
    due.clear();
    for (const Controller& c : controllers) {
        const Transform* t = c.component->transform();
        if (!c.component->isActiveAndEnabled()) continue;
        if (root && t != root && !t->IsChildOf(root)) continue;
        // The size before the push is the entry's position. It makes every entry distinct for the
        // sort, which matters because std::sort does not keep the order of equal items.
        due.push_back({c.controller, Depth(t), c.controller->controlsSelf(), due.size()});
    }
    // Top down, and on one object the controller of itself before the one of its children; ties in
    // the order the controllers were added.
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        if (a.self != b.self) return a.self;
        return a.order < b.order;
    });
    // One axis is finished before the next begins, so the second can build on sizes set by the
    // first. Within an axis, inputs are gathered from the deepest objects up, as a parent's needs
    // depend on its children, and sizes are then handed out from the top down.
    for (int axis = 0; axis < 2; ++axis) {
        for (auto it = due.rbegin(); it != due.rend(); ++it)
            it->controller->CalculateLayoutInput(axis);
        for (const Due& d : due)
            d.controller->SetLayout(axis);
    }
    // Hands the storage back for the next pass, unless a nested pass has left a buffer at least as
    // large.
    if (due.capacity() > dueBuffer.capacity()) due.swap(dueBuffer);
}

const std::shared_ptr<const TextMetrics>& UISystem::textMetrics() const {
    return metrics ? metrics : Estimate();
}

void UISystem::SetTextMetrics(std::shared_ptr<const TextMetrics> installed) {
    metrics = std::move(installed);
}

void UISystem::OnLayout() {
    for (Canvas* canvas : Snapshot(canvases, canvasBuffer))
        canvas->FitToScreen();
    RebuildLayouts(nullptr);
    const float step = Time::unscaledDeltaTime();
    for (ScrollRect* scroll : Snapshot(scrolls, scrollBuffer)) {
        // An exception from one scroll view is logged, and the remaining ones still get their
        // step.
        try {
            scroll->Step(step);
        } catch (const std::exception& e) {
            Debug::LogException(e, "scroll view '" + scroll->gameObject()->name + "'");
        }
    }
}

} // namespace engine
