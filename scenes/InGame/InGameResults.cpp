/*
 * Builds what the battle shows around a choice or an end: the reward cards, the start tip, the
 * stage result with its failure tip, and the account level-up popup. Each of the four screens has
 * a canvas of its own, whose sorting order decides what covers what, and each is left with its
 * panel switched off. The tip component lives on the tip canvas but also drives the failure panel
 * inside the result, so the start tip has to be built first and is then passed on. Texts, images
 * and buttons are handed over by position in lists, so inserting or moving a push_back changes
 * their meaning for the classes that read them. The input manager, the unit popup and the item
 * manager must already be in the parts.
 */
#include "battle/hud/InGameUnitPopup.h"
#include "battle/input/InputManager.h"
#include "battle/loot/CardManager.h"
#include "battle/loot/ItemManager.h"
#include "battle/result/StageRewardPopup.h"
#include "battle/result/TipPopup.h"
#include "common/GameDefine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask2D.h"
#include "popups/collection/CollectionSlot.h"
#include "scenes/InGame/InGameKit.h"
#include "scenes/InGame/InGameParts.h"
#include "scenes/PartyScreens.h"
#include "scenes/ShopScreens.h"
#include "scenes/StageKit.h"
#include "scenes/UiKit.h"
#include "ui/UserLevelUpPopup.h"

#include <string>

namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

// Above the popups (20), below the ending (30): the card choice and the start tip; the result above
// the ending's fade.
constexpr int TipOrder = 24;
constexpr int CardOrder = 25;
constexpr int ResultOrder = 40;
// One above the result, so the level-up popup covers the result it belongs to.
constexpr int LevelUpOrder = 41;
// The result is laid out on a canvas of half the reference size, so its frame sizes are its own.
constexpr Vector2 ResultReference{540.0f, 960.0f};
constexpr float CardWidth = 320.0f;
constexpr float CardHeight = 780.0f;
constexpr float EnemyPictureScale = 4.0f;
constexpr int TipPictures = 14;
// The result's reward slots, in the reward slot's own shape, low enough that a row fits the list of
// the failure's frame.
constexpr Vector2 ResultSlotSize{93.0f, 109.0f};

// The button must have a direct child named "Text" that carries a text component; neither lookup
// is checked.
engine::Text* ButtonLabel(engine::Button* button) {
    return button->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
}

// A picture that lets presses through to whatever lies behind it, which matters on the cards,
// where the whole face is the button. Without a sprite path it stays empty for the owning class to
// fill.
engine::Image* Picture(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                       std::string_view sprite = {}) {
    engine::Image* image = UiKit::Image(UiKit::Rect(name, parent, position, size), engine::Color::white, sprite);
    image->raycastTarget = false;
    return image;
}

