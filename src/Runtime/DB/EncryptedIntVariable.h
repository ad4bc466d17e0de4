#pragma once

#include "Runtime/DB/VariableBase.h"

namespace KesDB::Variable {

// An integer variable that never holds its value in the clear: it keeps the value XOR-ed with a
// mask drawn once per instance. Outside it behaves like IntVariable, text form included; the mask
// never leaves the instance.
class EncryptedIntVariable : public VariableBase {
public:
    EncryptedIntVariable();
    explicit EncryptedIntVariable(int value);

    DataType Type() const override { return DataType::Int; }

    int AsInt() const override { return data ^ seed; }
    void SetAsInt(int value) override;
    int AsIntWithoutNotify() const { return data ^ seed; }
    void SetAsIntWithoutNotify(int value) { data = value ^ seed; }
    std::string AsString() const override;
    void SetAsString(const std::string& value) override;
    float AsFloat() const override { return static_cast<float>(AsInt()); }
    void SetAsFloat(float value) override;
    bool AsBool() const override { return data != seed; }
    void SetAsBool(bool value) override { SetAsInt(value ? 1 : 0); }

private:
    int data;
    int seed;
};

} // namespace KesDB::Variable
