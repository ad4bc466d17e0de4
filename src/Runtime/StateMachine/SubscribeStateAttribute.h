#pragma once

#include "Runtime/StateMachine/EnumName.h"

#include <string>

namespace KesUtil::StateMachine {

// Marks a method of a subscriber object as a listener of one state, at a position in that state's
// listener list (-1 appends). Made from an enumeration value; keeps the value's name.
class SubscribeStateAttribute {
public:
    template <class T>
    explicit SubscribeStateAttribute(T state, int insertPosition = -1)
        : stateName(NameOf(state)), insertPosition(insertPosition) {}

    const std::string& StateName() const { return stateName; }
    int InsertPosition() const { return insertPosition; }

private:
    std::string stateName;
    int insertPosition;
};

} // namespace KesUtil::StateMachine
