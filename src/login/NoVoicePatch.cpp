/*
 * Puts the login screen into its finished-download state in one pass at creation, leaving out
 * whichever of the view's elements is null.
 */
#include "login/NoVoicePatch.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

void NoVoicePatch::Awake() {
    engine::Debug::Log("Voice patch: nothing to download");
    if (view.patchText) view.patchText->gameObject()->SetActive(false);
    if (view.patchBar)
        if (engine::Transform* frame = view.patchBar->transform()->parent()) frame->gameObject()->SetActive(false);
    if (view.playBtn) view.playBtn->SetActive(true);
    gameObject()->SetActive(false);
}
