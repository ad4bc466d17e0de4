/*
 * Checks which parts each popup layout shows, which texts they hold and which action each click
 * runs, without taking pictures. The fixture looks the parts up once by path, and the actions it
 * hands to the popup write their names into a journal, so the journal lists the actions in the
 * order they ran. A test lays the popup out, opens it, clicks and compares. Each test gets a new
 * popup and an empty journal with its fixture, but a loop inside a test has to clear the journal
 * itself.
 */
#include "CommonPopupScene.h"
#include "WidgetTest.h"

#include "Runtime/UI/CommonPopup.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Runtime_UI_CommonPopupTest {

using KesUtil::UI::CommonPopup;

namespace {

// Every part a layout shows or hides.
const char* const Parts[] = {"Header",          "Title",          "MainMessage",     "SubMessage",   "InputField",
                             "CloseButton",     "LeftButton",     "RightButton",     "BottomButton", "LeftButtonText",
                             "RightButtonText", "LeftButtonIcon", "RightButtonIcon", "Popup"};

// The buttons' click entry points.
const std::pair<std::string, void (CommonPopup::*)()> EntryPoints[] = {
    {"CloseButton", &CommonPopup::OnClickClose},
    {"LeftButton", &CommonPopup::OnClickLeftButton},
    {"RightButton", &CommonPopup::OnClickRightButton},
    {"BottomButton", &CommonPopup::OnClickBottomButton},
};

class CommonPopupTest : public WidgetTest {
protected:
    CommonPopupTest() : popup(BuildCommonPopup(canvas)) {
        // The result of Find is used at once, so Parts, PathOf and the hierarchy made by
        // BuildCommonPopup have to be changed together.
        for (const char* name : Parts)
            parts[name] = popup->transform()->Find(PathOf(name))->gameObject();
    }

    static std::string PathOf(const std::string& name) {
        static const std::map<std::string, std::string> paths = {
            {"Header", "Popup/Header"},
            {"Title", "Popup/Header/Title"},
            {"CloseButton", "Popup/Header/CloseButton"},
            {"MainMessage", "Popup/MainMessage"},
            {"SubMessage", "Popup/SubMessage"},
            {"InputField", "Popup/InputField"},
            {"LeftButton", "Popup/Buttons/LeftButton"},
            {"RightButton", "Popup/Buttons/RightButton"},
            {"LeftButtonText", "Popup/Buttons/LeftButton/LeftButtonText"},
            {"RightButtonText", "Popup/Buttons/RightButton/RightButtonText"},
            {"LeftButtonIcon", "Popup/Buttons/LeftButton/LeftButtonIcon"},
            {"RightButtonIcon", "Popup/Buttons/RightButton/RightButtonIcon"},
            {"BottomButton", "Popup/BottomButton"},
            {"Popup", "Popup"},
        };
        // at() throws std::out_of_range for a name without a path, so a part added to Parts alone
        // stops the fixture's constructor.
        return paths.at(name);
    }

    // Reads each part's own flag, whatever the state of its parents. A caption inside a hidden
    // button still counts as shown while its own flag is on, so NoButton, for example, has to
    // switch off LeftButtonText as well as LeftButton to pass.
    std::set<std::string> Shown() const {
        std::set<std::string> shown;
        for (const auto& [name, object] : parts)
            if (object->activeSelf()) shown.insert(name);
        return shown;
    }

    std::string TextOf(const std::string& name) const { return parts.at(name)->GetComponent<engine::Text>()->text; }

    // An action that writes its name into the journal.
    CommonPopup::Action Record(const std::string& name) {
        // The name is copied into the action, because the popup keeps the action after this call
        // has returned and its argument is gone.
        return [this, name] { journal.push_back(name); };
    }

    // Every part shown and every action set, as a busy earlier use leaves the popup.
    void Clutter() {
        popup->Select("old", "old left", "old right", Record("old left"), Record("old right"));
        popup->SetTitle("old title");
        popup->SetSubMessage("old sub");
        popup->SetBottomButton("old bottom", Record("old bottom"));
        popup->SetCloseButton(Record("old close"));
        popup->SetDimmed(Record("old dimmed"));
        // Select and the add-ons leave some parts hidden, such as the icons and the input field,
        // so all of them are switched on by hand.
        for (const auto& [name, object] : parts)
            object->SetActive(true);
    }

