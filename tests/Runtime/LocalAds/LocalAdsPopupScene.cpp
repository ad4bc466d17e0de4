/*
 * Builds the popup that the local ads tests run against, and prepares the data store around each
 * test. PopupTemplate creates the object tree in code, connects every label, picture and button to
 * the controller's fields, and fills the list with three apps. BuildLocalAdsPopup instantiates
 * that template under a canvas, and ShippedTranslation supplies a text lookup for one language.
 * The base fixture loads the tables before a derived test's constructor runs, and on teardown
 * restores the global translator and resets the store.
 */
#include "LocalAdsPopupScene.h"

#include "Runtime/DB/Core/TableService.h"
#include "Runtime/LocalAds/LocalAdsController.h"
#include "Runtime/Translate/Translator.h"
#include "Runtime/UIFlow/TestCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <memory>

using engine::GameObject;
using engine::Vector2;
using KesUtil::LocalAds::LocalAdsController;
using KesUtil::LocalAds::LocalAdsData;

namespace {

using test_canvas::Label;
using test_canvas::Rect;

// The image is added first because the button needs it as its target graphic, which callers later
// recolour through the button.
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, Vector2 centre, Vector2 size,
                           std::function<void()> action) {
    GameObject* object = Rect(name, parent, centre, size);
    auto* image = object->AddComponent<engine::Image>();
    auto* button = object->AddComponent<engine::Button>();
    button->targetGraphic = image;
    button->onClick.AddListener(std::move(action));
    return button;
}

engine::Image* Picture(const std::string& name, engine::Transform* parent, Vector2 centre, Vector2 size) {
    auto* image = Rect(name, parent, centre, size)->AddComponent<engine::Image>();
    // Pictures are display only, so they must not catch clicks meant for the controls.
    image->raycastTarget = false;
    return image;
}

std::shared_ptr<LocalAdsData> App(const std::string& id, const std::string& title, const std::string& languages,
                                  const std::string& sprite, engine::Color background, engine::Color button) {
    auto app = std::make_shared<LocalAdsData>();
    app->GooglePlayAppId = id;
    // The store id is derived from the length of the package id: "com.kestor.this" has 15
    // characters and gives "id15". Ids of equal length share a value, so the other two apps both
    // get "id14" and cannot be told apart by it.
    app->AppStoreAppId = "id" + std::to_string(id.size());
    app->Title = title;
    // A comma-separated list of language names; an empty text means the app is offered in every
    // language.
    app->ServiceLanguage = languages;
    app->Review = "4.8";
    app->Donwload = "1M+";
    app->Icon = engine::Resources::Load<engine::Sprite>("Sprites/HeroIcon/HeroIcon_" + sprite);
    app->Screenshot = engine::Resources::Load<engine::Sprite>("Sprites/HeroIllust/HeroIllust_" + sprite);
    app->BackgroundColor = background;
    app->ButtonColor = button;
    return app;
}

} // namespace

