#pragma once

#include "Runtime/DB/VariableBase.h"

namespace KesDB::Variable {

// An observable 32-bit float. Its text is the invariant general format (at most seven significant
// digits), and its text setter reads invariant number text, falling back to the stripped text.
class FloatVariable : public VariableBase {
public:
    FloatVariable() = default;
    explicit FloatVariable(float value) { SetData(value); }

    DataType Type() const override { return DataType::Float; }

    float AsFloat() const override { return data(); }
    void SetAsFloat(float value) override;
    int AsInt() const override;
    void SetAsInt(int value) override { SetAsFloat(static_cast<float>(value)); }
    bool AsBool() const override { return data() != 0.0f; }
    void SetAsBool(bool value) override { SetAsFloat(value ? 1.0f : 0.0f); }
    std::string AsString() const override;
    void SetAsString(const std::string& value) override { SetAsFloat(parse(value)); }

    float AsFloatWithoutNotify() const { return data(); }
    void SetAsFloatWithoutNotify(float value) { SetData(value); }

    // The float parse: the trimmed text as an invariant float; failing that, the text stripped to
    // digits, ".", "+" and "-". Raises FormatException when neither reads.
    static float parse(const std::string& text);
    // The fallback step alone, shared with the lenient integer parse.
    static float ParseStripped(const std::string& text);

    virtual float data() const { return stored; }
    virtual void SetData(float value) { stored = value; }

private:
    float stored = 0.0f;
};

} // namespace KesDB::Variable
