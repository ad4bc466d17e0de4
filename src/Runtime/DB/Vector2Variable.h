#pragma once

#include "Runtime/DB/CompositeVariableBase.h"
#include "Runtime/DB/Delegate.h"
#include "Runtime/DB/IVector2VariableReadOnly.h"

namespace KesDB::Variable {

// A plain pair of floats. Its text is "x,y" in the current locale; it reads that quoted text or an
// object holding "x" and "y" entries in either order. It refuses As<T>().
class Vector2Variable : public CompositeVariableBase, public virtual IVector2VariableReadOnly {
public:
    using Vector2Callback = Callback<IVector2VariableReadOnly&>;

    Vector2Variable() = default;
    Vector2Variable(float x, float y) : x(x), y(y) {}

    void Subscribe(const Vector2Callback& callback, bool needFirstCall);
    void Unsubscribe(const Vector2Callback& callback) { onChangedValueActions.Remove(callback); }
    using CompositeVariableBase::Subscribe;
    using CompositeVariableBase::Unsubscribe;

    float X() const override { return x; }
    float Y() const override { return y; }
    engine::Vector2 AsVector() const override { return engine::Vector2(x, y); }
    // Stores both, then calls the subscribers.
    void SetAsVector(const engine::Vector2& value);
    engine::Vector2 AsVectorWithoutNotify() const { return AsVector(); }
    void SetAsVectorWithoutNotify(const engine::Vector2& value);
    // Drops the fractional parts (toward zero), then calls the subscribers.
    void SetFloor();
    bool Equals(const engine::Vector2& value) const { return x == value.x && y == value.y; }

    std::string AsString() const override;
    // Stores the pieces that parse and notifies nobody; text without "," raises
    // IndexOutOfRangeException after x was handled.
    void SetAsString(const std::string& value) override;

    void UnsubscribeAll() override { onChangedValueActions.Clear(); }
    void NotifyChanged() override { onChangedValueActions.Invoke(*this); }
    void NotifyChanged(IVariableReadOnly*) override { NotifyChanged(); }
    void ClearNotifyAndBinding() override { onChangedValueActions.Clear(); }

    DataType Type() const override { return DataType::Vector2; }
    IVariable* AsVariable() override { return this; }
    void BuildVariable(std::string_view json, int& counter, Storage::IStringParser& parser) override;
    void BuildFormattedString(std::string& builder, Storage::IStringFormatter& formatter) const override;

protected:
    void RefuseCast() override { throw NotImplemented(); }

private:
    // Reads {"x":..,"y":..} up to its first "}"; fewer than two entries raise IndexOutOfRangeException.
    void ScanObject(std::string_view json, int& counter);

    float x = 0;
    float y = 0;
    Event<IVector2VariableReadOnly&> onChangedValueActions;
};

} // namespace KesDB::Variable
