#pragma once

#include <memory>
#include <utility>

namespace KesUtil::UI {

// A data-store variable that a widget makes for itself and hands out for reading, setting and
// subscribing. A copy of the widget (Instantiate of a live template) gets a new variable holding
// the same value, not the original's with the original's subscribers.
template <class Variable> class OwnVariable {
public:
    template <class... Args>
    explicit OwnVariable(Args&&... args) : variable(std::make_shared<Variable>(std::forward<Args>(args)...)) {}
    OwnVariable(const OwnVariable& other) : variable(std::make_shared<Variable>()) {
        variable->SetAsString(other.variable->AsString());
    }
    OwnVariable& operator=(const OwnVariable&) = delete;

    const std::shared_ptr<Variable>& get() const { return variable; }
    // Takes another variable in place of this one; none is refused.
    void Replace(std::shared_ptr<Variable> other) {
        if (other) variable = std::move(other);
    }
    Variable* operator->() const { return variable.get(); }
    Variable& operator*() const { return *variable; }

private:
    std::shared_ptr<Variable> variable;
};

} // namespace KesUtil::UI
