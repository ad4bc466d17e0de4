#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>

// The login scene's elements that its voice download shows and reveals.
struct LoginPatchView {
    engine::Ref<engine::Text> patchText;
    // The progress bar; its parent object is the bar's frame.
    engine::Ref<engine::Image> patchBar;
    // What the download reveals when the voice clips are ready: the play button's parent. The login
    // presses Play by itself only while the play button's own flag is off, so revealing the parent
    // leaves that test to the login.
    engine::Ref<engine::GameObject> playBtn;
};

// The voice download that shares the login scene (the patch package's login stage) places itself
// through this hook; the login scene's builder calls Place on the object that carries it. Until the
// patch package installs its placer, the default reports that there is nothing to download
// (NoVoicePatch).
class LoginVoicePatch {
public:
    using Placer = std::function<void(engine::GameObject& holder, const LoginPatchView& view)>;

    // An empty placer puts the default back.
    static void Install(Placer placer);
    static void Place(engine::GameObject& holder, const LoginPatchView& view);
};
