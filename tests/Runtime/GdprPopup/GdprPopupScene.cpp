/*
 * Builds the popup's object tree in code: a dimmed root, a panel and four layers for the start,
 * how, option and warning screens, with a simple list view for the terms. Captions are looked up
 * by object name in a text map, so names and map keys must agree. Clicks reach the popup or the
 * list through engine::Ref and do nothing once the target is gone. The root stays inactive until
 * the layers, switches and list are assigned, and a ClassInitializer object is activated after it.
 */
#include "GdprPopupScene.h"

#include "Runtime/ClassInitializer/ClassInitializer.h"
#include "Runtime/GdprPopup/GdprPopup.h"
#include "Runtime/GdprPopup/GdprTermsListCell.h"
#include "Runtime/UI/CheckButtonWithChangeActive.h"
#include "Runtime/UIFlow/TestCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using KesUtil::Disabled::GdprPopup;
using test_canvas::Label;
using test_canvas::Rect;

namespace {

// Distance from one row to the next; a row itself is 10 lower, which leaves the gap.
constexpr float RowHeight = 90;

engine::Text* Caption(const std::string& name, engine::Transform* parent, Vector2 centre, Vector2 size, int fontSize,
                      const std::map<std::string, std::string>& texts) {
    // A name without an entry gives an empty caption, not an error, so a misspelled key shows up
    // only as missing text.
    const auto found = texts.find(name);
    engine::Text* text = Label(name, parent, centre, size, fontSize, found == texts.end() ? "" : found->second);
    // With rich text off, markup in a caption is shown as plain characters.
    text->richText = false;
    return text;
}

engine::Button* Button(const std::string& name, engine::Transform* parent, Vector2 centre, Vector2 size, Color color,
                       const std::map<std::string, std::string>& texts, std::function<void()> click,
                       int fontSize = 46) {
    GameObject* object = Rect(name, parent, centre, size);
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    auto* button = object->AddComponent<engine::Button>();
    button->targetGraphic = image;
    // Calling an empty std::function throws, so a button without an action gets no listener at
    // all.
    if (click) button->onClick.AddListener(std::move(click));
    // The label's key is the button's name plus "Text": "AgreeButton" shows the entry
    // "AgreeButtonText". It is 20 narrower and 10 lower than the button, which leaves a margin.
    Caption(name + "Text", object->transform(), {0, 0}, size - Vector2{20, 10}, fontSize, texts);
    return button;
}

// A labelled switch: on shows the green "On" mark, off the grey "Off" mark.
KesUtil::UI::CheckButtonWithChangeActive* Switch(const std::string& name, engine::Transform* parent, float y,
                                                 const std::map<std::string, std::string>& texts) {
    Caption(name + "Label", parent, {-150, y}, {560, 110}, 48, texts)->alignment = engine::TextAnchor::MiddleLeft;
    GameObject* object = Rect(name, parent, {300, y}, {200, 100});
    // The object stays inactive while its components are added and wired, so whatever runs on
    // activation finds targetButton and both object lists filled in.
    object->SetActive(false);
    auto* image = object->AddComponent<engine::Image>();
    image->color = {0.3f, 0.32f, 0.38f, 1};
    auto* button = object->AddComponent<engine::Button>();
    button->targetGraphic = image;
    auto* check = object->AddComponent<KesUtil::UI::CheckButtonWithChangeActive>();
    check->targetButton = button;
    GameObject* on = Rect("On", object->transform(), {45, 0}, {90, 80});
    on->AddComponent<engine::Image>()->color = {0.3f, 0.75f, 0.4f, 1};
    GameObject* off = Rect("Off", object->transform(), {-45, 0}, {90, 80});
    off->AddComponent<engine::Image>()->color = {0.6f, 0.6f, 0.62f, 1};
    check->enableAtOnObjects.emplace_back(on);
    check->disableAtOnObjects.emplace_back(off);
    object->SetActive(true);
    return check;
}

GameObject* Layer(const std::string& name, engine::Transform* panel) {
    return test_canvas::FullScreen(name, panel);
}

} // namespace

// A second action for the same name replaces the first. Rows look the action up when clicked, so
// one added after the rows were built still works.
void TermsListStandIn::AddClickCellEvent(const std::string& buttonName, ClickAction action) {
    clickActions[buttonName] = std::move(action);
}

void TermsListStandIn::SetDBSource(std::vector<Row> rows) {
    source = std::move(rows);
    ReloadData();
}

