#pragma once

#include "engine/core/Ref.h"

#include <utility>

namespace KesUtil::UI {

// Wraps a widget's handler as a listener of a UI event or a variable. The listener keeps a handle,
// so it does nothing once the widget is gone. A copy of the widget's objects (Instantiate of a
// live template) copies the events there with their listeners, and the handle inside follows the
// copy; such a copied listener does nothing either, since the copied widget adds its own.
template <class Widget, class Handler> auto OwnListener(Widget* widget, Handler handler) {
    return [self = engine::Ref<Widget>(widget), widget, handler = std::move(handler)](auto&&... args) {
        if (self.get() == widget) handler(*widget, std::forward<decltype(args)>(args)...);
    };
}

} // namespace KesUtil::UI
