#pragma once

namespace KesUtil::ClassInitializer {

// A component that ClassInitializer starts and shuts down in its scene's order.
class IClassInitializerObject {
public:
    virtual ~IClassInitializerObject() = default;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
};

} // namespace KesUtil::ClassInitializer
