/*
 * Joins the large number to the data store's variable interface. Its text form goes through the
 * string parser, the int, float and bool conversions all throw, and normalising the number is what
 * triggers a notification, which a flag can hold back.
 */
#include "Runtime/InfinityNumber/InfinityNumberVariable.h"

#include "Runtime/DB/Exceptions.h"
#include "Runtime/DB/IStringParser.h"

namespace KesUtil::InfinityNumber {

namespace {

[[noreturn]] void notSupported() {
    throw KesDB::SystemException("Not Support");
}

} // namespace

int InfinityNumberVariable::AsInt() const {
    notSupported();
}
void InfinityNumberVariable::SetAsInt(int) {
    notSupported();
}
float InfinityNumberVariable::AsFloat() const {
    notSupported();
}
void InfinityNumberVariable::SetAsFloat(float) {
    notSupported();
}
bool InfinityNumberVariable::AsBool() const {
    notSupported();
}
void InfinityNumberVariable::SetAsBool(bool) {
    notSupported();
}

void InfinityNumberVariable::BuildVariable(std::string_view json, int& counter, KesDB::Storage::IStringParser& parser) {
    parser.BuildStringVariable(*this, json, counter);
}

void InfinityNumberVariable::NotifyChanged() {
    if (!isTurnOffNotify) VariableBase::NotifyChanged();
}

// The argument is ignored; forwarding to the other overload keeps the turn-off flag in force here
// too.
void InfinityNumberVariable::NotifyChanged(KesDB::Variable::IVariableReadOnly*) {
    NotifyChanged();
}

void InfinityNumberVariable::SetWithoutNotify(const std::function<void()>& action) {
    isTurnOffNotify = true;
    try {
        action();
    } catch (...) {
        // Clearing the flag on the error path too keeps a throwing action from leaving the
        // variable silent.
        isTurnOffNotify = false;
        throw;
    }
    isTurnOffNotify = false;
}

// Normalising comes first, so subscribers read the number in normal form.
void InfinityNumberVariable::adjustmentUnit() {
    InfinityNumber::adjustmentUnit();
    NotifyChanged();
}

} // namespace KesUtil::InfinityNumber
