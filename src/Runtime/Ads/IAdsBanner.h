#pragma once

#include "engine/core/Vector2.h"

namespace engine {
class Transform;
}

namespace KesUtil::Ads {

// One banner view of a platform.
class IAdsBanner {
public:
    virtual ~IAdsBanner() = default;
    virtual bool IsReady() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual void SetPosition(engine::Transform* parent, engine::Vector2 position) = 0;
};

} // namespace KesUtil::Ads
