// Any request path under "/patch/" is answered with a file of the patch folder or 404: never with
// a file outside the folder, whether reached by "..", a backslash, a NUL or a link out of it.
#include "engine/core/Debug.h"
#include "gameserver/PatchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* Outside = "outside the patch folder";

std::filesystem::path MakeFolders() {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("patch_folder_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "patch" / "Channel" / "b1" / "1");
    std::ofstream(root / "secret.txt") << Outside;
    std::ofstream(root / "patch" / "Channel" / "b1" / "1" / "bundle") << "a bundle";
    std::error_code ignored;
    std::filesystem::create_symlink(root / "secret.txt", root / "patch" / "Channel" / "link", ignored);
    std::filesystem::create_directory_symlink(root, root / "patch" / "up", ignored);
    return root / "patch";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const gameserver::PatchFolder folder(MakeFolders());
    engine::Debug::SetEcho(false);
    gameserver::HttpExchange exchange;
    exchange.method = "GET";
    exchange.path =
        std::string(gameserver::PatchFolder::Prefix) + std::string(reinterpret_cast<const char*>(data), size);
    const gameserver::HttpAnswer answer = folder.Answer(exchange, "http://127.0.0.1:1");
    if (answer.status != 200 && answer.status != 404) std::abort();
    if (answer.body.find(Outside) != std::string::npos) std::abort();
    return 0;
}