    CommonPopup* popup;
    // Filled once in the constructor, so a part stays reachable here while it is hidden.
    std::map<std::string, engine::GameObject*> parts;
    std::vector<std::string> journal;
};

TEST_F(CommonPopupTest, EveryLayoutShowsExactlyItsPartsWithItsTextsAndActions) {
    const auto gem = engine::Resources::Load<engine::Sprite>("Sprites/Money/Money_Gem");
    ASSERT_NE(gem, nullptr);
    // One row of the table. The set of shown parts is exact, while the texts are compared just for
    // the parts listed. The actions are recorded under their buttons' names, so the list of
    // clickable buttons is also the expected journal, in click order.
    struct Case {
        const char* layout;
        std::function<void()> apply;
        std::set<std::string> shown;
        std::map<std::string, std::string> texts;
        // The buttons whose click reaches an action, each writing its own name.
        std::vector<std::string> clickable;
    };
    const Case cases[] = {
        {"Info",
         [&] { popup->Info("Saved.", Record("CloseButton")); },
         {"Header", "MainMessage", "CloseButton", "Popup"},
         {{"MainMessage", "Saved."}, {"Title", ""}},
         {"CloseButton"}},
        {"Confirm with a text",
         [&] { popup->Confirm("Code copied.", "OK", Record("LeftButton")); },
         {"MainMessage", "LeftButton", "LeftButtonText", "Popup"},
         {{"MainMessage", "Code copied."}, {"LeftButtonText", "OK"}},
         {"LeftButton"}},
        {"Confirm with an icon",
         [&] { popup->Confirm("Get 50 gems?", gem, Record("LeftButton")); },
         {"MainMessage", "LeftButton", "LeftButtonIcon", "Popup"},
         {{"MainMessage", "Get 50 gems?"}},
         {"LeftButton"}},
        {"NoButton",
         [&] { popup->NoButton("Please wait."); },
         {"MainMessage", "Popup"},
         {{"MainMessage", "Please wait."}},
         {}},
        {"Dimmed",
         [&] { popup->Dimmed("Connecting..."); },
         {"MainMessage", "Popup"},
         {{"MainMessage", "Connecting..."}},
         {}},
        {"Select",
         [&] { popup->Select("Import the data?", "Yes", "No", Record("LeftButton"), Record("RightButton")); },
         {"MainMessage", "LeftButton", "LeftButtonText", "RightButton", "RightButtonText", "Popup"},
         {{"MainMessage", "Import the data?"}, {"LeftButtonText", "Yes"}, {"RightButtonText", "No"}},
         {"LeftButton", "RightButton"}},
        {"Input with a close action",
         [&] {
             // The last argument is the close action. With it the header carries the close button;
             // the next case leaves it out and expects the button to be hidden.
             popup->Input("Enter the code.", "Import", "AB12", "Code", Record("LeftButton"), Record("CloseButton"));
         },
         {"Header", "MainMessage", "LeftButton", "LeftButtonText", "InputField", "CloseButton", "Popup"},
         {{"MainMessage", "Enter the code."}, {"LeftButtonText", "Import"}},
         {"LeftButton", "CloseButton"}},
        {"Input without a close action",
         [&] { popup->Input("Enter the code.", "Import", "", "Code", Record("LeftButton")); },
         {"Header", "MainMessage", "LeftButton", "LeftButtonText", "InputField", "Popup"},
         {{"MainMessage", "Enter the code."}, {"LeftButtonText", "Import"}},
         {"LeftButton"}},
        {"BlockAndOpen", [&] { popup->BlockAndOpen(); }, {}, {}, {}},
    };
    for (const Case& c : cases) {
        // Starting from a cluttered popup exposes what a layout forgets to reset: a leftover part
        // turns up as an extra name in the set, a leftover action as an "old ..." entry in the
        // journal.
        Clutter();
        journal.clear();
        c.apply();
        // For BlockAndOpen this is a second open, and the panel must still be hidden after it.
        popup->Open();
        world.Step();
        EXPECT_EQ(Shown(), c.shown) << c.layout;
        for (const auto& [part, text] : c.texts)
            EXPECT_EQ(TextOf(part), text) << c.layout << " " << part;
        for (const std::string& button : c.clickable)
            world.Click(button);
        // The actions the layout did not set were cleared: their entry points do nothing.
        popup->OnClickDimmed();
        for (const auto& [button, click] : EntryPoints) {
            // These buttons are hidden, so their entry points are called directly. For Confirm,
            // LeftButton is clickable, so the close, right and bottom entry points run here and
            // the journal must still hold just "LeftButton". The dimmed action is in no case's
            // list, so every layout has to clear it.
            const bool set = std::find(c.clickable.begin(), c.clickable.end(), button) != c.clickable.end();
            if (!set) std::invoke(click, *popup);
        }
        EXPECT_EQ(journal, c.clickable) << c.layout;
        popup->Close();
    }
}

TEST_F(CommonPopupTest, TheInputLayoutFillsTheFieldAndReadsItBack) {
    popup->Input("Enter the code.", "Import", "AB12", "Transfer code", nullptr);
    popup->Open();
    EXPECT_EQ(popup->InputText(), "AB12");
    // The field's value and the text it draws are separate, so both are compared with the given
    // code.
    EXPECT_EQ(popup->inputField->textComponent->text, "AB12");
    EXPECT_EQ(popup->placeholderText->text, "Transfer code");
    // Changes the field behind the popup's back, as typing would: InputText has to read the
    // present value, not the one given to Input.
    popup->inputField->SetText("ZX-9");
    EXPECT_EQ(popup->InputText(), "ZX-9");
}

TEST_F(CommonPopupTest, AddOnsShowTheirPartsOnTopOfALayout) {
    popup->Confirm("Export finished.", "OK", Record("ok"));
    // Confirm hides the header, and the title and the close button sit inside it. Setting the
    // title therefore has to show the header too, or the title would be active under a hidden
    // parent.
    popup->SetTitle("Data transfer");
    popup->SetSubMessage("Keep the code safe.");
    popup->SetBottomButton("Copy code", Record("copy"));
    popup->SetCloseButton(Record("close"));
    popup->Open();
    EXPECT_EQ(Shown(), (std::set<std::string>{"Header", "Title", "MainMessage", "SubMessage", "CloseButton",
                                              "LeftButton", "LeftButtonText", "BottomButton", "Popup"}))
        << "the title shows the header in a layout that hides it";
    EXPECT_EQ(TextOf("Title"), "Data transfer");
    EXPECT_EQ(TextOf("SubMessage"), "Keep the code safe.");
    EXPECT_EQ(popup->bottomButtonText->text, "Copy code");
    // The clicks come in another order than the actions were set, so the journal proves that each
    // button runs its own. The popup has to stay open from click to click for the later ones to
    // land.
    world.Click("BottomButton");
    world.Click("CloseButton");
    world.Click("LeftButton");
    EXPECT_EQ(journal, (std::vector<std::string>{"copy", "close", "ok"}));
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "a click only runs its action";
}

TEST_F(CommonPopupTest, AClickOnTheDimmedBackgroundRunsItsActionOrNothing) {
    // Halfway across and 70 pixels from one end of the 1920 high canvas, where the short panel of
    // a message-only layout does not reach.
    const engine::Vector2 beside{540, 1850};
    popup->NoButton("Please wait.");
    popup->Open();
    finger.Click(beside);
    EXPECT_TRUE(journal.empty()) << "no action set";
    // Set while the popup is open; the next click already uses it, without another Open.
    popup->SetDimmed(Record("dimmed"));
    finger.Click(beside);
    world.Click("MainMessage");
    EXPECT_EQ(journal, std::vector<std::string>{"dimmed"}) << "a click on the panel is no click on the background";
    // The background click above ran its action and left the popup open, so closing has to be part
    // of the action itself.
    popup->onClickDimmed = [this] { popup->Close(); };
    finger.Click(beside);
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "callers close through the action";
}

TEST_F(CommonPopupTest, AnActionMayLayThePopupOutAnew) {
    // Dimmed clears the left button's action while that very action is running. The line after it
    // still uses the captured pointer, so the popup has to keep the running function alive until
    // it returns, for instance by calling a copy.
    popup->Confirm("Export the data?", "Export", [this] {
        popup->Dimmed("Exporting...");
        journal.push_back("export");
    });
    popup->Open();
    world.Click("LeftButton");
    EXPECT_EQ(journal, std::vector<std::string>{"export"});
    EXPECT_EQ(TextOf("MainMessage"), "Exporting...");
    EXPECT_FALSE(parts["LeftButton"]->activeSelf());
}

TEST_F(CommonPopupTest, CloseKeepsTheContentForTheNextOpen) {
    popup->Select("Overwrite?", "Yes", "No", Record("yes"), Record("no"));
    popup->Id = "import";
    popup->Open();
    // Close empties Id but leaves the texts and actions, so the second Open, with no layout call
    // before it, asks the same question and its right button still answers "no".
    popup->Close();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->Id, "");
    popup->Open();
    EXPECT_EQ(TextOf("MainMessage"), "Overwrite?");
    world.Click("RightButton");
    EXPECT_EQ(journal, std::vector<std::string>{"no"});
}

TEST_F(CommonPopupTest, BlockAndOpenHidesThePanelUntilClose) {
    popup->Info("Saved.", nullptr);
    // Called on top of a finished layout: it has to hide the panel and open the popup in one go,
    // with no Open after it.
    popup->BlockAndOpen();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(parts["Popup"]->activeSelf());
    EXPECT_TRUE(engine::GameObject::Find("Dimmed")) << "only the blocking background shows";
    popup->Close();
    EXPECT_TRUE(parts["Popup"]->activeSelf()) << "shown again for the next use";
}

} // namespace

} // namespace Runtime_UI_CommonPopupTest
