#pragma once

#include "Runtime/ClassInitializer/IClassInitializerObject.h"
#include "Runtime/UIFlow/IUIFlowObject.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

namespace KesUtil::UI {

// The quit confirmation of a scene that uses the UI flow. While it is open the back key quits the
// application. The class initializer starts it hidden and registered with the UI flow; the scene's
// screens open it through the UI flow, and its cancel and quit buttons are bound to Close and Exit.
class ExitPopup : public engine::Component,
                  public UIFlow::IUIFlowObject,
                  public ClassInitializer::IClassInitializerObject {
public:
    using Translator = std::function<std::string(const std::string& id)>;

    // Hides the popup and registers it with the UI flow.
    void Initialize() override;
    void Deinitialize() override;

    void OnOpenedUI(UIFlow::IUIFlowObject* fromUI, const std::any& parameter) override;
    UIFlow::OnCloseUIResult OnClosedUI(UIFlow::IUIFlowObject* fromUI, std::function<void()> finishCallback,
                                       const std::any& parameter) override;

    // Fills the texts, shows the popup and makes the back key quit.
    void Open();
    // The cancel button: goes back when the popup is the current screen, and hides it in any case.
    void Close();
    // The quit button.
    void Exit();

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> messageText;
    // The translation lookup; when unset it becomes the scene's translation on first use.
    Translator translator;

private:
    std::string translate(const std::string& id);
};

} // namespace KesUtil::UI
