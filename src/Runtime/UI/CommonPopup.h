#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Sprite;
class Text;
} // namespace engine

namespace KesUtil::UI {

// One reusable message popup that code lays out anew for each use: a layout call hides every part
// and shows the parts of one layout with the given texts and click actions, add-ons show further
// parts on top, and Open shows the popup. A click only runs its stored action; closing is the
// caller's part (callers usually pass Close as the action).
class CommonPopup : public engine::Component {
public:
    using Action = std::function<void()>;

    // ---- Layouts: each first hides every part and clears every action ----
    // Header, main message and close button.
    void Info(const std::string& text, Action onClickClose);
    // Main message and the left button with its text.
    void Confirm(const std::string& text, const std::string& buttonText, Action onClickLeftButton);
    // Main message and the left button with its icon.
    void Confirm(const std::string& text, std::shared_ptr<engine::Sprite> buttonIcon, Action onClickLeftButton);
    // Main message only.
    void NoButton(const std::string& text);
    // Main message only, while a long operation runs.
    void Dimmed(const std::string& text);
    // Main message, the left and the right button with their texts.
    void Select(const std::string& text, const std::string& leftButtonText, const std::string& rightButtonText,
                Action onClickLeftButton, Action onClickRightButton);
    // Header, main message, the left button with its text and the input field; the close button
    // only with a close action.
    void Input(const std::string& text, const std::string& buttonText, const std::string& inputText,
               const std::string& placeholderText, Action onClickLeftButton, Action onClickClose = nullptr);
    // Only the blocking background: the inner panel is hidden. Then opens.
    void BlockAndOpen();

    // ---- Add-ons: they hide nothing ----
    // Shows the title with the text, and the header.
    void SetTitle(const std::string& text);
    void SetSubMessage(const std::string& text);
    void SetBottomButton(const std::string& text, Action callback);
    // Shows the header and the close button.
    void SetCloseButton(Action callback);
    // The action of a click on the dimmed background.
    void SetDimmed(Action callback);

    std::string InputText() const;
    // Shows the popup and lays its shown parts out at once.
    void Open();
    // Hides the popup, shows the inner panel again and clears Id; texts and actions stay.
    void Close();

    // Click entry points, bound to the buttons and the background in the scene.
    void OnClickDimmed();
    void OnClickClose();
    void OnClickLeftButton();
    void OnClickRightButton();
    void OnClickBottomButton();

    // A free tag for the caller; "" after Close.
    std::string Id;
    Action onClickDimmed;
    Action onClickClose;
    Action onClickLeftButton;
    Action onClickRightButton;
    Action onClickBottomButton;

    // The title bar, holding the title and the close button.
    engine::Ref<engine::GameObject> header;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> mainMessageText;
    engine::Ref<engine::Text> subMessageText;
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::Text> placeholderText;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> leftButton;
    engine::Ref<engine::Button> rightButton;
    engine::Ref<engine::Button> bottomButton;
    engine::Ref<engine::Text> leftButtonText;
    engine::Ref<engine::Text> rightButtonText;
    engine::Ref<engine::Text> bottomButtonText;
    engine::Ref<engine::Image> leftButtonIcon;
    engine::Ref<engine::Image> rightButtonIcon;
    // The inner panel, optional: hidden by BlockAndOpen so that only the blocking background shows.
    engine::Ref<engine::GameObject> popup;
    // The header's parent, found on the first Open; its layout is rebuilt on every Open.
    engine::Ref<engine::RectTransform> backTrasform;

private:
    void diableAllUI();
    static void Run(const Action& action);
};

} // namespace KesUtil::UI
