#include "engine/ui/UISystem.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace engine {

namespace {

template <class T> void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

int Depth(const Transform* t) {
    int depth = 0;
    for (; t->parent(); t = t->parent())
        ++depth;
    return depth;
}

} // namespace

UISystem& UISystem::Current() {
    return Engine::Current().Module<UISystem>();
}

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

void UISystem::AddController(LayoutController& controller, const Component& component) {
    if (std::none_of(controllers.begin(), controllers.end(),
                     [&](const Controller& c) { return c.controller == &controller; }))
        controllers.push_back({&controller, &component});
}

void UISystem::RemoveController(LayoutController& controller) {
    std::erase_if(controllers, [&](const Controller& c) { return c.controller == &controller; });
}

void UISystem::RebuildLayouts(const RectTransform* root) {
    struct Due {
        LayoutController* controller;
        int depth;
    };
    std::vector<Due> due;
    for (const Controller& c : controllers) {
        const Transform* t = c.component->transform();
        if (!c.component->isActiveAndEnabled()) continue;
        if (root && t != root && !t->IsChildOf(root)) continue;
        due.push_back({c.controller, Depth(t)});
    }
    // Top down, and on one object the controller of itself before the one of its children.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.controller->controlsSelf() && !b.controller->controlsSelf();
    });
    for (int axis = 0; axis < 2; ++axis) {
        for (auto it = due.rbegin(); it != due.rend(); ++it)
            it->controller->CalculateLayoutInput(axis);
        for (const Due& d : due)
            d.controller->SetLayout(axis);
    }
}

void UISystem::OnLayout() {
    for (Canvas* canvas : std::vector<Canvas*>(canvases))
        canvas->FitToScreen();
    RebuildLayouts(nullptr);
    const float step = Time::unscaledDeltaTime();
    for (ScrollRect* scroll : std::vector<ScrollRect*>(scrolls)) {
        try {
            scroll->Step(step);
        } catch (const std::exception& e) {
            Debug::LogException(e, "scroll view '" + scroll->gameObject()->name + "'");
        }
    }
}

} // namespace engine
