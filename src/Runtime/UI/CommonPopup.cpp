/*
 * Lays out one reusable popup by showing and hiding its parts. Each layout method, such as Info or
 * Select, first resets everything through diableAllUI, then shows its parts and stores its
 * callbacks. The Set methods add to the current layout, so they must be called after it. Open
 * activates the object and rebuilds the layout, and the OnClick methods run the stored callbacks
 * through Run.
 */
#include "Runtime/UI/CommonPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

#include <type_traits>
#include <utility>

namespace KesUtil::UI {

namespace {

// An unassigned or destroyed part is skipped, so a popup can go without some of them. A component
// is shown or hidden through its game object.
template <class T> void Show(const engine::Ref<T>& part, bool shown) {
    T* target = part.get();
    if (!target) return;
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        target->SetActive(shown);
    } else {
        target->gameObject()->SetActive(shown);
    }
}

void Write(const engine::Ref<engine::Text>& part, const std::string& text) {
    if (engine::Text* target = part.get()) target->text = text;
}

} // namespace

// Clears the callbacks as well as the parts, so no button keeps the action of an earlier layout.
// Of the texts only the title is emptied; the others keep their old content while hidden.
void CommonPopup::diableAllUI() {
    onClickDimmed = onClickClose = onClickLeftButton = onClickRightButton = onClickBottomButton = nullptr;
    Write(titleText, "");
    Show(header, false);
    Show(titleText, false);
    Show(mainMessageText, false);
    Show(subMessageText, false);
    Show(inputField, false);
    Show(closeButton, false);
    Show(leftButton, false);
    Show(rightButton, false);
    Show(bottomButton, false);
    Show(leftButtonText, false);
    Show(rightButtonText, false);
    Show(leftButtonIcon, false);
    Show(rightButtonIcon, false);
    // Undoes the hiding done by BlockAndOpen, so the next layout is visible.
    Show(popup, true);
}

void CommonPopup::Info(const std::string& text, Action onClickClose) {
    diableAllUI();
    Show(header, true);
    Show(mainMessageText, true);
    Write(mainMessageText, text);
    Show(closeButton, true);
    // The parameter has the member's name, so `this->` is needed to reach the member. Storing
    // comes after the reset, which would clear it.
    this->onClickClose = std::move(onClickClose);
}

void CommonPopup::Confirm(const std::string& text, const std::string& buttonText, Action onClickLeftButton) {
    diableAllUI();
    Show(mainMessageText, true);
    Write(mainMessageText, text);
    Show(leftButton, true);
    Show(leftButtonText, true);
    Write(leftButtonText, buttonText);
    this->onClickLeftButton = std::move(onClickLeftButton);
}

// Same layout as the text variant, with an icon in place of the button's text.
void CommonPopup::Confirm(const std::string& text, std::shared_ptr<engine::Sprite> buttonIcon,
                          Action onClickLeftButton) {
    diableAllUI();
    Show(mainMessageText, true);
    Write(mainMessageText, text);
    Show(leftButton, true);
    Show(leftButtonIcon, true);
    if (engine::Image* icon = leftButtonIcon.get()) icon->sprite = std::move(buttonIcon);
    this->onClickLeftButton = std::move(onClickLeftButton);
}

// Leaves no button to press; one can be added afterwards with SetBottomButton or SetCloseButton.
void CommonPopup::NoButton(const std::string& text) {
    diableAllUI();
    Show(mainMessageText, true);
    Write(mainMessageText, text);
}

// Has the same layout as NoButton. The reset clears the dimmed callback, so SetDimmed has to
// follow this call.
void CommonPopup::Dimmed(const std::string& text) {
    NoButton(text);
}

