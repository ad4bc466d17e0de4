#pragma once

#include "Runtime/DB/Delegate.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace KesUtil::SkinSystem {

struct SkinConfig;
class SkinBase;

// One skin group: its configuration, the skin applied last and the objects registered with it.
class SkinController {
public:
    // Takes the configuration and loads its skin.
    void Init(const SkinConfig& config);
    // Loads the skin from the group's skin path and applies it to every registered object in
    // registration order, then raises OnChangedSkin; the skin applied last is not loaded again.
    void Load(const std::string& skinName);
    // Registers the object and applies the current skin to it at once.
    void AddSkinObject(SkinBase* skinObject);
    void RemoveSkinObject(SkinBase* skinObject);

    const std::shared_ptr<SkinConfig>& Config() const { return config; }
    const std::string& AppliedSkinName() const { return applyedSkinName; }
    // The registered objects that still live, in registration order.
    std::vector<SkinBase*> SkinObjects() const;

    KesDB::Event<> OnChangedSkin;

private:
    std::shared_ptr<SkinConfig> config;
    std::string applyedSkinName;
    bool hasApplied = false;
    std::vector<engine::Ref<SkinBase>> SkinObjetList;
};

} // namespace KesUtil::SkinSystem
