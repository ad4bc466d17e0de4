/*
 * Shows a quit confirmation as one screen of the UI flow. Initialize hides and registers it; when
 * the flow reports it opened, Open fills the texts and takes over the back key. Close steps the
 * flow back before hiding the object, while Exit ends the application.
 */
#include "Runtime/UI/ExitPopup.h"

#include "Runtime/Translate/TranslateManager.h"
#include "Runtime/UIFlow/UIFlow.h"
#include "engine/core/GameObject.h"
#include "engine/io/Application.h"
#include "engine/ui/Text.h"

namespace KesUtil::UI {

namespace {

// The scene's translation of the framework's texts: its translation manager's.
ExitPopup::Translator SceneTranslator() {
    return [](const std::string& id) {
        // The manager is fetched on every lookup, so one that appears later is picked up; until
        // then the id itself, such as "exit", is the text.
        const Translate::TranslateManager* manager = Translate::TranslateManager::Instance();
        return manager != nullptr ? manager->GetText(id) : id;
    };
}

} // namespace

void ExitPopup::Initialize() {
    gameObject()->SetActive(false);
    UIFlow::UIFlow::Instance()->RegisterUI(this);
}

void ExitPopup::Deinitialize() {
    // IsCreated is asked first so that teardown does not call Instance when there is no flow.
    if (UIFlow::UIFlow::IsCreated()) UIFlow::UIFlow::Instance()->UnregisterUI(this);
}

void ExitPopup::OnOpenedUI(UIFlow::IUIFlowObject*, const std::any&) {
    Open();
}

UIFlow::OnCloseUIResult ExitPopup::OnClosedUI(UIFlow::IUIFlowObject*, std::function<void()>, const std::any&) {
    return UIFlow::OnCloseUIResult::DoNotWait;
}

void ExitPopup::Open() {
    if (engine::Text* title = titleText.get()) title->text = translate("exit");
    if (engine::Text* message = messageText.get()) message->text = translate("exit_again");
    gameObject()->SetActive(true);
    // The back key pressed again quits.
    const engine::Ref<ExitPopup> self(this);
    UIFlow::UIFlow::Instance()->SetBackKeyAction([self] {
        if (ExitPopup* popup = self.get()) popup->Exit();
    });
}

void ExitPopup::Close() {
    UIFlow::UIFlow* flow = UIFlow::UIFlow::Instance();
    // When another screen is current, going back would close that screen instead of the popup.
    if (flow->CurrentUI() == this) flow->Back(UIFlow::CloseMode::Disable);
    gameObject()->SetActive(false);
}

void ExitPopup::Exit() {
    engine::Application::Quit();
}

std::string ExitPopup::translate(const std::string& id) {
    if (!translator) translator = SceneTranslator();
    return translator(id);
}

} // namespace KesUtil::UI
