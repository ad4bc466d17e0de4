/*
 * Builds the whole object tree of the common popup in code and fills the fields of the popup
 * component with its parts. A dimmed layer covers the screen, and a panel in front of it stacks
 * header, messages, input field and buttons in a column whose height follows its content. Clicks
 * are passed to the popup through references that are checked at each call. The finished tree is
 * returned inactive, so the caller has to show it.
 */
#include "CommonPopupScene.h"

#include "Runtime/UI/CommonPopup.h"
#include "Runtime/UIFlow/TestCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using KesUtil::UI::CommonPopup;
using test_canvas::Label;
using test_canvas::Rect;

namespace {

constexpr float PanelWidth = 920;
// The panel width less the side padding of 50 on the left and right: 920 - 100 = 820. A change to
// one of these needs the others adjusted.
constexpr float ContentWidth = 820;
const Color PanelColor{0.16f, 0.18f, 0.24f, 1};

// Gives the layout a preferred height for an object without a natural one. The element is returned
// so that a caller can add a width as well.
engine::LayoutElement* FixedHeight(GameObject* object, float height) {
    auto* element = object->AddComponent<engine::LayoutElement>();
    element->preferredHeightValue = height;
    return element;
}

// A button with a caption and an icon place, calling `click` on the popup.
engine::Button* PopupButton(const std::string& name, engine::Transform* parent, Vector2 size, Color color,
                            CommonPopup* popup, void (CommonPopup::*click)()) {
    GameObject* object = Rect(name, parent, {0, 0}, size);
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    auto* button = object->AddComponent<engine::Button>();
    button->targetGraphic = image;
    // Inside a layout group the size given to Rect does not decide the result, so the same size is
    // repeated as preferred height and width.
    auto* element = FixedHeight(object, size.y);
    element->preferredWidthValue = size.x;
    // The listener holds a reference it can test instead of a bare pointer, so a click after the
    // popup is gone does nothing.
    const engine::Ref<CommonPopup> target(popup);
    button->onClick.AddListener([target, click] {
        if (CommonPopup* shown = target.get()) (shown->*click)();
    });
    return button;
}

// Rich text is off, so angle brackets in a message are shown as written and not read as
// formatting.
engine::Text* Caption(const std::string& name, engine::Transform* parent, Vector2 size, int fontSize) {
    engine::Text* caption = Label(name, parent, {0, 0}, size, fontSize);
    caption->richText = false;
    return caption;
}

} // namespace