void CommonPopup::Select(const std::string& text, const std::string& leftButtonText, const std::string& rightButtonText,
                         Action onClickLeftButton, Action onClickRightButton) {
    diableAllUI();
    Show(mainMessageText, true);
    Write(mainMessageText, text);
    Show(leftButton, true);
    // The parameters hide the text members of the same name; `this->` picks the part and the bare
    // name the string.
    Show(this->leftButtonText, true);
    Write(this->leftButtonText, leftButtonText);
    Show(rightButton, true);
    Show(this->rightButtonText, true);
    Write(this->rightButtonText, rightButtonText);
    this->onClickLeftButton = std::move(onClickLeftButton);
    this->onClickRightButton = std::move(onClickRightButton);
}

void CommonPopup::Input(const std::string& text, const std::string& buttonText, const std::string& inputText,
                        const std::string& placeholderText, Action onClickLeftButton, Action onClickClose) {
    diableAllUI();
    Show(header, true);
    Show(mainMessageText, true);
    Write(mainMessageText, text);
    Show(leftButton, true);
    Show(leftButtonText, true);
    Write(leftButtonText, buttonText);
    Show(inputField, true);
    if (engine::InputField* field = inputField.get()) field->SetText(inputText);
    Write(this->placeholderText, placeholderText);
    // An input popup has a close button only when there is a callback for it. The test reads the
    // parameter, so it must stay ahead of the move below.
    Show(closeButton, onClickClose != nullptr);
    this->onClickLeftButton = std::move(onClickLeftButton);
    this->onClickClose = std::move(onClickClose);
}

void CommonPopup::BlockAndOpen() {
    diableAllUI();
    // Must follow the reset, which shows this part again. The popup's own object is then opened
    // with the part hidden.
    Show(popup, false);
    Open();
}

// Also shows the header, which layouts such as Confirm and Select leave hidden.
void CommonPopup::SetTitle(const std::string& text) {
    Write(titleText, text);
    Show(titleText, true);
    Show(header, true);
}

void CommonPopup::SetSubMessage(const std::string& text) {
    Show(subMessageText, true);
    Write(subMessageText, text);
}

void CommonPopup::SetBottomButton(const std::string& text, Action callback) {
    Show(bottomButton, true);
    Write(bottomButtonText, text);
    onClickBottomButton = std::move(callback);
}

void CommonPopup::SetCloseButton(Action callback) {
    Show(header, true);
    Show(closeButton, true);
    onClickClose = std::move(callback);
}

// Shows no part; it only stores what OnClickDimmed will run.
void CommonPopup::SetDimmed(Action callback) {
    onClickDimmed = std::move(callback);
}

// Without an input field the result is an empty string, the same as for an empty entry.
std::string CommonPopup::InputText() const {
    const engine::InputField* field = inputField.get();
    return field ? field->text() : "";
}

void CommonPopup::Open() {
    gameObject()->SetActive(true);
    // The header's parent is looked up once and kept. If the header or its parent is missing, the
    // next Open tries again.
    if (!backTrasform) {
        if (engine::GameObject* bar = header.get()) {
            if (engine::Transform* parent = bar->transform()->parent())
                backTrasform = parent->gameObject()->rectTransform();
        }
    }
    // Rebuilt at once, after the object is active, so that the parts just shown or hidden are laid
    // out without waiting.
    if (engine::RectTransform* back = backTrasform.get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(back);
}

void CommonPopup::Close() {
    gameObject()->SetActive(false);
    // Shows the part that BlockAndOpen may have hidden. The callbacks stay stored until the next
    // reset.
    Show(popup, true);
    Id.clear();
}

// The action is copied first: it may lay the popup out anew, which clears the stored one.
void CommonPopup::Run(const Action& action) {
    // A button without a callback does nothing; calling an empty std::function would throw.
    if (!action) return;
    const Action running = action;
    running();
}

void CommonPopup::OnClickDimmed() {
    Run(onClickDimmed);
}

void CommonPopup::OnClickClose() {
    Run(onClickClose);
}

void CommonPopup::OnClickLeftButton() {
    Run(onClickLeftButton);
}

void CommonPopup::OnClickRightButton() {
    Run(onClickRightButton);
}

void CommonPopup::OnClickBottomButton() {
    Run(onClickBottomButton);
}

} // namespace KesUtil::UI
