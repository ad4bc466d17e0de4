#pragma once

#include "Runtime/DB/VariableBase.h"

namespace KesDB::Variable {

// An observable boolean. Its text is "true" or "false"; text setters accept only those words.
class BoolVariable : public VariableBase {
public:
    BoolVariable() = default;
    explicit BoolVariable(bool value) { SetData(value); }

    DataType Type() const override { return DataType::Bool; }

    bool AsBool() const override { return data(); }
    void SetAsBool(bool value) override;
    int AsInt() const override { return data() ? 1 : 0; }
    void SetAsInt(int value) override { SetAsBool(value != 0); }
    float AsFloat() const override { return data() ? 1.0f : 0.0f; }
    // NaN counts as "not equal to 0".
    void SetAsFloat(float value) override { SetAsBool(value != 0.0f); }
    std::string AsString() const override { return data() ? "true" : "false"; }
    // Raises FormatException for any text but the two words; then nothing is stored or notified.
    void SetAsString(const std::string& value) override;

    // Stores and notifies only when the value differs from the stored one.
    void SetValueIfChagned(bool value);

    virtual bool data() const { return stored; }
    virtual void SetData(bool value) { stored = value; }

private:
    bool stored = false;
};

} // namespace KesDB::Variable
