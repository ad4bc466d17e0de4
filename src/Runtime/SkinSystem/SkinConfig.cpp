/*
 * Answers a part's colour from the loaded skin table, or logs an error and gives white when
 * SkinData is null.
 */
#include "Runtime/SkinSystem/SkinConfig.h"

#include "Runtime/SkinSystem/SkinScriptableData.h"
#include "engine/core/Debug.h"

namespace KesUtil::SkinSystem {

engine::Color SkinConfig::GetColor(const std::string& partsName) const {
    if (SkinData) return SkinData->GetColor(partsName);
    engine::Debug::LogError("not found color " + partsName);
    return engine::Color::white;
}

} // namespace KesUtil::SkinSystem