// The reward-card choice: the heading and the mid-boss's picture over three cards, each a button
// whose image is its frame, with its picture (the shield overlay its first child), title,
// description and "Choice" label.
void BuildCards(InGameParts& parts) {
    GameObject* canvas = UiKit::Canvas("CardCanvas", CardOrder);
    // The manager is a sibling of the CardUI panel, not its child, so switching the panel off
    // leaves the manager's object active.
    GameObject* root = GameObject::Create("CardManager", canvas->transform());
    auto* cards = root->AddComponent<CardManager>();
    GameObject* panel = UiKit::Fill("CardUI", canvas->transform());
    UiKit::Image(panel, InGameKit::Dim);
    cards->cardUI = panel;
    Transform* inside = panel->transform();
    cards->textBoxes.push_back(InGameKit::Text("Heading", inside, {0.0f, 700.0f}, {960.0f, 110.0f}, "", 68));
    // The holder carries the enlargement and the image inside keeps its own scale of 1: 64 units
    // times 4 appear as 256.
    GameObject* holder = UiKit::Rect("EnemyPicture", inside, {0.0f, 470.0f}, {64.0f, 64.0f});
    holder->transform()->SetLocalScale({EnemyPictureScale, EnemyPictureScale, 1.0f});
    cards->enemyImage = Picture("EnemyImage", holder->transform(), {}, {64.0f, 64.0f});
    cards->box = InGameKit::Sprite("Sprites/Card/Card_Box");
    std::vector<engine::Ref<engine::Text>> titles;
    std::vector<engine::Ref<engine::Text>> descriptions;
    for (int i = 0; i < CardManager::CARDSIZE; ++i) {
        // The cards are centred on the middle one: for i = 0, 1 and 2 the factor is -1, 0 and 1
        // and the step is 320 + 30, giving x = -350, 0 and 350. The subtracted 1.0 fits three
        // cards and has to change with their number.
        engine::Button* card = UiKit::Button("CardSlot" + std::to_string(i), inside,
                                             {(static_cast<float>(i) - 1.0f) * (CardWidth + 30.0f), -120.0f},
                                             {CardWidth, CardHeight}, "", 40);
        // White leaves the colours of the frame sprite as they are; any other colour would tint
        // it.
        card->gameObject()->GetComponent<engine::Image>()->color = engine::Color::white;
        // The card writes its words in separate title, description and choice texts, so the
        // button's built-in label is hidden.
        ButtonLabel(card)->gameObject()->SetActive(false);
        Transform* face = card->transform();
        engine::Image* picture = Picture("Picture", face, {0.0f, 200.0f}, {260.0f, 260.0f});
        Picture("ShieldOverlay", picture->transform(), {}, {260.0f, 260.0f}, "Sprites/Card/Card_Shield")
            ->gameObject()
            ->SetActive(false);
        cards->cardImages.push_back(picture);
        titles.push_back(InGameKit::Text("Title", face, {0.0f, 10.0f}, {300.0f, 120.0f}, "", 36));
        descriptions.push_back(InGameKit::Text("Description", face, {0.0f, -160.0f}, {290.0f, 210.0f}, "", 32));
        GameObject* choice = UiKit::Rect("Choice", face, {0.0f, -320.0f}, {270.0f, 90.0f});
        // The choice plate is only a picture; the press belongs to the card below it.
        UiKit::Image(choice, InGameKit::Box)->raycastTarget = false;
        // The heading is already entry 0, so the choice label of card i is entry i + 1.
        cards->textBoxes.push_back(UiKit::Label(choice, "", 42));
        cards->cardSlots.push_back(card);
    }
    // The titles come first and the descriptions after them, so card i finds its title at i and
    // its description at CARDSIZE + i: with three cards, card 1 uses 1 and 4. That is why the two
    // are gathered in separate lists during the loop.
    cards->cardSlotTexts = titles;
    cards->cardSlotTexts.insert(cards->cardSlotTexts.end(), descriptions.begin(), descriptions.end());
    std::vector<std::shared_ptr<engine::Sprite>> pictures;
    for (int p = 0; p < 7; ++p)
        pictures.push_back(InGameKit::Sprite("Sprites/Card/Card_Picture_" + std::to_string(p)));
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    for (int t = 0; t < CardManager::Tiers; ++t)
        frames.push_back(InGameKit::Sprite("Sprites/Card/Card_Frame_" + std::to_string(t)));
    // Group 0 holds the card pictures and group 1 the frames by tier.
    cards->cardSprites = {pictures, frames};
    cards->spriteAtlas = std::make_shared<engine::SpriteAtlas>();
    for (int enemy = 0; enemy < GameDefine::EnemySize; ++enemy) {
        // The number is padded to three digits, so enemy 7 becomes "mob007_8".
        const std::string name = engine::Format("mob{0:D3}_8", enemy);
        // An enemy without such a sprite is left out of the atlas, so a lookup by name has to
        // expect gaps. The name is set before adding because Add receives the sprite alone, with
        // no separate key.
        if (auto sprite = InGameKit::Sprite("Sprites/Card/" + name)) {
            sprite->name = name;
            cards->spriteAtlas->Add(sprite);
        }
    }
    cards->inputManager = parts.inputManager;
    cards->inGameUnitPopup = parts.unitPopup;
    panel->SetActive(false);
}

