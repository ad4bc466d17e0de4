#pragma once

#include "engine/core/Engine.h"

#include <memory>
#include <vector>

namespace engine {

class Canvas;
class Component;
class LayoutController;
class RectTransform;
class ScrollRect;
class TextMetrics;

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

    // How texts are measured: the measure the backend installed, else the estimate.
    const std::shared_ptr<const TextMetrics>& textMetrics() const;
    // Installs the measure of the backend that draws the texts; none goes back to the estimate.
    void SetTextMetrics(std::shared_ptr<const TextMetrics> metrics);

    void OnLayout() override;

private:
    struct Controller {
        LayoutController* controller;
        const Component* component;
    };
    // A controller due in a layout pass: its depth in the hierarchy and its place in the list.
    struct Due {
        LayoutController* controller;
        int depth;
        bool self;
        size_t order;
    };
    void AddController(LayoutController& controller, const Component& component);
    void RemoveController(LayoutController& controller);

    std::vector<Canvas*> canvases;
    std::vector<Controller> controllers;
    std::vector<ScrollRect*> scrolls;
    std::shared_ptr<const TextMetrics> metrics;
    // Kept from pass to pass, so that a warm layout step allocates nothing.
    std::vector<Due> dueBuffer;
    std::vector<Canvas*> canvasBuffer;
    std::vector<ScrollRect*> scrollBuffer;
};

} // namespace engine
