/*
 * Turns a tagged parameter value into text and compares two such values. The kind tells which of
 * the integer, real and text slots carries the value; the constructors leave the other slots at
 * their defaults.
 */
#include "Runtime/Analytics/EventValue.h"

#include "engine/core/Culture.h"
#include "engine/core/TextFormat.h"

namespace KesUtil::Analytics {

EventValue EventValue::Other(std::string textForm) {
    EventValue value;
    value.kind = Kind::Other;
    value.text = std::move(textForm);
    return value;
}

std::string EventValue::ToString() const {
    switch (kind) {
    case Kind::None:
        return {};
    case Kind::Int32:
    case Kind::Int64:
        return std::to_string(integer);
    case Kind::Float:
        // The value was widened from a float, so narrowing restores it exactly; kept as a double,
        // 0.1f would be 0.10000000149.
        return engine::ToString(static_cast<float>(real), engine::Culture::Invariant());
    case Kind::Double:
        return engine::ToString(real, engine::Culture::Invariant());
    case Kind::Bool:
        return integer != 0 ? "True" : "False";
    case Kind::Text:
    case Kind::Other:
        return text;
    }
    return text;
}

bool EventValue::operator==(const EventValue& other) const {
    // The kind counts too: an Int32 of 5 and an Int64 of 5 are unequal.
    return kind == other.kind && integer == other.integer && real == other.real && text == other.text;
}

} // namespace KesUtil::Analytics
