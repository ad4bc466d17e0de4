#pragma once

namespace KesUtil::SingletonBase {

// A plain service that does its set-up once, right after it is constructed.
class ISingletonObject {
public:
    virtual ~ISingletonObject() = default;
    virtual void Initialize() = 0;
};

} // namespace KesUtil::SingletonBase
