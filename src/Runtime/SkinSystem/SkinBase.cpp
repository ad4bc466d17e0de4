/*
 * Ties a scene object to its group's controller: joining registers it, and the controller then
 * calls back with the configuration to show.
 */
#include "Runtime/SkinSystem/SkinBase.h"

#include "Runtime/SkinSystem/SkinConfig.h"
#include "Runtime/SkinSystem/SkinController.h"
#include "Runtime/SkinSystem/SkinManager.h"

namespace KesUtil::SkinSystem {

// The membership fields are left out: with isInit copied, initSkin would return early and the copy
// would never register itself.
SkinBase::SkinBase(const SkinBase& other)
    : engine::Component(other), groupName(other.groupName), partsName(other.partsName),
      isAutoInitSkin(other.isAutoInitSkin) {}

void SkinBase::Start() {
    if (isAutoInitSkin) initSkin();
}

void SkinBase::OnDestroy() {
    if (const auto controller = group.lock()) controller->RemoveSkinObject(this);
}

void SkinBase::initSkin() {
    if (isInit) return;
    // Get throws for an unknown group before isInit is set, so a later call can try again.
    const auto controller = SkinManager::Get(groupName);
    group = controller;
    isInit = true;
    controller->AddSkinObject(this);
}

void SkinBase::SetPartsName(const std::string& name) {
    initSkin();
    partsName = name;
    if (lastConfig) applySkin(*lastConfig);
}

void SkinBase::ApplySkinAndSaveLastConfig(const std::shared_ptr<SkinConfig>& config) {
    applySkin(*config);
    lastConfig = config;
}

} // namespace KesUtil::SkinSystem
