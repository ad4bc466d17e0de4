/*
 * Keeps idle objects in a queue: Init stores the callbacks before it creates objects ahead,
 * returned objects join the back, and a request takes the front one or creates another when none
 * is idle.
 */
#include "Runtime/ObjectPuller/ObjectPuller.h"

#include <stdexcept>

namespace KesUtil::ObjectPuller {

void ObjectPuller::Init(CreateFunction create, ObjectFunction pulling, ObjectFunction usingObject) {
    createFunction = std::move(create);
    pullingFunction = std::move(pulling);
    usingFunction = std::move(usingObject);
    for (int i = 0; i < pullingSize; ++i)
        PullingObject(createFunction());
}

void ObjectPuller::PullingObject(IPullingObject* object) {
    object->ReadyPulling();
    // Runs after the object's own preparation and before it can be handed out again.
    if (pullingFunction) pullingFunction(object);
    objectList.push_back(object);
}

IPullingObject* ObjectPuller::GetObject() {
    IPullingObject* object = nullptr;
    if (objectList.empty()) {
        if (!createFunction) throw std::logic_error("ObjectPuller::GetObject on an empty pool before Init");
        object = createFunction();
    } else {
        object = objectList.front();
        objectList.pop_front();
    }
    object->ReadyUsing();
    if (usingFunction) usingFunction(object);
    return object;
}

} // namespace KesUtil::ObjectPuller
