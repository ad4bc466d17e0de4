/*
 * Builds a controller for each listed group and hands it out by group name from one process-wide
 * map. A group must be set up by Awake before Get asks for it.
 */
#include "Runtime/SkinSystem/SkinManager.h"

#include "Runtime/SkinSystem/SkinController.h"

#include <map>
#include <stdexcept>

namespace KesUtil::SkinSystem {

namespace {

std::map<std::string, std::shared_ptr<SkinController>>& Controllers() {
    static std::map<std::string, std::shared_ptr<SkinController>> skinControllers;
    return skinControllers;
}

} // namespace

void SkinManager::Awake() {
    for (const SkinConfig& config : SkinConfigList) {
        auto controller = std::make_shared<SkinController>();
        // Stored before Init, so a Get made while the skin loads already finds it. When a group
        // name is listed twice, the later entry stays.
        Controllers()[config.GroupName] = controller;
        controller->Init(config);
    }
}

std::shared_ptr<SkinController> SkinManager::Get(const std::string& groupName) {
    const auto found = Controllers().find(groupName);
    if (found == Controllers().end())
        throw std::out_of_range("Need Config at SkinManager.SkinConfigList, groupName: " + groupName);
    return found->second;
}

void SkinManager::Reset() {
    Controllers().clear();
}

} // namespace KesUtil::SkinSystem
