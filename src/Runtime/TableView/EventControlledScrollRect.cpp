/*
 * Lets the base scroll view handle the drag first, then raises the added event, so listeners run
 * after the base handling.
 */
#include "Runtime/TableView/EventControlledScrollRect.h"

namespace KesUtil::TableView {

void EventControlledScrollRect::OnBeginDrag(engine::PointerEventData& eventData) {
    ScrollRect::OnBeginDrag(eventData);
    OnBeginDragActions.Invoke();
}

void EventControlledScrollRect::OnEndDrag(engine::PointerEventData& eventData) {
    ScrollRect::OnEndDrag(eventData);
    OnEndDragActions.Invoke();
}

} // namespace KesUtil::TableView
