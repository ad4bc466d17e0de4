#include "ScriptedMigrationService.h"

#include "Runtime/DB/StoreTestWorld.h"
#include "Runtime/DataMigration/DataMigrationUtil.h"
#include "Runtime/UI/CommonPopup.h"
#include "Runtime/UI/CommonPopupScene.h"
#include "Runtime/UIFlow/TestCanvas.h"
#include "engine/backend/PictureFile.h"
#include "engine/backend/Screenshot.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace KesUtil::DataMigration::test::Runtime_DataMigration_DataMigrationScreenshotTest {
namespace {

// The migration's dialogues in the common popup: the offer of a later launch and the backup code,
// its longest text. Each text fits its box (wrapped at its width).
TEST(DataMigrationScreenshot, TheOfferAndTheBackupCode) {
    engine::Debug::SetEcho(false);
    KesDB::test::StoreTestWorld store;
    ASSERT_EQ(store.Start()->Code, 0);
    store.Relaunch();
    ASSERT_EQ(store.Start()->Code, 0);
    UI::CommonPopup* popup = BuildCommonPopup(test_canvas::MakeCanvas());
    // The app's layout keeps room for the backup code's eight drawn lines (the layout measures
    // lines lower than the fonts draw them).
    popup->mainMessageText->GetComponent<engine::LayoutElement>()->minHeightValue = 8 * 52 * 1.4f;
    auto util = DataMigrationUtil::Create(std::make_shared<ScriptedMigrationService>());
    util->Start(popup, "com.kestor.game", "0123456789abcdef", "https://migration.example");

    const auto shoot = [&store, popup](const std::string& name) {
        store.world.Step(2);
        const char* folder = std::getenv("SCREENSHOT_DIR");
        const std::filesystem::path path =
            (folder ? std::filesystem::path(folder) : store.world.persistentPath()) / name;
        EXPECT_TRUE(engine::Screenshot(path.string()));
        EXPECT_TRUE(engine::test::PictureFile(path).loaded()) << name;
        for (engine::Text* text : popup->gameObject()->GetComponentsInChildren<engine::Text>()) {
            const engine::Rect box = text->rectTransform()->rect();
            EXPECT_LE(text->preferredHeight(), box.height + 1) << name << ": " << text->name() << " " << text->text;
        }
    };
    shoot("data_migration_offer.png");
    store.world.Click("LeftButton");
    store.world.Click("LeftButton");
    shoot("data_migration_backup_code.png");
    engine::Debug::SetEcho(true);
}

} // namespace
} // namespace KesUtil::DataMigration::test::Runtime_DataMigration_DataMigrationScreenshotTest
