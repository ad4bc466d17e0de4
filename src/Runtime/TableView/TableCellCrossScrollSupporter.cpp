/*
 * Routes pointer events from one trigger to one of two scroll views. Pressing stops both views and
 * clears the earlier decision, the first drag event picks a view, and later events go to that view
 * until release. The choice is kept in isCellScroll and means something only while isBeginScroll
 * is set.
 */
#include "Runtime/TableView/TableCellCrossScrollSupporter.h"

#include "Runtime/TableView/EventControlledScrollRect.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerEventData.h"

#include <cmath>

namespace KesUtil::TableView {

namespace {

// Same order as the handlers in OnEnable, since both arrays and the listener ids share one index.
constexpr engine::EventTriggerType Kinds[3] = {engine::EventTriggerType::PointerDown, engine::EventTriggerType::Drag,
                                               engine::EventTriggerType::PointerUp};

} // namespace

void TableCellCrossScrollSupporter::OnEnable() {
    engine::EventTrigger* trigger = eventTrigger.get();
    if (!trigger) return;
    using Handler = void (TableCellCrossScrollSupporter::*)(engine::PointerEventData&);
    constexpr Handler handlers[3] = {&TableCellCrossScrollSupporter::OnPointerDown,
                                     &TableCellCrossScrollSupporter::OnDrag,
                                     &TableCellCrossScrollSupporter::OnPointerUp};
    for (int i = 0; i < 3; ++i) {
        // The id is kept so that OnDisable removes exactly this listener.
        listeners[i] = trigger->On(Kinds[i]).AddListener(
            [this, handler = handlers[i]](engine::PointerEventData& data) { (this->*handler)(data); });
    }
}

void TableCellCrossScrollSupporter::OnDisable() {
    engine::EventTrigger* trigger = eventTrigger.get();
    if (!trigger) return;
    for (int i = 0; i < 3; ++i)
        trigger->On(Kinds[i]).RemoveListener(listeners[i]);
}

EventControlledScrollRect* TableCellCrossScrollSupporter::Chosen() const {
    return (isCellScroll ? horizontalScrollView : verticalScrollView).get();
}

void TableCellCrossScrollSupporter::OnPointerDown(engine::PointerEventData& eventData) {
    startDragPosition = eventData.position;
    if (EventControlledScrollRect* view = horizontalScrollView.get()) view->StopMovement();
    if (EventControlledScrollRect* view = verticalScrollView.get()) view->StopMovement();
    isBeginScroll = false;
}

void TableCellCrossScrollSupporter::OnDrag(engine::PointerEventData& eventData) {
    if (!isBeginScroll) {
        // The larger distance wins, whatever its sign: a move of (6, -4) goes to the horizontal
        // view and (3, 5) to the vertical one.
        const engine::Vector2 moved = eventData.position - startDragPosition;
        // Ties go to the horizontal view.
        isCellScroll = !(std::fabs(moved.y) > std::fabs(moved.x));
        // The first event only begins the drag; scrolling follows from the next one. The direction
        // is not judged again before another press.
        if (EventControlledScrollRect* view = Chosen()) view->OnBeginDrag(eventData);
        isBeginScroll = true;
        return;
    }
    if (EventControlledScrollRect* view = Chosen()) view->OnDrag(eventData);
}

void TableCellCrossScrollSupporter::OnPointerUp(engine::PointerEventData& eventData) {
    // The limit itself is excluded: a release 9 across and 12 down is 15 away and is no click.
    if ((eventData.position - startDragPosition).magnitude() < ClickDistance) onClickedCellAction.Invoke();
    // Without a drag no view was sent a begin, so none is sent an end.
    if (!isBeginScroll) return;
    if (EventControlledScrollRect* view = Chosen()) view->OnEndDrag(eventData);
}

} // namespace KesUtil::TableView
