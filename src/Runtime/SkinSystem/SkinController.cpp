/*
 * Holds one group's configuration and passes it to the registered objects. Init must come first,
 * since Load and AddSkinObject both use the configuration it creates. Each object gets the same
 * shared configuration, so the skin loaded last is also what it sees when its part name changes.
 */
#include "Runtime/SkinSystem/SkinController.h"

#include "Runtime/SkinSystem/SkinBase.h"
#include "Runtime/SkinSystem/SkinConfig.h"
#include "Runtime/SkinSystem/SkinScriptableData.h"
#include "engine/io/Resources.h"

#include <algorithm>

namespace KesUtil::SkinSystem {

void SkinController::Init(const SkinConfig& given) {
    // A private copy, so a later Load does not change the entry in the caller's list.
    config = std::make_shared<SkinConfig>(given);
    Load(config->SkinName);
}

void SkinController::Load(const std::string& skinName) {
    // hasApplied lets the first Load run even when the skin name is empty and so equals the
    // initial applyedSkinName.
    if (hasApplied && skinName == applyedSkinName) return;
    hasApplied = true;
    applyedSkinName = skinName;
    config->SkinName = skinName;
    SkinScriptableData::RegisterAsset();
    config->SkinData = engine::Resources::Load<SkinScriptableData>(config->SkinPath + "/" + skinName + "/SkinData");
    // The loop runs over a separate list, so registering or removing an object meanwhile does not
    // invalidate it.
    for (SkinBase* skinObject : SkinObjects())
        skinObject->ApplySkinAndSaveLastConfig(config);
    OnChangedSkin.Invoke();
}

void SkinController::AddSkinObject(SkinBase* skinObject) {
    SkinObjetList.emplace_back(skinObject);
    skinObject->ApplySkinAndSaveLastConfig(config);
}

void SkinController::RemoveSkinObject(SkinBase* skinObject) {
    // Entries whose object is already gone are dropped as well.
    std::erase_if(SkinObjetList,
                  [skinObject](const engine::Ref<SkinBase>& entry) { return !entry || entry.get() == skinObject; });
}

std::vector<SkinBase*> SkinController::SkinObjects() const {
    std::vector<SkinBase*> live;
    for (const engine::Ref<SkinBase>& entry : SkinObjetList)
        if (SkinBase* skinObject = entry.get()) live.push_back(skinObject);
    return live;
}

} // namespace KesUtil::SkinSystem
