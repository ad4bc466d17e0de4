/*
 * Checks how translations reach the scene: a manager loads a table for the device language and
 * fills the texts and images listed on it, and a text component fills its own label. The fixture
 * starts the data store, registers a small table as a resource and sets the device to Korean
 * before a manager exists. Objects are configured while inactive, and switching them on triggers
 * the filling, so what is set later has no part in it.
 */
#include "Runtime/Translate/TranslateManager.h"
#include "Runtime/DB/StoreTestWorld.h"
#include "Runtime/Translate/TranslateText.h"
#include "Runtime/Translate/Translator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace Runtime_Translate_TranslateManagerTest {

using engine::GameObject;
using KesUtil::Translate::TranslateManager;

namespace {

// "nothing" is empty in English and has no Korean, and "unknown_flag" has English alone, so both
// go through the fallback to English.
constexpr const char* Table = R"({"data":[
{"ID":"title","English":"Settings","Korean":"설정"},
{"ID":"score","English":"Score {0} of {1}","Korean":"점수 {0} / {1}"},
{"ID":"flag","English":"flag_en","Korean":"flag_kr"},
{"ID":"nothing","English":""},
{"ID":"unknown_flag","English":"flag_fr"}
]})";

class TranslateManagerTest : public testing::Test {
protected:
    TranslateManagerTest() {
        engine::Debug::SetEcho(false);
        // The store has to run before a table is read. A fatal ASSERT cannot be used in a
        // constructor, as it returns from the function, so this is an EXPECT.
        EXPECT_EQ(store.Start()->Code, 0);
        auto asset = std::make_shared<engine::TextAsset>();
        asset->text = Table;
        engine::Resources::Add<engine::TextAsset>("Translate/Scene", asset);
        engine::Application::SetSystemLanguage(engine::SystemLanguage::Korean);
    }
    // Echo, resources and device language are global and would leak into later tests.
    ~TranslateManagerTest() override {
        engine::Debug::SetEcho(true);
        engine::Resources::Reset();
        engine::Application::Reset();
    }

    // The scene's manager, set up as an editor would have saved it.
    TranslateManager* Manager(const std::function<void(TranslateManager&)>& setUp = nullptr) {
        GameObject* object = GameObject::Create("Translate");
        // Activation is what reads the path and the lists, so everything is set before it. The
        // setUp function runs after the default path and may replace it.
        object->SetActive(false);
        auto* manager = object->AddComponent<TranslateManager>();
        manager->resourceFilePath = "Translate/Scene";
        if (setUp) setUp(*manager);
        object->SetActive(true);
        return manager;
    }
    static engine::Text* Label(const char* name, const char* text = "") {
        auto* label = GameObject::CreateRect(name)->AddComponent<engine::Text>();
        label->text = text;
        return label;
    }

    KesDB::test::StoreTestWorld store;
    std::shared_ptr<engine::Sprite> english = engine::Sprite::Create("English", {10, 10});
    std::shared_ptr<engine::Sprite> korean = engine::Sprite::Create("Korean", {10, 10});
};

} // namespace

TEST_F(TranslateManagerTest, TheListedTextsAndImagesAreFilledInTheDeviceLanguage) {
    // The label and two of the images start with visible content, so that being replaced, cleared
    // or kept can be told apart.
    engine::Text* title = Label("Title", "before");
    auto* flag = GameObject::CreateRect("Flag")->AddComponent<engine::Image>();
    auto* unknown = GameObject::CreateRect("Unknown")->AddComponent<engine::Image>();
    unknown->sprite = english;
    auto* kept = GameObject::CreateRect("Kept")->AddComponent<engine::Image>();
    kept->sprite = english;
    TranslateManager* manager = Manager([&](TranslateManager& m) {
        m.texts = {{"title", title}};
        m.images = {{"flag", flag}, {"unknown_flag", unknown}, {"nothing", kept}};
        m.sprites = {{"flag_en", english}, {"flag_kr", korean}};
    });
    // The test sets no language; the manager takes it from the device.
    EXPECT_EQ(manager->language, "Korean");
    EXPECT_EQ(TranslateManager::Instance(), manager);
    EXPECT_EQ(title->text, "설정");
    // The translation of an image is the name of a sprite: "flag" gives "flag_kr" in Korean, and
    // that name is looked up in the sprite list.
    EXPECT_EQ(flag->sprite, korean);
    EXPECT_EQ(unknown->sprite, nullptr) << "a translation naming no listed sprite clears the image";
    EXPECT_EQ(kept->sprite, english) << "an empty translation leaves the image as it is";
    EXPECT_EQ(manager->GetSprite("flag"), korean);
    // "title" has a translation, but no sprite is listed under that name.
    EXPECT_EQ(manager->GetSprite("title"), nullptr);
}

TEST_F(TranslateManagerTest, ATranslateTextFillsItselfAndFormats) {
    // The manager must be there first, since the component's text comes from its table.
    Manager();
    engine::Text* label = Label("Label", "kept");
    GameObject* holder = label->gameObject();
    // The id has to be in place when the component starts, because it fills the label then.
    holder->SetActive(false);
    auto* translated = holder->AddComponent<TranslateText>();
    translated->translateId = "score";
    holder->SetActive(true);
    EXPECT_EQ(label->text, "점수 {0} / {1}") << "its own object's text when no target is set";
    // Arguments may mix types: 3 goes into {0} and the string "10" into {1}.
    translated->SetTextWithFormat(3, "10");
    EXPECT_EQ(label->text, "점수 3 / 10");
    translated->SetTextByTranslateId("nothing");
    EXPECT_EQ(label->text, "점수 3 / 10") << "an empty translation leaves the text";
    translated->SetTextByTranslateId("title");
    EXPECT_EQ(label->text, "설정");
}

TEST_F(TranslateManagerTest, TheShippedSceneTableFallsBackToEnglish) {
    // This path is not registered by the fixture, so the table comes from the shipped resources.
    auto* manager = Manager([](TranslateManager& m) { m.resourceFilePath = "SceneTranslateText"; });
    EXPECT_EQ(manager->GetText("exit"), "게임 종료");
    engine::Application::SetSystemLanguage(engine::SystemLanguage::Unknown);
    // A second manager is needed because the first one read the device language when it was
    // switched on.
    auto* fallback = Manager([](TranslateManager& m) { m.resourceFilePath = "SceneTranslateText"; });
    EXPECT_EQ(fallback->GetText("exit"), "Quit game") << "a language without a column reads English";
}

} // namespace Runtime_Translate_TranslateManagerTest
