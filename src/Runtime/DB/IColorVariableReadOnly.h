/*
 * Declares what a reader of a colour may do: subscribe to its changes and take it as single
 * channels, an average, an engine colour or text, with no setter among them.
 */
#pragma once

#include "Runtime/DB/Callback.h"
#include "engine/core/Color.h"

#include <string>

namespace KesDB::Variable {

// The read side of a colour variable.
class IColorVariableReadOnly {
public:
    using ColorCallback = Callback<IColorVariableReadOnly&>;

    // Virtual, so deleting through this interface also runs the implementing class's destructor.
    virtual ~IColorVariableReadOnly() = default;
    virtual void Subscribe(const ColorCallback& callback, bool needFirstCall) = 0;
    virtual void Unsubscribe(const ColorCallback& callback) = 0;
    virtual float R() const = 0;
    virtual float G() const = 0;
    virtual float B() const = 0;
    virtual float A() const = 0;
    virtual float RGBAverage() const = 0;
    virtual engine::Color AsColor() const = 0;
    virtual std::string AsString() const = 0;
};

} // namespace KesDB::Variable
