#pragma once

namespace Orin::VestaPatch {

// The stage of the login's voice download.
enum class PatchState {
    // Download progress.
    Donwload = 0,
    // Loading the clips.
    Apply = 1,
    Complete = 2,
    End = 3,
};

} // namespace Orin::VestaPatch
