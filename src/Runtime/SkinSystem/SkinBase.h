#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace KesUtil::SkinSystem {

struct SkinConfig;
class SkinController;

// A skinnable object: one part of a skin group, recoloured (or re-sprited) by the group's skin.
// It joins its group when it starts (unless `isAutoInitSkin` is off; then on its first
// SetPartsName), takes the group's skin at once and at every change, and leaves the group when
// destroyed.
class SkinBase : public engine::Component {
public:
    SkinBase() = default;
    // A copy joins the group on its own start.
    SkinBase(const SkinBase& other);

    void Start() override;
    void OnDestroy() override;

    // Joins the group when not yet a member, then shows the skin with the new part name.
    void SetPartsName(const std::string& partsName);
    void ApplySkinAndSaveLastConfig(const std::shared_ptr<SkinConfig>& config);

    std::string groupName;
    std::string partsName;
    bool isAutoInitSkin = true;

protected:
    virtual void applySkin(const SkinConfig& config) = 0;

private:
    void initSkin();

    std::shared_ptr<SkinConfig> lastConfig;
    bool isInit = false;
    std::weak_ptr<SkinController> group;
};

} // namespace KesUtil::SkinSystem
