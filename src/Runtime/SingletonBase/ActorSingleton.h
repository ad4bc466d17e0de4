#pragma once

#include "Runtime/SingletonBase/ActorRecord.h"
#include "Runtime/SingletonBase/ISingleton.h"
#include "engine/core/Component.h"

#include <string>

namespace KesUtil::SingletonBase {

// ActorHardBase with a creation callback: T implements ISingleton, and OnCreatedSingleton runs on
// the new component after it is recorded and before its object is kept across scene loads, so it
// may read Instance.
template <class T> class ActorSingleton : public engine::Component {
public:
    static inline std::string SingletonName = "Singleton";

    static T* Instance() {
        if (T* live = record.Live()) return live;
        return record.Create(SingletonName, [](T& created) { static_cast<ISingleton&>(created).OnCreatedSingleton(); });
    }

    static bool IsCreated() { return record.Live() != nullptr; }

private:
    static inline ActorRecord<T> record;
};

} // namespace KesUtil::SingletonBase
