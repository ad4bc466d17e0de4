#pragma once

namespace KesUtil::ObjectPuller {

// An object that a pool prepares when it goes into the pool and when it is handed out.
class IPullingObject {
public:
    virtual ~IPullingObject() = default;
    virtual void ReadyPulling() = 0;
    virtual void ReadyUsing() = 0;
};

} // namespace KesUtil::ObjectPuller
