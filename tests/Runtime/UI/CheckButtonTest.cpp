/*
 * Drives check buttons by clicks and by code and checks that the stored state and the display
 * agree. The state is a boolean variable that the button turns over on a click, and the display
 * subscribes to that variable, so a change from either side reaches it the same way. The variable
 * can be replaced by a shared one, and a copied button has to get its own.
 */
#include "WidgetTest.h"

#include "Runtime/UI/CheckButtonWithChangeActive.h"
#include "Runtime/UI/CheckButtonWithChangeSprite.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

namespace Runtime_UI_CheckButtonTest {

using KesDB::Variable::BoolVariable;
using KesUtil::UI::CheckButtonWithChangeActive;
using KesUtil::UI::CheckButtonWithChangeSprite;

namespace {

class CheckButtonTest : public WidgetTest {
protected:
    // A check button "Check" with an "On" and an "Off" mark under it.
    CheckButtonWithChangeActive* Switching(const std::string& name = "Check") {
        CheckButtonWithChangeActive* check = nullptr;
        // The lists and the target button are filled inside the callback, since the first display
        // call needs them. Both marks are children of the check button, so a copy of the object
        // brings its own marks along.
        Build(name, [&](engine::GameObject& object) {
            auto* image = object.AddComponent<engine::Image>();
            auto* button = object.AddComponent<engine::Button>();
            button->targetGraphic = image;
            check = object.AddComponent<CheckButtonWithChangeActive>();
            check->targetButton = button;
            check->enableAtOnObjects.emplace_back(engine::GameObject::CreateRect("On", object.transform()));
            check->disableAtOnObjects.emplace_back(engine::GameObject::CreateRect("Off", object.transform()));
        });
        return check;
    }

    // True only for a clean "on" display. False does not prove "off", as both marks could be
    // visible or hidden, so some tests also read a mark directly.
    static bool OnShown(const CheckButtonWithChangeActive& check) {
        return check.enableAtOnObjects[0]->activeSelf() && !check.disableAtOnObjects[0]->activeSelf();
    }
};

TEST_F(CheckButtonTest, AClickTurnsTheStateOverAndTheObjectsFollow) {
    CheckButtonWithChangeActive* check = Switching();
    EXPECT_FALSE(check->IsSelect()->AsBool());
    EXPECT_FALSE(check->enableAtOnObjects[0]->activeSelf()) << "the display is subscribed with a first call";
    EXPECT_TRUE(check->disableAtOnObjects[0]->activeSelf());
    int notified = 0;
    // The false argument leaves out the first call, so the counter sees only real changes: two
    // clicks give 2.
    check->IsSelect()->Subscribe([&](KesDB::Variable::IVariableReadOnly&) { ++notified; }, false);
    world.Click("Check");
    EXPECT_TRUE(check->IsSelect()->AsBool());
    EXPECT_TRUE(OnShown(*check));
    world.Click("Check");
    EXPECT_FALSE(check->IsSelect()->AsBool());
    EXPECT_EQ(notified, 2);
    check->IsSelect()->SetAsBool(true);
    EXPECT_TRUE(OnShown(*check)) << "a store from code shows too";
}

TEST_F(CheckButtonTest, IgnoringUnselectTouchesKeepsItOnAgainstClicksButNotCode) {
    CheckButtonWithChangeActive* check = Switching();
    check->SetIgnoreUnselectTouch(true);
    world.Click("Check");
    // The second click would normally turn the state off; with the flag set it is ignored, while
    // the store from code below still gets through.
    world.Click("Check");
    EXPECT_TRUE(check->IsSelect()->AsBool());
    check->IsSelect()->SetAsBool(false);
    EXPECT_FALSE(check->IsSelect()->AsBool());
    EXPECT_FALSE(check->enableAtOnObjects[0]->activeSelf());
}

TEST_F(CheckButtonTest, ASpriteCheckButtonShowsItsStateBySprite) {
    const auto on = engine::Sprite::Create("on", {64, 64});
    const auto off = engine::Sprite::Create("off", {64, 64});
    CheckButtonWithChangeSprite* check = nullptr;
    Build("Sprite", [&](engine::GameObject& object) {
        auto* image = object.AddComponent<engine::Image>();
        auto* button = object.AddComponent<engine::Button>();
        button->targetGraphic = image;
        check = object.AddComponent<CheckButtonWithChangeSprite>();
        check->targetButton = button;
        check->targetImage = image;
        check->onSprite = on;
        check->offSprite = off;
    });
    // The off sprite is there before any click, as the image had no sprite of its own from the
    // setup.
    EXPECT_EQ(check->targetImage->sprite, off);
    world.Click("Sprite");
    EXPECT_EQ(check->targetImage->sprite, on);
}

TEST_F(CheckButtonTest, AnotherVariableTakesOverDisplayAndClicks) {
    CheckButtonWithChangeActive* check = Switching();
    // The shared pointer keeps the first variable alive after it is replaced, so it can still be
    // changed below.
    const std::shared_ptr<BoolVariable> old = check->IsSelect();
    const auto shared = std::make_shared<BoolVariable>(true);
    check->SetIsSelect(shared);
    EXPECT_TRUE(OnShown(*check));
    world.Click("Check");
    EXPECT_FALSE(shared->AsBool());
    // The shared variable is now false and the display off. A subscription left on the old
    // variable would turn the "On" mark on again here.
    old->SetAsBool(true);
    EXPECT_FALSE(check->enableAtOnObjects[0]->activeSelf()) << "the old variable is no longer shown";
}

TEST_F(CheckButtonTest, ACopyOfATemplateHasAStateOfItsOwn) {
    CheckButtonWithChangeActive* original = Switching("Template");
    // The state is set before copying, so the copy can be seen to take over the value while having
    // a different variable.
    original->IsSelect()->SetAsBool(true);
    engine::GameObject* copy = engine::Instantiate(original->gameObject(), canvas);
    // Clicks find their button by name and position, so the copy gets a name of its own and is
    // moved away from the template.
    copy->name = "Copy";
    copy->rectTransform()->SetAnchoredPosition({0, 400});
    auto* copied = copy->GetComponent<CheckButtonWithChangeActive>();
    EXPECT_NE(copied->IsSelect(), original->IsSelect());
    EXPECT_TRUE(copied->IsSelect()->AsBool()) << "it starts with the template's state";
    world.Click("Copy");
    // A click handled twice would turn the state over and back to true, so false also shows that
    // the copy listens only once.
    EXPECT_FALSE(copied->IsSelect()->AsBool()) << "one click turns it over once";
    EXPECT_FALSE(OnShown(*copied));
    EXPECT_TRUE(original->IsSelect()->AsBool());
    EXPECT_TRUE(OnShown(*original)) << "the template's objects are not the copy's";
}

} // namespace

} // namespace Runtime_UI_CheckButtonTest
