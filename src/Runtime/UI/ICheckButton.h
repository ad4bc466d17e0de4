#pragma once

#include "Runtime/DB/BoolVariable.h"

#include <memory>

namespace KesUtil::UI {

// A two-state button whose state is an observable boolean.
class ICheckButton {
public:
    virtual ~ICheckButton() = default;
    // On or off; read, set or subscribe to it.
    virtual const std::shared_ptr<KesDB::Variable::BoolVariable>& IsSelect() const = 0;
    // Makes the button show and toggle another variable.
    virtual void SetIsSelect(std::shared_ptr<KesDB::Variable::BoolVariable> variable) = 0;
    // When true, a click on the button while it is on does nothing.
    virtual bool IgnoreUnselectTouch() const = 0;
    virtual void SetIgnoreUnselectTouch(bool ignore) = 0;
};

} // namespace KesUtil::UI
