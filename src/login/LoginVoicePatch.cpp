/*
 * Keeps one replaceable placer for the login scene's voice download and falls back to NoVoicePatch
 * while none is installed.
 */
#include "login/LoginVoicePatch.h"

#include "login/NoVoicePatch.h"

namespace {

LoginVoicePatch::Placer& Installed() {
    // Built on first use, so Install works even during static initialisation.
    static LoginVoicePatch::Placer placer;
    return placer;
}

} // namespace

void LoginVoicePatch::Install(Placer placer) {
    Installed() = std::move(placer);
}

void LoginVoicePatch::Place(engine::GameObject& holder, const LoginPatchView& view) {
    if (const Placer& placer = Installed()) {
        placer(holder, view);
        return;
    }
    holder.AddComponent<NoVoicePatch>()->view = view;
}
