/*
 * Each setter here funnels into one masked store followed by one notification, with text and float
 * input first turned into an int.
 */
#include "Runtime/DB/EncryptedIntVariable.h"

#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/NumberText.h"

#include "engine/core/Random.h"

namespace KesDB::Variable {

EncryptedIntVariable::EncryptedIntVariable() : EncryptedIntVariable(0) {}

// Masks come from the engine's separate mask generator, which scripted random sources never replace.
EncryptedIntVariable::EncryptedIntVariable(int value) : seed(engine::Random::MaskValue()) {
    // The mask is already set by the initializer list, so XOR-ing again restores the value: 5 with
    // mask 12 stores 9, and 9 ^ 12 gives 5.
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

void EncryptedIntVariable::SetAsString(const std::string& value) {
    SetAsInt(IntVariable::parse(value));
}

void EncryptedIntVariable::SetAsFloat(float value) {
    SetAsInt(NumberText::TruncateToInt(value));
}

} // namespace KesDB::Variable
