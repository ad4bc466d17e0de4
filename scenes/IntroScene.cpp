/*
 * Sets up the start-up scene: services first, then the table loader, then the canvas with the
 * logos, and last the IntroManager that is given the loader, the logos and the error screen. The
 * error screen shares the canvas with the logos and must be added after them to be drawn on top.
 */
#include "scenes/IntroScene.h"

#include "common/SaveXML.h"
#include "login/FirebaseManager.h"
#include "login/IntroManager.h"
#include "login/LogoSequence.h"
#include "scenes/NetWorkPopupTemplate.h"
#include "scenes/SoundSystemTemplate.h"
#include "scenes/UiKit.h"

#include <string>

namespace {

using engine::GameObject;

// The logos and each one's time on screen.
constexpr float LogoSeconds = 1.5f;

GameObject* BuildLogos(engine::Transform* canvas) {
    GameObject* logos = UiKit::Rect("Logos", canvas, {0.0f, 100.0f}, {720.0f, 720.0f});
    logos->AddComponent<LogoSequence>()->seconds = LogoSeconds;
    // Each word is used twice: "Company" names the object "CompanyLogo" and selects the sprite
    // "Sprites/UI/UI_Logo_Company". A new logo needs a sprite that follows this pattern.
    for (const char* logo : {"Company", "Title"}) {
        GameObject* picture = UiKit::Fill(std::string(logo) + "Logo", logos->transform());
        UiKit::Image(picture, engine::Color::white, std::string("Sprites/UI/UI_Logo_") + logo);
    }
    return logos;
}

// The error screen: a title and the loader's list of broken tables, above the logos.
void BuildErrorPanel(engine::Transform* canvas, IntroManager& intro) {
    GameObject* panel = UiKit::Fill("ErrorPanel", canvas);
    UiKit::Image(panel, {0.05f, 0.05f, 0.08f, 0.95f});
    GameObject* box = UiKit::Rect("ErrorBox", panel->transform(), {}, {1000.0f, 1300.0f});
    UiKit::Image(box, {0.3f, 0.1f, 0.12f, 1.0f});
    // The title covers y 370 to 610 and the text -410 to 310, so both fit the box's range of -650
    // to 650 with 60 between them. Both start empty.
    intro.errorTitle =
        UiKit::Label(UiKit::Rect("ErrorTitle", box->transform(), {0.0f, 490.0f}, {920.0f, 240.0f}), "", 46);
    intro.errorText = UiKit::Label(UiKit::Rect("ErrorText", box->transform(), {0.0f, -50.0f}, {920.0f, 720.0f}), "", 30,
                                   engine::TextAnchor::UpperLeft);
    intro.errorPanel = panel;
    panel->SetActive(false);
}

} // namespace

void BuildIntroScene(engine::Scene&) {
    // Built with a null parent, so it does not hang under the intro canvas.
    BuildSoundSystem(nullptr);
    BuildNetWorkPopup(nullptr);
    GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();

    GameObject* loader = GameObject::Create("SaveXML");
    auto* xml = loader->AddComponent<SaveXML>();

    GameObject* canvas = UiKit::Canvas("IntroCanvas", 0);
    UiKit::Image(UiKit::Fill("Background", canvas->transform()), {0.08f, 0.09f, 0.14f, 1.0f});
    GameObject* logos = BuildLogos(canvas->transform());

    auto* intro = GameObject::Create("IntroManager")->AddComponent<IntroManager>();
    intro->logos = logos;
    intro->xml = xml;
    intro->sprites = IntroManager::LoadSpriteTables();
    BuildErrorPanel(canvas->transform(), *intro);
}
