#pragma once

#include "Runtime/DB/CompositeVariable.h"
#include "Runtime/DB/FloatVariable.h"
#include "Runtime/DB/IColorVariableReadOnly.h"

namespace KesDB::Variable {

// A colour kept as four float cells "r", "g", "b", "a", each observable by itself. Its text is
// "#RRGGBBAA"; it reads either that quoted text or an object of components.
class ColorVariable : public CompositeVariable<ColorVariable, FloatVariable, IColorVariableReadOnly>,
                      public virtual IColorVariableReadOnly {
public:
    ColorVariable();
    ColorVariable(float r, float g, float b, float a);
    explicit ColorVariable(const engine::Color& color);

    // The read face's subscriptions are the composite's typed ones.
    void Subscribe(const ColorCallback& callback, bool needFirstCall) override {
        CompositeVariable::Subscribe(callback, needFirstCall);
    }
    void Unsubscribe(const ColorCallback& callback) override { CompositeVariable::Unsubscribe(callback); }
    using CompositeVariableBase::Subscribe;
    using CompositeVariableBase::Unsubscribe;

    float R() const override { return Channel("r"); }
    float G() const override { return Channel("g"); }
    float B() const override { return Channel("b"); }
    float A() const override { return Channel("a"); }
    // Each setter stores the channel, notifies its cell, then the colour's subscribers.
    void SetR(float value) { SetChannel("r", value, true); }
    void SetG(float value) { SetChannel("g", value, true); }
    void SetB(float value) { SetChannel("b", value, true); }
    void SetA(float value) { SetChannel("a", value, true); }
    float RGBAverage() const override { return (R() + G() + B()) / 3; }
    engine::Color AsColor() const override { return engine::Color(R(), G(), B(), A()); }
    // Four cell notifications, then the colour's subscribers once.
    void SetAsColor(const engine::Color& color);
    engine::Color AsColorWithoutNotify() const { return AsColor(); }
    // Four cell notifications, the colour's subscribers not.
    void SetAsColorWithoutNotify(const engine::Color& color);

    // "#" and eight upper-case hexadecimal digits, red, green, blue, alpha.
    std::string AsString() const override;
    // An HTML colour "#" with 3, 4, 6 or 8 hexadecimal digits; other text changes nothing.
    void SetAsString(const std::string& value) override;

    void UnsubscribeAll() override { onChangedValueActions.Clear(); }

private:
    float Channel(const char* key) const { return Get(key)->data(); }
    void SetChannel(const char* key, float value, bool notifyColor);
};

} // namespace KesDB::Variable