// The start tip: its picture, title and text, the card of the stage's boss and the button that
// closes it.
TipPopup* BuildStartTip() {
    GameObject* canvas = UiKit::Canvas("TipCanvas", TipOrder);
    auto* tip = GameObject::Create("TipPopup", canvas->transform())->AddComponent<TipPopup>();
    GameObject* panel = UiKit::Fill("StartTip", canvas->transform());
    UiKit::Image(panel, InGameKit::Dim);
    GameObject* box = UiKit::Rect("StartTipBox", panel->transform(), {0.0f, 0.0f}, {960.0f, 1420.0f});
    UiKit::Image(box, InGameKit::Box);
    Transform* inside = box->transform();
    for (int n = 0; n < TipPictures; ++n)
        tip->tipSprites.push_back(InGameKit::Sprite("Sprites/Tip/Tip_" + std::to_string(n)));
    tip->tiptexts.push_back(InGameKit::Text("Title", inside, {0.0f, 610.0f}, {880.0f, 110.0f}, "", 60));
    tip->tipImages.push_back(Picture("Picture", inside, {0.0f, 300.0f}, {520.0f, 460.0f}));
    tip->tiptexts.push_back(InGameKit::Text("Text", inside, {0.0f, -20.0f}, {880.0f, 170.0f}, "", 40));

    // The stage's boss on the monster collection's card, without its claim button.
    GameObject* card = BuildCollectionSlot(inside);
    // The card comes from the collection's own builder with that screen's placement, so it is
    // anchored anew at the centre of this box.
    InGameKit::Place(*card->rectTransform(), UiKit::Centre, {0.0f, -290.0f});
    card->SetActive(false);
    tip->collectionSlot = card->GetComponent<CollectionSlot>();

    engine::Button* close = UiKit::Button("StartTipBtn", inside, {0.0f, -590.0f}, {380.0f, 120.0f}, "", 48);
    tip->startTipBtn = close;
    // Keeps entry 2 free for the failure tip's text, which is created later inside the result.
    // Without it the close button's label would land at 2 and be overwritten there; with it the
    // order is title 0, text 1, failure text 2, button 3.
    tip->tiptexts.push_back(nullptr);
    tip->tiptexts.push_back(ButtonLabel(close));
    // The listener checks this reference before calling, so a press after the tip has been
    // destroyed does nothing.
    const engine::Ref<TipPopup> self(tip);
    close->onClick.AddListener([self] {
        if (self) self->WaitShowCollection(false);
    });
    panel->SetActive(false);
    tip->tips.push_back(panel);
    return tip;
}

// The failure tip inside the result: the picture of the enemy kind that downed the squad and its
// tip, below the frame.
void BuildFailureTip(TipPopup& tip, Transform* box) {
    GameObject* panel = UiKit::Rect("FailureTip", box, {0.0f, -10.0f}, {460.0f, 240.0f});
    UiKit::Image(panel, InGameKit::Panel);
    tip.tipImages.push_back(Picture("Picture", panel->transform(), {-150.0f, 0.0f}, {140.0f, 140.0f}));
    // Assigns the reserved entry instead of appending, so the list must already hold at least
    // three texts.
    tip.tiptexts[2] = InGameKit::Text("Text", panel->transform(), {70.0f, 0.0f}, {290.0f, 220.0f}, "", 22,
                                      UiKit::Centre, TextAnchor::MiddleLeft);
    panel->SetActive(false);
    tip.tips.push_back(panel);
}

