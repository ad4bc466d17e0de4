#include "Runtime/DB/EncryptedIntVariable.h"

#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/NumberText.h"

#include <random>

namespace KesDB::Variable {

namespace {

// One generator for every instance, seeded once by the platform; masks cover 0 to 2147483646.
int DrawMask() {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 2147483646)(generator);
}

} // namespace

EncryptedIntVariable::EncryptedIntVariable() : EncryptedIntVariable(0) {}

EncryptedIntVariable::EncryptedIntVariable(int value) : seed(DrawMask()) {
    data = value ^ seed;
    NotifyChanged();
}

void EncryptedIntVariable::SetAsInt(int value) {
    data = value ^ seed;
    NotifyChanged();
}

std::string EncryptedIntVariable::AsString() const {
    return NumberText::FormatInt(AsInt(), NumberText::Locale::Current);
}

void EncryptedIntVariable::SetAsString(const std::string& value) { SetAsInt(IntVariable::parse(value)); }

void EncryptedIntVariable::SetAsFloat(float value) { SetAsInt(NumberText::TruncateToInt(value)); }

} // namespace KesDB::Variable
