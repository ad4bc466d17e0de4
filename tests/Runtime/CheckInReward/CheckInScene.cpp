/*
 * Builds the check-in popup in code, in place of a scene file, and fills it with sample rewards.
 * BuildCheckInScene creates the translation manager first, then the hidden popup with its panel,
 * day icons and buttons, and hooks these objects into the popup's fields. FillCheckInDays comes
 * after it, since it needs both the popup's icons and the translation manager. The helpers at the
 * top each create one kind of widget.
 */
#include "CheckInScene.h"

#include "Runtime/CheckInReward/CheckInRewardIcon.h"
#include "Runtime/CheckInReward/CheckInRewardPopup.h"
#include "Runtime/Translate/TranslateManager.h"
#include "Runtime/Translate/TranslateText.h"
#include "Runtime/UIFlow/TestCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TextFormat.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using KesUtil::UI::CheckInRewardIcon;
using KesUtil::UI::CheckInRewardPopup;
using test_canvas::Label;
using test_canvas::Rect;

namespace {

engine::Image* Panel(const std::string& name, engine::Transform* parent, Vector2 centre, Vector2 size, Color color) {
    auto* image = Rect(name, parent, centre, size)->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

// A text of the scene's translation.
engine::Text* Translated(const std::string& name, engine::Transform* parent, Vector2 centre, Vector2 size, int fontSize,
                         const char* id) {
    // No wording is set here; the component added next holds the id under which the translation is
    // looked up.
    engine::Text* text = Label(name, parent, centre, size, fontSize);
    text->gameObject()->AddComponent<TranslateText>()->translateId = id;
    return text;
}

CheckInRewardIcon* Day(int index, engine::Transform* parent) {
    // Centres lie 126 apart from -378 to 378, so index 3 sits at 0 and the row is centred. Tiles
    // 116 wide leave gaps of 10.
    engine::Image* back =
        Panel("Day" + std::to_string(index), parent, {-378.0f + 126.0f * index, 200}, {116, 210}, Color::white);
    auto* icon = back->gameObject()->AddComponent<CheckInRewardIcon>();
    icon->background = back;
    icon->dayText = Label("DayText", back->transform(), {0, 78}, {112, 44}, 26);
    icon->dayText->color = {0.15f, 0.15f, 0.2f, 1};
    icon->rewardIcon = Panel("RewardIcon", back->transform(), {0, 6}, {80, 80}, Color::white);
    icon->rewardText = Label("RewardText", back->transform(), {0, -72}, {112, 44}, 28);
    icon->rewardText->color = {0.15f, 0.15f, 0.2f, 1};
    engine::Image* check = Panel("Check", back->transform(), {30, -30}, {56, 56}, Color::white);
    check->sprite = engine::Resources::Load<engine::Sprite>("Sprites/Framework/CheckIn_Check");
    // The mark is kept as an object rather than an image because the popup switches it on and off.
    icon->check = check->gameObject();
    return icon;
}

// The image gives the button its area and is also its target graphic. The click handler is a
// template parameter, so a lambda can be passed directly.
template <class Click>
engine::Button* PopupButton(const std::string& name, engine::Transform* parent, Vector2 centre, Color color,
                            Click click) {
    engine::Image* image = Panel(name, parent, centre, {380, 130}, color);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = image;
    button->onClick.AddListener(click);
    return button;
}

} // namespace

CheckInRewardPopup* BuildCheckInScene(engine::Transform* canvas) {
    auto* translate = GameObject::Create("Translate");
    // Inactive while the component is added, so that its resource path is already set when
    // activation starts it.
    translate->SetActive(false);
    translate->AddComponent<KesUtil::Translate::TranslateManager>()->resourceFilePath = "SceneTranslateText";
    translate->SetActive(true);

    GameObject* root = test_canvas::FullScreen("CheckInReward", canvas);
    // Switched off before the popup is added, so its fields can be filled first. It is left off on
    // return; Open shows it.
    root->SetActive(false);
    auto* popup = root->AddComponent<CheckInRewardPopup>();
    root->AddComponent<engine::Image>()->color = {0, 0, 0, 0.65f};
    popup->normalColor = {0.85f, 0.87f, 0.92f, 1};
    popup->todayColor = {1, 0.82f, 0.3f, 1};
    popup->checkedColor = {0.55f, 0.6f, 0.68f, 1};

    engine::Transform* panel =
        Panel("Panel", root->transform(), {0, 0}, {960, 1320}, {0.16f, 0.18f, 0.26f, 1})->transform();
    Translated("Title", panel, {0, 560}, {900, 110}, 72, "checkin_title");
    Translated("Subtitle", panel, {0, 450}, {900, 80}, 40, "checkin_subtitle");
    // The position in this list is the day index, so icons must be added in day order.
    for (int day = 0; day < 7; ++day)
        popup->checkInRewardIcons.emplace_back(Day(day, panel));

    engine::Transform* today = Panel("Today", panel, {0, -150}, {620, 330}, {0.24f, 0.27f, 0.38f, 1})->transform();
    Translated("TodayTitle", today, {0, 120}, {580, 70}, 44, "checkin_today");
    popup->todayRewardIcon = Panel("TodayIcon", today, {0, 0}, {80, 80}, Color::white);
    popup->todayRewardText = Label("TodayText", today, {0, -110}, {580, 70}, 48);

    // The handlers keep a reference that yields null once the popup is destroyed, so a late click
    // does nothing.
    const engine::Ref<CheckInRewardPopup> target(popup);
    engine::Button* take = PopupButton("TakeButton", panel, {-210, -500}, {0.3f, 0.72f, 0.38f, 1}, [target] {
        if (CheckInRewardPopup* shown = target.get()) shown->Take();
    });
    Translated("TakeText", take->transform(), {0, 0}, {360, 110}, 52, "checkin_take");
    engine::Button* twice = PopupButton("DoubleButton", panel, {210, -500}, {0.85f, 0.45f, 0.2f, 1}, [target] {
        if (CheckInRewardPopup* shown = target.get()) shown->TakeDouble();
    });
    // Hiding this object hides its label too, as that is its child.
    popup->doubleButton = twice->gameObject();
    // A plain label, because its text arrives through Setup instead of a translation id.
    popup->doubleButtonText = Label("DoubleText", twice->transform(), {0, 0}, {360, 110}, 52);
    return popup;
}

void FillCheckInDays(CheckInRewardPopup& popup, const char* doubleText) {
    // The two arrays run in parallel: one index picks both the sprite and the base amount.
    const char* rewards[] = {"Money_Gold", "Money_Gem", "Money_Energy"};
    const int counts[] = {100, 10, 5};
    // The callback uses the arrays above by reference, so it is valid only while this function
    // runs.
    popup.Setup(
        [&](CheckInRewardIcon& icon, int day) {
            icon.SetRewardIcon(
                engine::Resources::Load<engine::Sprite>(std::string("Sprites/Money/") + rewards[day % 3]), {80, 80});
            // Amounts grow with each round of three: day 0 gives x100, day 3 gives 100 * 2 = x200
            // and day 6 gives x300, while day 4 gives 10 * 2 = x20.
            icon.SetRewardText("x" + std::to_string(counts[day % 3] * (day / 3 + 1)));
            icon.dayText->text =
                engine::Format(KesUtil::Translate::TranslateManager::Instance()->GetText("checkin_day"), day + 1);
        },
        doubleText);
}
