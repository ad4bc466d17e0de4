#pragma once

namespace KesUtil::SingletonBase {

// A component singleton that wants the call right after it has been created and recorded.
class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void OnCreatedSingleton() = 0;
};

} // namespace KesUtil::SingletonBase
