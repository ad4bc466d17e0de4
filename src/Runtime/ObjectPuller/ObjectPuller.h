#pragma once

#include "Runtime/ObjectPuller/IPullingObject.h"
#include "engine/core/Component.h"

#include <deque>
#include <functional>

namespace KesUtil::ObjectPuller {

// A pool component of IPullingObject objects, reused first in, first out. "Pulling" an object puts
// it back into the pool. The pool does not own its objects: whoever the creation callback hands
// them to does (their scene, for components).
class ObjectPuller : public engine::Component {
public:
    using CreateFunction = std::function<IPullingObject*()>;
    using ObjectFunction = std::function<void(IPullingObject*)>;

    // How many objects Init creates ahead.
    int pullingSize = 10;

    void Init(CreateFunction createFunction, ObjectFunction pullingFunction, ObjectFunction usingFunction);
    void PullingObject(IPullingObject* object);
    // The oldest idle object, or a new one when none is idle.
    IPullingObject* GetObject();
    // The same object as T, or nothing when it is not a T (the object stays handed out).
    template <class T> T* GetObject() { return dynamic_cast<T*>(GetObject()); }

private:
    std::deque<IPullingObject*> objectList;
    CreateFunction createFunction;
    ObjectFunction usingFunction;
    ObjectFunction pullingFunction;
};

} // namespace KesUtil::ObjectPuller
