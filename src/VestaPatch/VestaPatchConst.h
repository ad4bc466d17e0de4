#pragma once

#include <string_view>

namespace Orin::VestaPatch {

// Names shared by the package's build tools and its run-time code.
class VestaPatchConst {
public:
    static constexpr std::string_view KEY_VESTA_PATCH_ACTIVE_TAB = "KEY_VESTA_PATCH_ACTIVE_TAB";
    static constexpr std::string_view KEY_VESTA_PATCH_LOCALIZATION = "KEY_VESTA_PATCH_LOCALIZATION";
    static constexpr std::string_view KEY_DEPLOY_DATA = "KEY_DEPLOY_DATA";
    static constexpr std::string_view BUILD_DATA_FILE_NAME = "BuildData";
    static constexpr std::string_view PATCH_DATA_FILE_NAME = "PatchData";
    static constexpr std::string_view DEPLOY_DATA_FILE_NAME = "DeployData";
    static constexpr std::string_view CLIENT_DATA_FILE_NAME = "ClientData";
    static constexpr std::string_view FULL_DIRECTORY_NAME = "Full";
    static constexpr std::string_view PACKAGE_DIRECTORY_NAME = "Package";
    // The manifest bundle, which holds the dependencies of every bundle.
    static constexpr std::string_view ASSET_BUNDLE_MANIFEST_NAME = "AssetBundles";
    // The folder of the bundles in persistent storage and in the streaming assets.
    static constexpr std::string_view ASSET_BUNDLE_SUBDIRECTORY_NAME = "AssetBundles";
    static constexpr std::string_view LOCALIZATION_DIR = "Assets/Orin/VestaPatch/Localization";
    static constexpr std::string_view LOCALIZATION_EXT = ".vtl";
    static constexpr std::string_view VESTA_PATCH_DATA_PATH = "Assets/Resources/VestaPatchData.asset";
    static constexpr std::string_view VESTA_PATCH_EDITOR_DATA_PATH =
        "Assets/Editor/Resources/VestaPatchEditorData.asset";
};

} // namespace Orin::VestaPatch
