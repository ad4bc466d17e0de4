#pragma once

#include "Runtime/SingletonBase/ActorRecord.h"
#include "engine/core/Component.h"

#include <string>

namespace KesUtil::SingletonBase {

// Base of component singletons made on first use: the first read of Instance makes a new scene
// object named SingletonName with a T on it and keeps it across scene loads. A T placed in a scene
// by hand is not looked for. When the recorded object has been destroyed, the next read makes a
// new one.
template <class T> class ActorHardBase : public engine::Component {
public:
    // The name of the object made for the instance; a derived type may change it before the first read.
    static inline std::string SingletonName = "Singleton";

    static T* Instance() {
        if (T* live = record.Live()) return live;
        return record.Create(SingletonName, [](T&) {});
    }

    // Whether an instance is recorded; never makes one.
    static bool IsCreated() { return record.Live() != nullptr; }

private:
    static inline ActorRecord<T> record;
};

} // namespace KesUtil::SingletonBase
