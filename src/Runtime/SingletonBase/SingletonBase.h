#pragma once

#include "Runtime/SingletonBase/ISingletonObject.h"

#include <memory>

namespace KesUtil::SingletonBase {

// Base of plain framework services: the one T is made on the first read of Instance and lives for
// the whole run. Each T has its own record. Creation is tried once: a failure goes to the caller of
// that first read, and later reads return what was recorded (nothing when the constructor failed).
template <class T> class SingletonBase : public ISingletonObject {
public:
    static T* Instance() {
        // isInit is set before construction, so a read from T's constructor returns nothing
        // instead of starting a second creation.
        if (instance || isInit) return instance.get();
        isInit = true;
        instance = std::make_unique<T>();
        // Recorded before Initialize, so Initialize and what it calls see the same object.
        static_cast<ISingletonObject&>(*instance).Initialize();
        return instance.get();
    }

    static bool IsInit() { return isInit; }

private:
    static inline std::unique_ptr<T> instance;
    static inline bool isInit = false;
};

} // namespace KesUtil::SingletonBase
