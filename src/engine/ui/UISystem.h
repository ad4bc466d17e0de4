#pragma once

#include "engine/core/Engine.h"

#include <vector>

namespace engine {

class Canvas;
class Component;
class LayoutController;
class RectTransform;
class ScrollRect;

// The UI's work in the frame's layout step: root canvases fitted to the screen, every layout
// rebuilt, then scroll views moved on (which raise onValueChanged when their content moved).
// Layouts write only values that change, so an unchanged layout leaves hasChanged alone.
class UISystem : public EngineModule {
public:
    static UISystem& Current();
    // The current engine's, when it has one (for components going away).
    static UISystem* Existing();

    // The enabled canvases, in the order they were enabled.
    const std::vector<Canvas*>& Canvases() const { return canvases; }
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    template <class C> void Add(C& controller) { AddController(controller, controller); }
    template <class C> void Remove(C& controller) { RemoveController(controller); }
    void Add(ScrollRect& scroll);
    void Remove(ScrollRect& scroll);

    // Runs the layout pass over the controllers at or below `root` (all of them without one).
    void RebuildLayouts(const RectTransform* root);

    void OnLayout() override;

private:
    struct Controller {
        LayoutController* controller;
        const Component* component;
    };
    void AddController(LayoutController& controller, const Component& component);
    void RemoveController(LayoutController& controller);

    std::vector<Canvas*> canvases;
    std::vector<Controller> controllers;
    std::vector<ScrollRect*> scrolls;
};

} // namespace engine
