#include "scenes/Loading.h"

#include "scenes/UiKit.h"
#include "ui/SceneChange.h"

namespace {

// Above every screen and popup of the game, the network overlay included.
constexpr int OverlayOrder = 1000;

} // namespace

void BuildLoading(engine::Scene&) {
    engine::GameObject* canvas = UiKit::Canvas("LoadingCanvas", OverlayOrder);
    engine::GameObject* fade = UiKit::Fill("FadeImage", canvas->transform());
    canvas->AddComponent<SceneChange>()->fadeImage = UiKit::Image(fade, engine::Color::clear);
}
