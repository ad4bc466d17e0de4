#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Event.h"

namespace engine {
class EventTrigger;
struct PointerEventData;
} // namespace engine

namespace KesUtil::TableView {

class EventControlledScrollRect;

// For a cell area inside two scroll views at once (a horizontal one within a vertical one, or the
// reverse): hands each drag to one of them by the drag's first direction, and reports a click when
// the pointer is released near where it went down.
class TableCellCrossScrollSupporter : public engine::Component {
public:
    // Released closer than this to where it went down, in screen pixels, the pointer clicked.
    static constexpr float ClickDistance = 15;

    engine::Ref<engine::EventTrigger> eventTrigger;
    engine::Ref<EventControlledScrollRect> horizontalScrollView;
    engine::Ref<EventControlledScrollRect> verticalScrollView;
    engine::Event<> onClickedCellAction;

    // The trigger's listeners are added while the component is enabled, so that a copy of an
    // inactive row template carries none of the template's.
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPointerDown(engine::PointerEventData& eventData);
    void OnDrag(engine::PointerEventData& eventData);
    void OnPointerUp(engine::PointerEventData& eventData);
    EventControlledScrollRect* Chosen() const;

    engine::Vector2 startDragPosition;
    bool isBeginScroll = false;
    bool isCellScroll = false;
    int listeners[3] = {};
};

} // namespace KesUtil::TableView
