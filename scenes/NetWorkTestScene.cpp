/*
 * Sets up a small scene by code: the network overlay at the root, a plain titled background on
 * canvas order 0 beneath it, and the TextScene component last.
 */
#include "scenes/NetWorkTestScene.h"

#include "login/TextScene.h"
#include "scenes/NetWorkPopupTemplate.h"
#include "scenes/UiKit.h"

void BuildNetWorkTestScene(engine::Scene&) {
    BuildNetWorkPopup(nullptr);
    engine::GameObject* canvas = UiKit::Canvas("NetWorkTestCanvas", 0);
    UiKit::Image(UiKit::Fill("Background", canvas->transform()), {0.1f, 0.1f, 0.1f, 1.0f});
    UiKit::Label(UiKit::Rect("Title", canvas->transform(), {0.0f, 600.0f}, {1000.0f, 160.0f}), "Network test", 72);
    engine::GameObject::Create("TextScene")->AddComponent<TextScene>();
}
