#pragma once

#include "Runtime/DB/IntVariable.h"
#include "Runtime/UI/OwnVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Text;
}

namespace KesUtil::UI {

// An integer stepper with a text: Add and Sub (bound to the stepper's buttons) move the value by
// the gap within the limits, and the text shows every stored value through the format.
class NumberChange : public engine::Component {
public:
    int minValue = 0;
    int maxValue = 0;
    int gapValue = 1;
    // A composite format; the value fills "{0}".
    std::string valueFormat = "{0}";
    engine::Ref<engine::Text> valueText;

    // The value; read, subscribe or set it. It is not clamped until the first step.
    const std::shared_ptr<KesDB::Variable::IntVariable>& Value() const { return value.get(); }
    void Add();
    void Sub();

    void Awake() override;

private:
    void Step(int by);

    OwnVariable<KesDB::Variable::IntVariable> value{0};
};

} // namespace KesUtil::UI
