/*
 * Checks that playing a tween group first writes recorded starting values back to its targets, and
 * that a record looks up components by the type asked for. The first test fills one record per
 * property, hands the set to the pool under the group's id and plays the group twice, the second
 * time with the write-back turned off. The second test needs no pool, only a record and its
 * target.
 */
#include "TweenTestWorld.h"

#include "Runtime/Tween/InitialInformations.h"
#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Runtime_Tween_InitialInformationTest {

using namespace KesUtil::Tween;

using InitialInformationTest = TweenTestWorld;

TEST_F(InitialInformationTest, APlayedGroupPutsItsTargetsBack) {
    engine::GameObject* panel = engine::GameObject::CreateRect("Panel");
    auto* image = panel->AddComponent<engine::Image>();
    image->color = {0.1f, 0.2f, 0.3f, 0.9f};
    engine::GameObject* label = engine::GameObject::CreateRect("Label");
    auto* text = label->AddComponent<engine::Text>();
    Tween& group = pool->AddGroup();
    EXPECT_EQ(group.Name(), "Group" + std::to_string(group.Id()));
    EXPECT_EQ(pool->GetGroup(0).Id(), group.Id());

    InitialInformations informations(group.Id());
    struct Entry {
        engine::GameObject* target;
        InitialType type;
        engine::Vector4 value;
        std::string text;
    };
    // Each type reads only part of the value: UIAlpha takes the alpha from x, Size uses x and y,
    // Enable treats x = 0 as inactive, and UIText uses the string instead.
    const Entry entries[] = {
        {panel, InitialType::LocalPosition, {1, 2, 3, 0}, ""},
        {panel, InitialType::Scale, {2, 2, 1, 0}, ""},
        {panel, InitialType::Size, {40, 50, 0, 0}, ""},
        {panel, InitialType::UIAlpha, {0.5f, 0, 0, 0}, ""},
        {label, InitialType::UIText, {}, "Ready"},
        {label, InitialType::Enable, {0, 0, 0, 0}, ""},
    };
    for (const Entry& e : entries) {
        InitialInformation& info = informations.Add();
        info.TargetObject = e.target;
        info.Type = e.type;
        info.Value = e.value;
        info.StringValue = e.text;
    }
    // The records must be complete and in the pool's list before Play, which looks them up by the
    // group's id.
    pool->InitialList().emplace().push_back(informations);
    group.Play();

    EXPECT_EQ(panel->transform()->localPosition().y, 2.0f);
    EXPECT_EQ(panel->transform()->localScale().x, 2.0f);
    EXPECT_EQ(panel->rectTransform()->sizeDelta().y, 50.0f);
    EXPECT_EQ(image->color.a, 0.5f);
    EXPECT_EQ(image->color.g, 0.2f) << "alpha only";
    EXPECT_EQ(text->text, "Ready");
    EXPECT_FALSE(label->activeSelf());

    // An alpha other than the recorded 0.5 makes a second write-back visible.
    image->color.a = 1;
    group.Play(false);
    EXPECT_EQ(image->color.a, 1.0f) << "played without initial information";
}

TEST_F(InitialInformationTest, TheCachedComponentAnswersOnlyItsOwnType) {
    engine::GameObject* panel = engine::GameObject::CreateRect("Panel");
    panel->AddComponent<engine::Image>();
    InitialInformation info;
    info.TargetObject = panel;
    EXPECT_NE(info.GetObject<engine::Graphic>(), nullptr);
    // The order hit, miss, hit matters: the Image found for Graphic must not be returned for Text,
    // and the miss must not spoil the next Graphic lookup.
    EXPECT_EQ(info.GetObject<engine::Text>(), nullptr);
    EXPECT_NE(info.GetObject<engine::Graphic>(), nullptr);
}

} // namespace Runtime_Tween_InitialInformationTest
