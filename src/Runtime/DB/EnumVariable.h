#pragma once

#include "Runtime/DB/Delegate.h"
#include "Runtime/DB/EnumInfo.h"
#include "Runtime/DB/Exceptions.h"
#include "Runtime/DB/IEnumVariable.h"
#include "Runtime/DB/IStringParser.h"
#include "Runtime/DB/NumberText.h"
#include "Runtime/DB/VariableBase.h"

namespace KesDB::Variable {

// One value of the enumeration T (32-bit values; its names come from EnumNames<T>). Every set stores
// the value and then runs the value's per-value action, the typed subscribers and the untyped ones,
// in that order, whether or not the value changed. Its text is the member name; reading accepts a
// quoted name, a bare name or a bare number.
template <class T> class EnumVariable : public VariableBase, public virtual IEnumVariable<T> {
public:
    using typename IEnumVariable<T>::EnumCallback;

    EnumVariable() = default;
    explicit EnumVariable(T value) { SetData(value); }

    using VariableBase::Subscribe;
    using VariableBase::Unsubscribe;
    void Subscribe(const EnumCallback& callback, bool needFirstCall) override {
        typedActions.Add(callback);
        if (needFirstCall && callback) callback(*this);
    }
    void Unsubscribe(const EnumCallback& callback) override { typedActions.Remove(callback); }
    OnChangedValueToDelegator<T>& OnSetValueActions() override { return onSetValueActions; }
    void SetOnSetValueActions(OnChangedValueToDelegator<T> actions) override { onSetValueActions = std::move(actions); }

    T AsEnum() const override { return data(); }
    void SetAsEnum(T value) override { Store(value); }
    // Any integer is stored, also one that no member names.
    int AsInt() const override { return static_cast<int>(data()); }
    void SetAsInt(int value) override { Store(static_cast<T>(value)); }
    float AsFloat() const override { return static_cast<float>(AsInt()); }
    void SetAsFloat(float value) override { SetAsInt(NumberText::TruncateToInt(value)); }
    bool AsBool() const override { return AsInt() != 0; }
    void SetAsBool(bool value) override { SetAsInt(value ? 1 : 0); }
    std::string AsString() const override { return EnumNames<T>::Info().Format(AsInt()); }
    // Raises ArgumentException for text that is no member name or number; nothing is stored. The
    // message never quotes the text, which may come from a decrypted table file.
    void SetAsString(const std::string& value) override {
        int parsed = 0;
        if (!EnumNames<T>::Info().TryParse(value, parsed)) throw ArgumentException("Requested value was not found.");
        SetAsInt(parsed);
    }

    // True when every bit of `flag` is set in the value.
    bool HasFlag(T flag) const {
        auto bits = static_cast<unsigned>(flag);
        return (static_cast<unsigned>(AsInt()) & bits) == bits;
    }

    void UnsubscribeAll() override {
        typedActions.Clear();
        VariableBase::UnsubscribeAll();
    }
    void ClearNotifyAndBinding() override {
        typedActions.Clear();
        VariableBase::ClearNotifyAndBinding();
    }
    void NotifyChanged() override {
        T value = data();
        auto action = onSetValueActions.Get(value);
        if (action) action();
        typedActions.Invoke(*this);
        VariableBase::NotifyChanged();
    }
    using VariableBase::NotifyChanged;

    DataType Type() const override { return DataType::Enum; }
    void BuildVariable(std::string_view json, int& counter, Storage::IStringParser& parser) override {
        if (Storage::IStringParser::IsQuoteAt(json, counter)) {
            parser.BuildStringVariable(*this, json, counter);
        } else {
            parser.BuildNumberVariable(*this, json, counter);
        }
    }

    virtual T data() const { return stored; }
    virtual void SetData(T value) { stored = value; }

private:
    void Store(T value) {
        SetData(value);
        NotifyChanged();
    }

    T stored{};
    Event<IEnumVariable<T>&> typedActions;
    OnChangedValueToDelegator<T> onSetValueActions;
};

} // namespace KesDB::Variable