// Throws away the old rows and builds one for each entry of source. Entries must not be null,
// since they are dereferenced for Bind and again on a click.
void TermsListStandIn::ReloadData() {
    ++reloads;
    engine::Transform* list = transform();
    while (list->childCount() > 0) {
        GameObject* row = list->GetChild(0)->gameObject();
        // Detaching is what lowers childCount, so the loop ends no matter when Destroy really
        // removes the row.
        row->transform()->SetParent(nullptr, false);
        engine::Destroy(row);
    }
    // Centre of the first row, measured from the middle of the list. For a list 400 high this is
    // 200 - 45 = 155, and further rows follow at 65, -25 and -115. A fifth would be centred at
    // -205, below the list's lower edge at -200.
    const float top = gameObject()->rectTransform()->sizeDelta().y / 2 - RowHeight / 2;
    for (std::size_t i = 0; i < source.size(); ++i) {
        GameObject* row = Rect("TermsRow" + std::to_string(i), list, {0, top - RowHeight * i}, {760, RowHeight - 10});
        row->AddComponent<engine::Image>()->color = {0.22f, 0.24f, 0.3f, 1};
        auto* cell = row->AddComponent<KesUtil::Disabled::GdprTermsListCell>();
        // The text is assigned before Bind is called, so the cell already has its label when it
        // receives the data.
        cell->text = Caption("Url", row->transform(), {-70, 0}, {580, 70}, 34, {});
        cell->text->alignment = engine::TextAnchor::MiddleLeft;
        cell->Bind(*source[i], "");
        // The click handler holds a reference that can be checked, not a bare this, because a
        // click may come after the view is gone.
        const engine::Ref<TermsListStandIn> self(this);
        // The row's entry is captured by value. An index into source could point to another entry,
        // or past the end, after SetDBSource.
        const Row data = source[i];
        // The caption comes from a map of one entry made on the spot, so the shared text map needs
        // no key for it.
        Button(
            "OpenTerms", row->transform(), {305, 0}, {140, 70}, {0.25f, 0.55f, 0.85f, 1}, {{"OpenTermsText", "Open"}},
            [self, data] {
                TermsListStandIn* view = self.get();
                if (!view) return;
                const auto found = view->clickActions.find("OpenTerms");
                // Without a registered action the click is ignored.
                if (found != view->clickActions.end()) found->second(*data);
            },
            34);
    }
}