StageRewardPopup* BuildResult(InGameParts& parts, TipPopup& tip) {
    GameObject* canvas = UiKit::Canvas("ResultCanvas", ResultOrder);
    // On this smaller reference the same number of units covers twice the share of the screen, so
    // sizes from the other canvases cannot be copied over unchanged. The 500 by 940 box below
    // nearly fills the 540 by 960.
    canvas->GetComponent<engine::CanvasScaler>()->referenceResolution = ResultReference;
    GameObject* root = UiKit::Fill("StageRewardPopup", canvas->transform());
    auto* popup = root->AddComponent<StageRewardPopup>();
    GameObject* panel = UiKit::Fill("ResultPanel", root->transform());
    UiKit::Image(panel, InGameKit::Dim);
    popup->popuppanel = panel;
    GameObject* box = UiKit::Rect("ResultBox", panel->transform(), {0.0f, 0.0f}, {500.0f, 940.0f});
    UiKit::Image(box, InGameKit::Box);
    Transform* inside = box->transform();
    // Creates a text in the box and records it at once, so the order of the calls sets the
    // indices: title 0, score 1, level 2, nickname 3. It captures locals by reference and must not
    // be kept beyond this function.
    const auto text = [&](const char* name, Vector2 at, Vector2 size, int fontSize,
                          TextAnchor alignment = TextAnchor::MiddleCenter) {
        engine::Text* made = InGameKit::Text(name, inside, at, size, "", fontSize, UiKit::Centre, alignment);
        popup->textBoxes.push_back(InGameKit::Record(made));
        return made;
    };
    text("Title", {0.0f, 440.0f}, {470.0f, 56.0f}, 32);
    text("Score", {0.0f, 392.0f}, {470.0f, 40.0f}, 26)->color = InGameKit::Gold;
    text("Level", {-185.0f, 347.0f}, {90.0f, 40.0f}, 26);
    text("NickName", {45.0f, 347.0f}, {350.0f, 40.0f}, 22, TextAnchor::MiddleLeft);
    popup->images.push_back(InGameKit::Bar("ExpBar", inside, {0.0f, 315.0f}, {460.0f, 18.0f}, InGameKit::Gauge));
    auto* effect = GameObject::CreateRect("LevelUpEffect", inside)->AddComponent<engine::ParticleSystem>();
    // The effect neither starts by itself nor repeats; it plays once each time it is started.
    effect->playOnAwake = false;
    effect->loop = false;
    popup->lvUpEffect = effect;

    // The rewards heading over the frame, and the frame filled by the list, shrinking upwards from the
    // bottom after a failure.
    engine::Text* heading = InGameKit::Text("RewardsHeading", inside, {0.0f, 288.0f}, {420.0f, 36.0f}, "", 22);
    // The box reaches 470 above its centre, so 202 below its top is y = 268. That lies just under
    // the heading, whose lower edge is at 288 - 18 = 270.
    GameObject* frame = UiKit::Rect("RewardFrame", inside, {0.0f, -202.0f}, StageRewardPopup::ClearFrame, UiKit::Top);
    UiKit::Image(frame, InGameKit::Panel);
    popup->uiObjs.push_back(frame->rectTransform());
    UiKit::ScrollView list = UiKit::Scroll("RewardList", frame->transform(), {}, {420.0f, 100.0f});
    engine::RectTransform* listRect = list.view->gameObject()->rectTransform();
    // The size given to Scroll is replaced here: the list is tied to all four edges of the frame
    // with a margin of 8, so it follows when the frame changes its height.
    listRect->SetAnchorMin({0.0f, 0.0f});
    listRect->SetAnchorMax({1.0f, 1.0f});
    listRect->SetOffsetMin({8.0f, 8.0f});
    listRect->SetOffsetMax({-8.0f, -8.0f});
    // Clips the slots to the visible part of the list, so scrolled rows do not show over the
    // heading or the buttons.
    list.view->viewport->gameObject()->AddComponent<engine::RectMask2D>();
    popup->scrollcontent = list.content;
    popup->slotpre = RewardSlotOfSize(ResultSlotSize);

    BuildFailureTip(tip, inside);
    popup->tipPopup = &tip;

    // DoneBtn and, by the outcome, UpgradeBtn or NextBtn side by side; AddRewardBtn under them.
    engine::Button* done = UiKit::Button("DoneBtn", inside, {115.0f, -374.0f}, {220.0f, 60.0f}, "", 26);
    engine::Button* upgrade = UiKit::Button("UpgradeBtn", inside, {-115.0f, -374.0f}, {220.0f, 60.0f}, "", 26);
    // It shares its place with UpgradeBtn, so the two must not be visible together. With a width
    // of 220 at x = -115 and 115, the pair beside each other leaves a gap of 10.
    engine::Button* next = UiKit::Button("NextBtn", inside, {-115.0f, -374.0f}, {220.0f, 60.0f}, "", 26);
    engine::Button* twice = UiKit::Button("AddRewardBtn", inside, {0.0f, -434.0f}, {450.0f, 52.0f}, "", 24);
    twice->targetGraphic->color = {0.75f, 0.55f, 0.1f, 1.0f};
    // The buttons take indices 0 to 3 in this order, and their labels follow the rewards heading
    // at text 4, so the label of button b is text 5 + b.
    popup->btns = {done, upgrade, next, twice};
    popup->textBoxes.push_back(InGameKit::Record(heading));
    for (engine::Button* button : {done, upgrade, next, twice})
        popup->textBoxes.push_back(InGameKit::Record(ButtonLabel(button)));
    // This copies the pointer as it is now; had the loot not been built yet, the result would be
    // left with null.
    popup->itemManager = parts.itemManager;
    panel->SetActive(false);
    return popup;
}

} // namespace

