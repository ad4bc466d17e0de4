#pragma once

#include "Runtime/DB/VariableBase.h"

namespace KesDB::Variable {

// An observable 32-bit integer. Its text setter is lenient: "12px" gives 12 and "3.9" gives 3.
class IntVariable : public VariableBase {
public:
    IntVariable() = default;
    explicit IntVariable(int value) { SetData(value); }

    DataType Type() const override { return DataType::Int; }

    int AsInt() const override { return data(); }
    void SetAsInt(int value) override;
    float AsFloat() const override { return static_cast<float>(data()); }
    void SetAsFloat(float value) override;
    bool AsBool() const override { return data() != 0; }
    void SetAsBool(bool value) override { SetAsInt(value ? 1 : 0); }
    std::string AsString() const override;
    void SetAsString(const std::string& value) override { SetAsInt(parse(value)); }

    int AsIntWithoutNotify() const { return data(); }
    void SetAsIntWithoutNotify(int value) { SetData(value); }

    // The lenient integer parse: the whole text as an integer in the current locale; failing that,
    // the text stripped to digits, ".", "+" and "-" read as an invariant float and truncated. Raises
    // FormatException when neither reads.
    static int parse(const std::string& text);

    virtual int data() const { return stored; }
    virtual void SetData(int value) { stored = value; }

private:
    int stored = 0;
};

} // namespace KesDB::Variable