namespace {

// The popup's template: its hooks run once it is built and wired, as a scene's would.
GameObject* PopupTemplate(engine::Transform* canvas) {
    GameObject* root = test_canvas::FullScreen("LocalAdsPopup", canvas);
    auto* background = root->AddComponent<engine::Image>();
    auto* popup = root->AddComponent<LocalAdsController>();
    // The button actions hold this reference instead of a raw pointer, so a click arriving after
    // the controller is gone finds null and does nothing.
    const engine::Ref<LocalAdsController> self(popup);
    // Turns a controller method into a button action. The method pointer and the reference are
    // copied into the returned function, which outlives this one.
    auto call = [self](void (LocalAdsController::*action)()) {
        return [self, action] {
            if (LocalAdsController* shown = self.get()) (shown->*action)();
        };
    };
    engine::Transform* screen = root->transform();

    popup->kestorMessage = Label("KestorMessage", screen, {-120, 840}, {760, 110}, 56);
    popup->closeButton = MakeButton("CloseButton", screen, {430, 840}, {180, 130}, call(&LocalAdsController::Close));
    popup->closeText = Label("CloseText", popup->closeButton->transform(), {0, 0}, {180, 130}, 64, "X");

    popup->screenshot = Picture("Screenshot", screen, {0, 330}, {820, 820});
    MakeButton("PrevButton", screen, {-470, 330}, {110, 200}, call(&LocalAdsController::Prev))->targetGraphic->color = {
        0, 0, 0, 0.35f};
    // The arrow is a sibling of its button, not a child, so both carry the same position and size
    // and have to be moved together.
    Label("PrevArrow", screen, {-470, 330}, {110, 200}, 90, "<");
    MakeButton("NextButton", screen, {470, 330}, {110, 200}, call(&LocalAdsController::Next))->targetGraphic->color = {
        0, 0, 0, 0.35f};
    Label("NextArrow", screen, {470, 330}, {110, 200}, 90, ">");

    popup->icon = Picture("Icon", screen, {-340, -220}, {240, 240});
    popup->title = Label("Title", screen, {130, -220}, {640, 140}, 72);
    struct Figure {
        const char* name;
        float x;
        engine::Ref<engine::Text> LocalAdsController::*titleField;
        engine::Ref<engine::Text> LocalAdsController::*valueField;
    };
    // Each row names the two controller fields it fills. "Price", for example, creates
    // "PriceTitle" at (330, -400) and "Price" below it at (330, -480). The tests look objects up
    // by such names.
    const Figure figures[] = {
        {"Review", -330, &LocalAdsController::appInfoReviewTitle, &LocalAdsController::appInfoReview},
        {"Download", 0, &LocalAdsController::appInfoDownloadTitle, &LocalAdsController::appInfoDownload},
        {"Price", 330, &LocalAdsController::appInfoPriceTitle, &LocalAdsController::appInfoPrice},
    };
    for (const Figure& figure : figures) {
        popup->*figure.titleField = Label(std::string(figure.name) + "Title", screen, {figure.x, -400}, {320, 80}, 44);
        popup->*figure.valueField = Label(figure.name, screen, {figure.x, -480}, {320, 90}, 60);
    }

    engine::Button* download =
        MakeButton("DownloadButton", screen, {0, -640}, {760, 150}, call(&LocalAdsController::Down));
    popup->downloadText = Label("DownloadText", download->transform(), {0, 0}, {760, 150}, 68);
    // These graphics take the shown app's button colour. The order counts, as a test reads entry
    // 0.
    popup->ButtonColorTargets = {engine::Ref<engine::Graphic>(download->targetGraphic.get()),
                                 engine::Ref<engine::Graphic>(popup->closeButton->targetGraphic.get())};
    popup->BackgroundColorTargets = {engine::Ref<engine::Graphic>(background)};

    // Children are placed relative to this layer, 1040 wide. The message spans -500 to 180 and the
    // button 220 to 500, so both fit within 520 on either side.
    GameObject* layer = Rect("NoAdsLayer", screen, {0, -840}, {1040, 190});
    layer->AddComponent<engine::Image>()->color = {0, 0, 0, 0.35f};
    popup->noAdsLayer = layer;
    popup->noAdsMessage = Label("NoAdsMessage", layer->transform(), {-160, 0}, {680, 180}, 40);
    engine::Button* noAds =
        MakeButton("NoAdsButton", layer->transform(), {360, 0}, {280, 160}, call(&LocalAdsController::PurchaseNoAds));
    noAds->targetGraphic->color = {0.85f, 0.6f, 0.15f, 1};
    popup->noAdsButtonTitle = Label("NoAdsTitle", noAds->transform(), {0, 30}, {280, 80}, 40);
    popup->noAdsPrice = Label("NoAdsPrice", noAds->transform(), {0, -40}, {280, 70}, 40);

    // The order is relied on by the tests: the running game is at index 0, forced views start
    // there, and the arrows wrap between 0 and 2.
    popup->AdsList = {
        App("com.kestor.this", "This Game", "", "0", {0.3f, 0.3f, 0.35f, 1}, {0.5f, 0.5f, 0.5f, 1}),
        App("com.kestor.duo", "Slime Duo", "English, Korean", "1", {0.15f, 0.35f, 0.6f, 1}, {0.9f, 0.45f, 0.1f, 1}),
        App("com.kestor.all", "World Tour", "", "2", {0.2f, 0.5f, 0.3f, 1}, {0.75f, 0.2f, 0.3f, 1}),
    };
    // The popup starts hidden; Open activates the root and Close deactivates it.
    root->SetActive(false);
    return root;
}

} // namespace

LocalAdsController* BuildLocalAdsPopup(engine::Transform* canvas) {
    // Every call builds a separate popup with its own controller and app list, so a test can
    // change one without touching another.
    return engine::Instantiate(engine::Template(PopupTemplate), canvas)->GetComponent<LocalAdsController>();
}

KesUtil::LocalAds::LocalAdsService::TranslatorFunction ShippedTranslation(const std::string& language) {
    // The lookup function shares ownership of the table, which therefore lives as long as any copy
    // of the function, including the one stored as the global translator.
    const auto table =
        std::make_shared<KesUtil::Translate::Translator>("LocalAdsTranslate", "LocalAdsTranslateText", language);
    return [table](const std::string& id) { return table->Get(id); };
}

// The global translator is saved in the initialiser list, ahead of any derived constructor that
// replaces it. The reset makes the load start from an empty store whatever an earlier test left.
LocalAdsPopupTest::LocalAdsPopupTest() : original(KesUtil::LocalAds::LocalAdsService::Translator()) {
    KesDB::Core::TableService::Reset();
    KesDB::Core::TableService::Load([](const KesDB::Result&) {});
}

// Runs after the derived fixture's destructor, so the restored translator is what the next test
// starts with.
LocalAdsPopupTest::~LocalAdsPopupTest() {
    KesUtil::LocalAds::LocalAdsService::Translator() = original;
    KesDB::Core::TableService::Reset();
}
