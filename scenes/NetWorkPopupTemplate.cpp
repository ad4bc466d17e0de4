/*
 * Builds the network overlay's canvas and passes its elements to the NetWorkPopup component on the
 * same object. The component is added first, but its lists are filled only after every element
 * exists. It reaches elements by their position in those lists, so their order is part of the
 * contract with it.
 */
#include "scenes/NetWorkPopupTemplate.h"

#include "login/NetWorkPopup.h"
#include "scenes/UiKit.h"

namespace {

using engine::GameObject;

// Above every screen and popup of the game, below the scene-change overlay.
constexpr int OverlayOrder = 900;

// Wraps a text in the entry type the popup's list expects; the entry's other members keep their
// defaults.
SimpleUI::TextBoxes Box(engine::Text* text) {
    SimpleUI::TextBoxes box;
    box.textBoxes = text;
    return box;
}

} // namespace

GameObject* BuildNetWorkPopup(engine::Transform* parent) {
    GameObject* root = UiKit::Canvas(NetWorkPopup::ObjectName, OverlayOrder, parent);
    auto* popup = root->AddComponent<NetWorkPopup>();

    // The anchor {1, 1} is the upper right corner, so negative offsets move inwards. The icon lies
    // above every screen and must not catch taps meant for the controls below.
    GameObject* loading = UiKit::Rect("LoadingIcon", root->transform(), {-70.0f, -70.0f}, {96.0f, 96.0f}, {1.0f, 1.0f});
    UiKit::Image(loading, engine::Color::white, "Sprites/UI/UI_Loading")->raycastTarget = false;

    GameObject* slow = UiKit::Rect("SlowNetwork", root->transform(), {0.0f, -620.0f}, {720.0f, 130.0f});
    UiKit::Image(slow, {0.0f, 0.0f, 0.0f, 0.7f})->raycastTarget = false;
    engine::Text* slowText = UiKit::Label(UiKit::Rect("SlowText", slow->transform(), {}, {680.0f, 110.0f}), "", 44);

    // The frame rate and version line: small, along the screen's top edge on the right, above the
    // lobby's top bar and the battle's counters, where no control lies.
    GameObject* status = UiKit::Rect("StatusLine", root->transform(), {-20.0f, -2.0f}, {620.0f, 26.0f}, {1.0f, 1.0f});
    engine::Text* statusText = UiKit::Label(status, "", 22, engine::TextAnchor::UpperRight, {1.0f, 1.0f, 1.0f, 0.7f});

    GameObject* notice = UiKit::Fill("NetWorkNotice", root->transform());
    // Unlike the other images, this one keeps catching the pointer, so the screens behind cannot
    // be used while the notice is open.
    UiKit::Image(notice, {0.0f, 0.0f, 0.0f, 0.6f});
    GameObject* box = UiKit::Rect("NoticeBox", notice->transform(), {}, {960.0f, 560.0f});
    UiKit::Image(box, {0.16f, 0.18f, 0.26f, 1.0f});
    engine::Text* noticeText =
        UiKit::Label(UiKit::Rect("NoticeText", box->transform(), {0.0f, 80.0f}, {880.0f, 300.0f}), "", 46);
    engine::Button* close = UiKit::Button("NoticeBtn", box->transform(), {0.0f, -180.0f}, {360.0f, 110.0f}, "", 46);
    // The caption is found by the child name "Text", so it relies on UiKit::Button keeping that
    // name.
    engine::Text* closeText = close->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();

    // The two lists are ordered differently: the notice is element 3 but text 1, and the status
    // line is element 2 but text 0.
    popup->uiObjs = {loading->rectTransform(), slow->rectTransform(), status->rectTransform(), notice->rectTransform()};
    popup->textBoxes = {Box(statusText), Box(noticeText), Box(slowText), Box(closeText)};
    popup->btns = {close};
    // The status line is the one element left active.
    loading->SetActive(false);
    slow->SetActive(false);
    notice->SetActive(false);
    return root;
}