// The account level-up popup over the result: its title and where the energy it grants starts; a
// press on it or on its close button closes it. Its words are written here, as the battle shows them.
UserLevelUpPopup* BuildLevelUp() {
    GameObject* canvas = UiKit::Canvas("LevelUpCanvas", LevelUpOrder);
    GameObject* root = UiKit::Fill("UserLevelUpPopup", canvas->transform());
    auto* screen = root->AddComponent<UserLevelUpPopup>();
    GameObject* panel = StageKit::Panel("UserLevelUpPopupPanel", root->transform(), InGameKit::Dim);
    screen->popuppanel = panel;
    // A button on the root makes the whole screen a way to close; the panel's image serves as its
    // graphic. It is entered first and so is button 0, ahead of the close button, which is
    // requested as number 1.
    auto* closeAll = root->AddComponent<engine::Button>();
    closeAll->targetGraphic = panel->GetComponent<engine::Image>();
    screen->btns.emplace_back(closeAll);
    GameObject* box = UiKit::Rect("Box", panel->transform(), {0.0f, 0.0f}, {860.0f, 400.0f});
    UiKit::Image(box, InGameKit::Box);
    Transform* inside = box->transform();
    GameObject* effect = UiKit::Rect("LevelUpEffect", inside, {0.0f, 90.0f}, {760.0f, 120.0f});
    UiKit::Image(effect, {1.0f, 0.85f, 0.3f, 0.35f})->raycastTarget = false;
    // The particles loop for as long as the object is active, so the effect is started and ended
    // by switching the object on and off.
    effect->AddComponent<engine::ParticleSystem>()->loop = true;
    effect->SetActive(false);
    screen->effectObject = effect;
    StageKit::Object(*screen, 0, "EnergyOrigin", inside, {0.0f, 0.0f}, {10.0f, 10.0f});
    // The words are fetched once, at build time, so the word tables have to be loaded before this
    // runs, and a later change of language does not reach these two texts.
    StageKit::Text(*screen, 0, "Title", inside, {0.0f, 90.0f}, {780.0f, 100.0f}, 60)->text =
        GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, "AccountLevelUp");
    ButtonLabel(StageKit::Button(*screen, 1, "CloseBtn", inside, {0.0f, -100.0f}, {380.0f, 120.0f}, 1, 48))->text =
        GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, "Yes");
    panel->SetActive(false);
    return screen;
}

void BuildInGameResults(InGameParts& parts) {
    BuildCards(parts);
    TipPopup* tip = BuildStartTip();
    // The right side of an assignment is evaluated first, so the level-up canvas is created before
    // the result's. Their sorting orders, 41 and 40, still put it on top.
    BuildResult(parts, *tip)->userLevelUpPopup = BuildLevelUp();
}