CommonPopup* BuildCommonPopup(engine::Transform* canvas) {
    GameObject* root = test_canvas::FullScreen("CommonPopup", canvas);
    auto* popup = root->AddComponent<CommonPopup>();

    // Created before the panel, so it lies behind it as the earlier sibling and takes the clicks
    // beside the panel.
    GameObject* dimmed = test_canvas::FullScreen("Dimmed", root->transform());
    auto* dimImage = dimmed->AddComponent<engine::Image>();
    dimImage->color = {0, 0, 0, 0.65f};
    auto* dimButton = dimmed->AddComponent<engine::Button>();
    dimButton->targetGraphic = dimImage;
    const engine::Ref<CommonPopup> target(popup);
    dimButton->onClick.AddListener([target] {
        if (CommonPopup* shown = target.get()) shown->OnClickDimmed();
    });

    // The height of 600 is only a starting value; the fitter below replaces it with the preferred
    // height of the column.
    GameObject* panel = Rect("Popup", root->transform(), {0, 0}, {PanelWidth, 600});
    panel->AddComponent<engine::Image>()->color = PanelColor;
    auto* column = panel->AddComponent<engine::VerticalLayoutGroup>();
    column->padding = {50, 50, 40, 50};
    column->spacing = 36;
    // Children keep their own heights instead of sharing out spare space.
    column->childForceExpandHeight = false;
    column->childAlignment = engine::TextAnchor::UpperCenter;
    panel->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
    popup->popup = panel;

    GameObject* header = Rect("Header", panel->transform(), {0, 0}, {ContentWidth, 140});
    header->AddComponent<engine::Image>()->color = {0.24f, 0.28f, 0.38f, 1};
    FixedHeight(header, 140);
    popup->header = header;
    popup->titleText = Label("Title", header->transform(), {0, 0}, {620, 120}, 64);
    popup->titleText->richText = false;
    popup->closeButton = PopupButton("CloseButton", header->transform(), {110, 110}, {0.75f, 0.3f, 0.3f, 1}, popup,
                                     &CommonPopup::OnClickClose);
    // The header has no layout group, so the button is placed by hand. Its centre is at 820 / 2 -
    // 70 = 340 and its right edge at 395, which leaves 15 to the header edge at 410.
    popup->closeButton->gameObject()->rectTransform()->SetAnchoredPosition({ContentWidth / 2 - 70, 0});
    Caption("CloseMark", popup->closeButton->transform(), {110, 110}, 64)->text = "X";

    // The layout measures texts with the engine's fixed advances, lower than the drawn lines of the
    // fonts, so the message boxes keep room for three and one drawn lines.
    popup->mainMessageText = Caption("MainMessage", panel->transform(), {ContentWidth, 100}, 52);
    // Only the minimum is set, so a longer message can still make its box, and with it the panel,
    // taller.
    popup->mainMessageText->gameObject()->AddComponent<engine::LayoutElement>()->minHeightValue = 230;
    popup->subMessageText = Caption("SubMessage", panel->transform(), {ContentWidth, 80}, 40);
    popup->subMessageText->gameObject()->AddComponent<engine::LayoutElement>()->minHeightValue = 64;
    popup->subMessageText->color = {0.75f, 0.78f, 0.85f, 1};

    GameObject* field = Rect("InputField", panel->transform(), {0, 0}, {ContentWidth, 120});
    field->AddComponent<engine::Image>()->color = {0.9f, 0.9f, 0.92f, 1};
    FixedHeight(field, 120);
    auto* input = field->AddComponent<engine::InputField>();
    // Text and placeholder share one place, each 780 wide, which leaves 20 free on both sides of
    // the field.
    input->textComponent = Caption("Text", field->transform(), {ContentWidth - 40, 100}, 48);
    input->textComponent->color = {0.1f, 0.1f, 0.12f, 1};
    popup->placeholderText = Caption("Placeholder", field->transform(), {ContentWidth - 40, 100}, 48);
    popup->placeholderText->color = {0.5f, 0.5f, 0.55f, 1};
    // The placeholder must be stored in the popup before this line, because the input field takes
    // its pointer from there.
    input->placeholder = popup->placeholderText.get();
    popup->inputField = input;

    // The row needs no fixed height: its layout group gets one from the buttons, which prefer 140.
    GameObject* row = Rect("Buttons", panel->transform(), {0, 0}, {ContentWidth, 140});
    auto* buttons = row->AddComponent<engine::HorizontalLayoutGroup>();
    buttons->spacing = 40;
    buttons->childAlignment = engine::TextAnchor::MiddleCenter;
    // The two buttons and the gap fill the row exactly, 390 + 40 + 390 = 820. Without forced
    // expansion a button left alone keeps its width and sits in the middle.
    buttons->childForceExpandWidth = false;
    // Builds one button of the row with its caption and icon. The fields of the popup come in by
    // reference and are filled here, so left and right differ only in the arguments.
    const auto sideButton = [&](const std::string& name, Color color, void (CommonPopup::*click)(),
                                engine::Ref<engine::Button>& button, engine::Ref<engine::Text>& text,
                                engine::Ref<engine::Image>& icon) {
        button = PopupButton(name, row->transform(), {390, 140}, color, popup, click);
        text = Caption(name + "Text", button->transform(), {360, 130}, 50);
        // The icon is centred on the button like the caption and starts without a sprite.
        icon = Rect(name + "Icon", button->transform(), {0, 0}, {110, 110})->AddComponent<engine::Image>();
    };
    sideButton("LeftButton", {0.25f, 0.55f, 0.85f, 1}, &CommonPopup::OnClickLeftButton, popup->leftButton,
               popup->leftButtonText, popup->leftButtonIcon);
    sideButton("RightButton", {0.45f, 0.47f, 0.52f, 1}, &CommonPopup::OnClickRightButton, popup->rightButton,
               popup->rightButtonText, popup->rightButtonIcon);

    // A direct child of the column, below the row, so it takes the full content width and a height
    // of its own.
    popup->bottomButton = PopupButton("BottomButton", panel->transform(), {ContentWidth, 110}, {0.3f, 0.62f, 0.4f, 1},
                                      popup, &CommonPopup::OnClickBottomButton);
    popup->bottomButtonText =
        Caption("BottomButtonText", popup->bottomButton->transform(), {ContentWidth - 40, 100}, 46);

    // Hidden only after all parts are linked, so the popup is complete when it is first shown.
    root->SetActive(false);
    return popup;
}
