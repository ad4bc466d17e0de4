#pragma once

#include "Runtime/DB/VariableBase.h"
#include "Runtime/InfinityNumber/InfinityNumber.h"

#include <functional>
#include <string>

namespace KesUtil::InfinityNumber {

// A large number as an observable data-store variable of kind String: its text form is what the
// data store saves, and every change (construction, Set, SetByString, in-place arithmetic, an
// AsString write) notifies its subscribers. The number conversions are not supported.
class InfinityNumberVariable : public InfinityNumber, public KesDB::Variable::VariableBase {
public:
    InfinityNumberVariable() : InfinityNumberVariable(0, 0) {}
    InfinityNumberVariable(int32_t quantity, int32_t unit) : InfinityNumber(quantity, unit) {}
    InfinityNumberVariable(const InfinityNumberVariable&) = delete;
    InfinityNumberVariable& operator=(const InfinityNumberVariable&) = delete;

    KesDB::DataType Type() const override { return KesDB::DataType::String; }

    std::string AsString() const override { return GetNumberString(' '); }
    void SetAsString(const std::string& value) override { SetByString(value, ' '); }
    int AsInt() const override;
    void SetAsInt(int value) override;
    float AsFloat() const override;
    void SetAsFloat(float value) override;
    bool AsBool() const override;
    void SetAsBool(bool value) override;

    // Quoted text through the reader's string entry, read back through SetAsString.
    void BuildVariable(std::string_view json, int& counter, KesDB::Storage::IStringParser& parser) override;

    // Both forms call every subscriber with this variable unless notifications are turned off.
    void NotifyChanged() override;
    void NotifyChanged(KesDB::Variable::IVariableReadOnly* value) override;

    // Runs `action` with notifications turned off.
    void SetWithoutNotify(const std::function<void()>& action);

    std::string ToString() const override { return GetNumberString(' '); }

protected:
    void adjustmentUnit() override;

private:
    bool isTurnOffNotify = false;
};

} // namespace KesUtil::InfinityNumber
