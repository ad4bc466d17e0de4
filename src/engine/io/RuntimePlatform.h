#pragma once

namespace engine {

// The platform the game runs on; the desktop and headless builds report LinuxPlayer.
enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer };

} // namespace engine