GdprPopup* BuildGdprPopup(engine::Transform* canvas, std::shared_ptr<RecordingServices> services,
                          const std::map<std::string, std::string>& texts) {
    GameObject* root = test_canvas::FullScreen("GdprPopup", canvas);
    // Inactive from the start, so that the popup component is not activated before its services
    // and layers are set.
    root->SetActive(false);
    root->AddComponent<engine::Image>()->color = {0, 0, 0, 0.7f};
    auto* popup = root->AddComponent<GdprPopup>();
    popup->services = std::move(services);
    const engine::Ref<GdprPopup> self(popup);
    // Turns a GdprPopup method without arguments into a click handler. The reference is tested at
    // each click, so a destroyed popup is never called.
    const auto call = [self](void (GdprPopup::*action)()) {
        return [self, action] {
            if (GdprPopup* shown = self.get()) (shown->*action)();
        };
    };
    // Same guard as above, for handlers that must pass a fixed mode.
    const auto modeTo = [self](GdprPopup::Mode mode) {
        return [self, mode] {
            if (GdprPopup* shown = self.get()) shown->ModeTo(mode);
        };
    };
    const Color primary{0.25f, 0.55f, 0.85f, 1}, secondary{0.42f, 0.44f, 0.5f, 1};

    // Positions on the layers count from the panel's centre, so y runs from -700 to 700. A title
    // at 560 with height 140 reaches up to 630, and the HowButton at -570 with height 110 down to
    // -625.
    GameObject* panel = Rect("Panel", root->transform(), {0, 0}, {960, 1400});
    panel->AddComponent<engine::Image>()->color = {0.14f, 0.16f, 0.21f, 1};
    engine::Transform* layers = panel->transform();

    GameObject* start = Layer("StartLayer", layers);
    Caption("StartTitle", start->transform(), {0, 560}, {860, 140}, 72, texts);
    Caption("StartMessage", start->transform(), {0, 200}, {860, 520}, 46, texts);
    Button("AgreeButton", start->transform(), {0, -250}, {760, 130}, primary, texts, call(&GdprPopup::AgreeAll));
    Button("OptionButton", start->transform(), {0, -410}, {760, 130}, secondary, texts, call(&GdprPopup::OpenOption));
    Button("HowButton", start->transform(), {0, -570}, {760, 110}, secondary, texts, call(&GdprPopup::OpenHow));
    popup->startLayer = start;

    GameObject* how = Layer("HowLayer", layers);
    Caption("HowTitle", how->transform(), {0, 560}, {860, 140}, 72, texts);
    Caption("HowMessage", how->transform(), {0, 100}, {860, 700}, 44, texts);
    Button("HowBackButton", how->transform(), {0, -570}, {760, 120}, secondary, texts, modeTo(GdprPopup::Mode::Start));
    popup->howLayer = how;

    GameObject* option = Layer("OptionLayer", layers);
    Caption("OptionTitle", option->transform(), {0, 560}, {860, 140}, 72, texts);
    // Both switches come back already active in themselves, but they stay inactive in the
    // hierarchy until the root is switched on.
    popup->analyticsSettingButton = Switch("AnalyticsSwitch", option->transform(), 400, texts);
    popup->adsSettingButton = Switch("AdsSwitch", option->transform(), 260, texts);
    Caption("TermsTitle", option->transform(), {0, 130}, {860, 80}, 40, texts);
    GameObject* list = Rect("TermsList", option->transform(), {0, -130}, {780, 400});
    popup->tableView = list->AddComponent<TermsListStandIn>();
    Button("SaveButton", option->transform(), {0, -430}, {760, 120}, primary, texts, call(&GdprPopup::CheckSetting));
    Button("OptionBackButton", option->transform(), {0, -580}, {760, 110}, secondary, texts,
           modeTo(GdprPopup::Mode::Start));
    popup->optionLayer = option;

    GameObject* warning = Layer("WarningLayer", layers);
    Caption("WarningTitle", warning->transform(), {0, 560}, {860, 140}, 72, texts);
    Caption("WarningMessage", warning->transform(), {0, 150}, {860, 560}, 46, texts);
    Button("ApplyButton", warning->transform(), {0, -410}, {760, 130}, primary, texts, call(&GdprPopup::ApplySetting));
    // Goes back through OpenOption, the same call as the OptionButton, whereas the back buttons of
    // the how and option layers set the Start mode directly.
    Button("WarningBackButton", warning->transform(), {0, -570}, {760, 120}, secondary, texts,
           call(&GdprPopup::OpenOption));
    popup->warningLayer = warning;

    // All four layers, both switches and the list are assigned by now, so activation meets a
    // complete popup.
    root->SetActive(true);
    GameObject* starter = GameObject::Create("ClassInitializer");
    // The same pattern as for the root: initObjects must hold its entry before the initializer is
    // activated, and the popup it refers to is already active by then.
    starter->SetActive(false);
    starter->AddComponent<KesUtil::ClassInitializer::ClassInitializer>()->initObjects.emplace_back(
        engine::Ref<GameObject>(root), 0);
    starter->SetActive(true);
    return popup;
}

// Keys are object names from BuildGdprPopup, with "Text" added for buttons and "Label" for
// switches. The map is built on the first call and lives until the program ends, so the returned
// reference may be kept.
const std::map<std::string, std::string>& GdprEnglishTexts() {
    static const std::map<std::string, std::string> texts = {
        {"StartTitle", "Your privacy"},
        {"StartMessage", "We use analytics to improve the game and show ads that may be personalised. "
                         "You can agree to both or choose in the settings."},
        {"AgreeButtonText", "Agree to all"},
        {"OptionButtonText", "Settings"},
        {"HowButtonText", "How we use data"},
        {"HowTitle", "How we use data"},
        {"HowMessage", "Analytics tell us which stages are too hard and where the game stops. Ad partners may use "
                       "your device's ad identifier to show ads that suit you."},
        {"HowBackButtonText", "Back"},
        {"OptionTitle", "Settings"},
        {"AnalyticsSwitchLabel", "Analytics"},
        {"AdsSwitchLabel", "Personalised ads"},
        {"TermsTitle", "Privacy policies"},
        {"SaveButtonText", "Save"},
        {"OptionBackButtonText", "Back"},
        {"WarningTitle", "Are you sure?"},
        {"WarningMessage", "Without your consent the ads you see will not be personalised and we cannot learn "
                           "how to improve the game."},
        {"ApplyButtonText", "Save anyway"},
        {"WarningBackButtonText", "Back"},
    };
    return texts;
}
