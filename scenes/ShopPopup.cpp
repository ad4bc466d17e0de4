/*
 * Builds the shop: one long scrolling page of sections, the draw results over it and the
 * full-screen reveal of drawn items. BuildShopPopup makes the root and the page first, then calls
 * one helper per section, each placing itself at a fixed distance below the page's top. The parts
 * reach the ShopPopup component through indices, while amounts that are known here are written as
 * fixed labels. The results and the reveal are built after the page so that they lie over it. What
 * the buttons do is left to the component.
 */
#include "popups/shop/ShopPopup.h"

#include "engine/io/Resources.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/ui/RectMask2D.h"
#include "popups/shop/GachaCard.h"
#include "popups/shop/RewardSlot.h"
#include "scenes/MainScene/MainSceneKit.h"
#include "scenes/ShopScreens.h"
#include "scenes/StageKit.h"
#include "scenes/UiKit.h"

#include <array>
#include <string>

using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

namespace {

// The page scrolls between the lobby's top bar (250 high) and its tab bar (190 high); it is long
// enough for the gold page to stand at the top of the view.
constexpr Vector2 ViewSize{1080.0f, 1480.0f};
// The free area runs from y 710 (960 less 250) down to -770 (-960 plus 190). That is 1480 high
// with its middle at -30, so this value and the view's height have to change together.
constexpr float ViewY = -30.0f;
// Scrolling ends when the page's bottom meets the view's, which is GoldPage below the start. A
// shorter page would stop before the gold section reached the top.
constexpr float PageHeight = GoldPage + ViewSize.y;
// Leaves 20 on each side of the 1080 wide page.
constexpr float SectionWidth = 1040.0f;

const engine::Color Card{0.16f, 0.18f, 0.26f, 1.0f};
const engine::Color Gold{1.0f, 0.85f, 0.4f, 1.0f};
const engine::Color Developer{0.35f, 0.12f, 0.12f, 1.0f};
const engine::Color RevealBackdrop{0.04f, 0.03f, 0.1f, 0.96f};
const engine::Color RevealCard{0.14f, 0.12f, 0.24f, 1.0f};

// The numbers are the goods kinds passed to StageKit::GoodsIcon. BuildDailyShop also uses -1 for
// an offer without an icon.
enum Goods { GoldIcon = 0, GemIcon = 1 };

// A section of the page whose top edge lies `top` below the page's top.
Transform* Section(const std::string& name, Transform* page, float top, float height) {
    // Anchored to the top middle of the page. y grows upwards, so the distance is negated: a top
    // of 600 becomes y -600.
    GameObject* section = UiKit::Rect(name, page, {0.0f, -top}, {SectionWidth, height}, {0.5f, 1.0f});
    UiKit::Image(section, StageKit::Box);
    return section->transform();
}

// Returns the card's transform, so that the caller can place parts relative to the card instead of
// the section.
Transform* CardAt(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    GameObject* card = UiKit::Rect(name, parent, position, size);
    UiKit::Image(card, Card);
    return card->transform();
}

// A label whose text is known while building. It gets no index on the screen, and it takes no
// taps, so a press on it reaches the button it lies on.
engine::Text* Fixed(const std::string& name, Transform* parent, Vector2 position, Vector2 size, std::string text,
                    int fontSize, engine::Color color = engine::Color::white) {
    engine::Text* label = UiKit::Label(UiKit::Rect(name, parent, position, size), std::move(text), fontSize,
                                       TextAnchor::MiddleCenter, color);
    label->raycastTarget = false;
    return label;
}

// The badge is stored under `index` whatever its parent, so the caller is free to hang it on a
// button, a section or an object outside the shop.
GameObject* Badge(ShopPopup& screen, int index, Transform* parent) {
    GameObject* badge = MainSceneKit::Badge("Badge" + std::to_string(index), parent);
    StageKit::Put(screen.noticeObject, index, engine::Ref<GameObject>(badge));
    return badge;
}

// The three offers: the reward, and the buy button with the currency and the price.
void BuildDailyShop(ShopPopup& screen, Transform* page) {
    // Covers 20 to 580 of the page; the draws begin at 600.
    Transform* section = Section("DailyShop", page, 20.0f, 560.0f);
    StageKit::Text(screen, 2, "Title", section, {0.0f, 230.0f}, {960.0f, 80.0f}, 52);
    // The free offer, then the gold and the gem offer.
    constexpr std::array<int, ShopPopup::DailyOffers> Currencies{-1, GoldIcon, GemIcon};
    for (int offer = 0; offer < ShopPopup::DailyOffers; ++offer) {
        const std::string number = std::to_string(offer + 1);
        Transform* card = CardAt("Offer" + number, section, {-340.0f + 340.0f * static_cast<float>(offer), -30.0f},
                                 {320.0f, 440.0f});
        GameObject* slot = PlaceRewardSlot(card, {0.0f, 60.0f});
        // Keeps the slot's component, not its object, with slot i belonging to the offer of button
        // FirstDailyButton + i.
        screen.dailySlots[static_cast<std::size_t>(offer)] = slot->GetComponent<RewardSlot>();
        engine::Button* buy = StageKit::Button(screen, ShopPopup::FirstDailyButton + offer, "DayMarket" + number, card,
                                               {0.0f, -150.0f}, {280.0f, 100.0f}, -1);
        const int currency = Currencies[static_cast<std::size_t>(offer)];
        // The free offer has no icon, so its price is centred and 260 wide. With an icon, which
        // ends at x -60, the price moves to 34 and narrows to 190, so that it starts at -61 beside
        // the icon.
        if (currency >= 0) StageKit::GoodsIcon(buy->transform(), {-92.0f, 0.0f}, 64.0f, currency);
        const float textX = currency >= 0 ? 34.0f : 0.0f;
        StageKit::Text(screen, ShopPopup::FirstPriceText + offer, "Price", buy->transform(), {textX, 0.0f},
                       {currency >= 0 ? 190.0f : 260.0f, 80.0f}, 40, TextAnchor::MiddleCenter, Gold);
    }
}

// The four draws, by ticket kind: the card's title, and the once and ten buttons with their labels,
// their counters and their badges.
void BuildDraws(ShopPopup& screen, Transform* page) {
    // The title of each kind's card.
    constexpr std::array<int, ShopPopup::TicketKinds> Titles{49, 51, 52, 50};
    // Covers 600 to 1530 of the page, in two rows of two cards.
    Transform* section = Section("Draws", page, 600.0f, 930.0f);
    for (int kind = 0; kind < ShopPopup::TicketKinds; ++kind) {
        const ShopPopup::DrawKind& draw = ShopPopup::DrawKinds[static_cast<std::size_t>(kind)];
        // Even kinds stand left and odd ones right, and the first two are in the upper row: kind 2
        // goes to {-260, -230}. Cards of 500 by 440 leave 20 between them both ways.
        const Vector2 at{kind % 2 == 0 ? -260.0f : 260.0f, kind < 2 ? 230.0f : -230.0f};
        Transform* card = CardAt("Draw" + std::to_string(kind), section, at, {500.0f, 440.0f});
        // Looked up in a table because the text numbers do not follow the kinds: kind 3 has 50,
        // which lies between those of kinds 0 and 1.
        StageKit::Text(screen, Titles[static_cast<std::size_t>(kind)], "Title", card, {0.0f, 175.0f}, {460.0f, 66.0f},
                       44);
        // Text 40 exists once on the screen, so only the event card gets it.
        if (kind == static_cast<int>(TicketType::Event))
            StageKit::Text(screen, 40, "Ticket", card, {0.0f, 123.0f}, {460.0f, 44.0f}, 28, TextAnchor::MiddleCenter,
                           Gold);
        StageKit::Image(screen, -1, "Picture", card, {0.0f, 30.0f}, {150.0f, 150.0f}, engine::Color::white,
                        "Sprites/Shop/UI_Draw_" + std::to_string(kind));
        // The label, and the ticket or price icon with its counter.
        const auto button = [&](int index, std::string_view name, float x, int label, int counter, int icon,
                                int badge) {
            // Both buttons of a card have the same layout and differ in the numbers passed in. The
            // lambda captures by reference and uses this round's card, so it must not be kept
            // beyond the loop body.
            engine::Button* pressed =
                StageKit::Button(screen, index, std::string(name), card, {x, -135.0f}, {220.0f, 150.0f}, -1);
            StageKit::Text(screen, label, "Label", pressed->transform(), {0.0f, 34.0f}, {210.0f, 56.0f}, 32);
            StageKit::Image(screen, icon, "Icon", pressed->transform(), {-72.0f, -32.0f}, {52.0f, 52.0f})
                ->preserveAspect = true;
            StageKit::Text(screen, counter, "Count", pressed->transform(), {22.0f, -32.0f}, {150.0f, 56.0f}, 34,
                           TextAnchor::MiddleCenter, Gold);
            // A child of the button, so the badge moves and hides with it.
            Badge(screen, badge, pressed->transform());
        };
        // The button labels alternate between once and ten: kind 0 has 41 and 42, kind 3 has 47
        // and 48. They end just before the titles, which start at 49, so a fifth kind would need
        // new numbers.
        button(ShopPopup::FirstOnceDrawButton + kind, draw.onceButton, -115.0f, 41 + 2 * kind,
               ShopPopup::FirstOnceCounter + kind, ShopPopup::FirstOnceIcon + kind, ShopPopup::FirstOnceBadge + kind);
        button(ShopPopup::FirstTenDrawButton + kind, draw.tenButton, 115.0f, 42 + 2 * kind,
               ShopPopup::FirstTenCounter + kind, ShopPopup::FirstTenIcon + kind, ShopPopup::FirstTenBadge + kind);
    }
}

// The gem packs, from the gem page: only the not-on-sale notice.
void BuildGemPacks(ShopPopup& screen, Transform* page) {
    // The amounts only fill the labels, and their count sets the number of packs. The grid below
    // has room for two rows of three.
    constexpr std::array<int, 6> Gems{60, 300, 980, 1980, 3280, 6480};
    Transform* section = Section("GemPacks", page, GemPage, 440.0f);
    StageKit::Text(screen, 8, "Title", section, {0.0f, 180.0f}, {960.0f, 70.0f}, 48);
    for (int pack = 0; pack < static_cast<int>(Gems.size()); ++pack) {
        // The remainder gives the column and the first three packs form the upper row: pack 4
        // stands at {0, -132}. The rows are 177 apart for buttons 164 high, which leaves 13.
        const Vector2 at{-340.0f + 340.0f * static_cast<float>(pack % 3), pack < 3 ? 45.0f : -132.0f};
        // Buttons 4 to 9 belong to the packs, while their names count from 1: pack 0 is "Vel1"
        // with button 4.
        engine::Button* button = StageKit::Button(screen, 4 + pack, "Vel" + std::to_string(pack + 1), section, at,
                                                  {320.0f, 164.0f}, -1);
        StageKit::Image(screen, -1, "Picture", button->transform(), {-92.0f, 0.0f}, {110.0f, 110.0f},
                        engine::Color::white, "Sprites/Shop/UI_GemPack");
        Fixed("GemAmount", button->transform(), {58.0f, 0.0f}, {180.0f, 70.0f}, std::to_string(Gems[pack]), 44, Gold);
    }
}

// The gold exchange, from the gold page: gems to gold, the gold flying from the button pressed.
void BuildExchange(ShopPopup& screen, Transform* page) {
    // One exchange offer as shown on its button: the price in gems and the gold for it.
    struct Row {
        int gems;
        int gold;
    };
    // Within this builder the numbers are only shown, as the "GoldAmount" and "GemPrice" labels.
    // The row's position here also decides the button's index and name: row 2 is "Gold3".
    constexpr std::array<Row, 3> Rows{{{10, 2000}, {60, 5000}, {300, 30000}}};
    Transform* section = Section("GoldExchange", page, GoldPage, 440.0f);
    StageKit::Text(screen, 21, "Title", section, {0.0f, 180.0f}, {960.0f, 70.0f}, 48);
    StageKit::GoodsIcon(section, {-300.0f, 115.0f}, 50.0f, GemIcon);
    StageKit::Text(screen, 38, "From", section, {-150.0f, 115.0f}, {240.0f, 50.0f}, 32, TextAnchor::MiddleLeft);
    StageKit::GoodsIcon(section, {60.0f, 115.0f}, 50.0f, GoldIcon);
    StageKit::Text(screen, 39, "To", section, {210.0f, 115.0f}, {240.0f, 50.0f}, 32, TextAnchor::MiddleLeft);
    for (int row = 0; row < static_cast<int>(Rows.size()); ++row) {
        // The three buttons stand at x -340, 0 and 340, each 320 wide, in line with the columns of
        // the gem packs.
        engine::Button* button =
            StageKit::Button(screen, ShopPopup::FirstExchangeButton + row, "Gold" + std::to_string(row + 1), section,
                             {-340.0f + 340.0f * static_cast<float>(row), -70.0f}, {320.0f, 230.0f}, -1);
        Transform* face = button->transform();
        // The icons and labels are children of the button, with the gold received in the upper
        // half and the gem price at the bottom.
        StageKit::GoodsIcon(face, {0.0f, 55.0f}, 90.0f, GoldIcon);
        Fixed("GoldAmount", face, {0.0f, -12.0f}, {300.0f, 64.0f}, std::to_string(Rows[row].gold), 44, Gold);
        StageKit::GoodsIcon(face, {-50.0f, -75.0f}, 48.0f, GemIcon);
        Fixed("GemPrice", face, {30.0f, -75.0f}, {140.0f, 50.0f}, std::to_string(Rows[row].gems), 34);
    }
}

void BuildStarterPackage(ShopPopup& screen, Transform* page) {
    // The gold section is 440 high, so 460 leaves the usual gap of 20. This section ends at
    // GoldPage + 660, and the developer layer starts another 20 below it.
    Transform* section = Section("StarterPackage", page, GoldPage + 460.0f, 200.0f);
    engine::Button* button = StageKit::Button(screen, 13, "StartPackage", section, {0.0f, 0.0f}, {1000.0f, 170.0f}, -1);
    StageKit::Image(screen, -1, "Picture", button->transform(), {-400.0f, 0.0f}, {140.0f, 140.0f},
                    engine::Color::white, "Sprites/Shop/UI_StarterPackage");
    StageKit::Text(screen, 0, "Label", button->transform(), {80.0f, 0.0f}, {760.0f, 90.0f}, 48);
}

// The developer layer; the shop shows it when the remote configuration asks for it.
void BuildContentUnlock(ShopPopup& screen, Transform* page) {
    // Placed in the same way as a section but with its own colour, so it does not go through
    // Section. It ends at GoldPage + 860, well inside the page's GoldPage + 1480.
    GameObject* layer = UiKit::Rect("ContentUnlockLayer", page, {0.0f, -(GoldPage + 680.0f)}, {SectionWidth, 180.0f},
                                    {0.5f, 1.0f});
    UiKit::Image(layer, Developer);
    screen.contentUnlockLayer = layer;
    const auto button = [&](int index, const char* name, float x, const char* label) {
        engine::Button* pressed = StageKit::Button(screen, index, name, layer->transform(), {x, 0.0f},
                                                   {460.0f, 130.0f}, -1);
        // The caption is plain text set directly. This relies on StageKit::Button making a child
        // named "Text" with a Text component even when -1 is passed for the caption; the result of
        // Find is used without a test.
        pressed->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->text = label;
    };
    button(25, "ContentUnLockBtn", -250.0f, "Content unlock");
    button(26, "CheatBtn", 250.0f, "Cheat");
    // Hidden by default, so the layer stays out of sight unless something turns it on.
    layer->SetActive(false);
}

// The draw results over the shop: the list and its close.
void BuildDrawResults(ShopPopup& screen, Transform* panel) {
    GameObject* results = MainSceneKit::Dialog("GachaRewardPopup", panel, {960.0f, 1320.0f});
    screen.rewardPopup = results;
    Transform* box = MainSceneKit::BoxOf(results);
    // The list spans y 570 to -490, just above the close button, whose upper edge is at -500.
    StageKit::Scroll(screen, "GachaRewardList", box, {0.0f, 40.0f}, {880.0f, 1060.0f});
    // The cast chooses the overload that takes only a parent, so the results are shown in slots of
    // the standard size.
    screen.slotpre = static_cast<GameObject* (*)(Transform*)>(BuildRewardSlot);
    StageKit::Button(screen, ShopPopup::DoneButton, "DoneBtn", box, {0.0f, -560.0f}, {420.0f, 120.0f}, 53);
}

// The icons the draw buttons show: the ticket of each kind, then the price icons of GetGachaBtnImage.
void WirePictures(ShopPopup& screen) {
    // The number at the end of the sprite's name is the ticket kind, and the picture's index is
    // FirstTicketPic plus that kind.
    for (int kind = 0; kind < ShopPopup::TicketKinds; ++kind)
        StageKit::Put(screen.pics, ShopPopup::FirstTicketPic + kind,
                      engine::Resources::Load<engine::Sprite>("Sprites/Tiket/Tiket_" + std::to_string(kind)));
    // Gems, gold and gems for the single draws, then for the ten-draws.
    constexpr std::array<const char*, 6> Prices{"Money_Gem", "Money_Gold", "Money_Gem",
                                                "Money_Gem", "Money_Gold", "Money_Gem"};
    // The price icons take pictures 4 to 9: 4 to 6 for the single draws and 7 to 9 for the
    // ten-draws. Gold is therefore at 5 and 8.
    for (int price = 0; price < static_cast<int>(Prices.size()); ++price)
        StageKit::Put(screen.pics, 4 + price,
                      engine::Resources::Load<engine::Sprite>(std::string("Sprites/Money/") +
                                                              Prices[static_cast<std::size_t>(price)]));
}

// The reveal over the whole screen, hidden: the animator that plays each item's states, the sealed
// picture of a start state, the card of a result state, a tap anywhere ("OnceSkipBtn") that cuts
// the wait in progress and "SkipBtn" that skips the rest.
void BuildReveal(ShopPopup& screen, Transform* parent) {
    using Card = GachaCard;
    GameObject* reveal = UiKit::Fill("GachaPanel", parent);
    UiKit::Image(reveal, RevealBackdrop);
    // The animator sits on the root of the reveal, above the seal and the card, and the screen
    // keeps it as `gacha`.
    auto* animator = reveal->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(engine::Resources::Load<engine::AnimatorController>("Animators/Gacha"));
    screen.gacha = animator;
    StageKit::Put(screen.uiObjs, ShopPopup::Reveal, engine::Ref<engine::RectTransform>(reveal->rectTransform()));
    Transform* at = reveal->transform();

    // Made first and as large as the reference screen, so it lies behind the rest of the reveal.
    // For a tap to reach it anywhere, the seal, the card and the card's pictures and texts all
    // have to leave raycastTarget off; a new part that takes taps would block it.
    engine::Button* once = StageKit::Button(screen, ShopPopup::OnceSkipButton, "OnceSkipBtn", at, {0.0f, 0.0f},
                                            UiKit::Reference, -1);
    // Clear instead of hidden: an inactive button could not be pressed.
    once->GetComponent<engine::Image>()->color = engine::Color::clear;
    StageKit::Text(screen, 54, "Hint", once->transform(), {0.0f, -840.0f}, {600.0f, 80.0f}, 44);

    GameObject* seal = StageKit::Object(screen, ShopPopup::Seal, "Seal", at, {0.0f, 80.0f}, {420.0f, 420.0f});
    UiKit::Image(seal, engine::Color::white, "Sprites/Shop/UI_GachaSeal")->raycastTarget = false;

    // ShopPopup::Card is the index of this object. It differs from the plain name Card, which in
    // this function stands for GachaCard and hides the card colour of the same name.
    GameObject* card = StageKit::Object(screen, ShopPopup::Card, "Card", at, {0.0f, 40.0f}, {800.0f, 1240.0f});
    UiKit::Image(card, RevealCard)->raycastTarget = false;
    Transform* face = card->transform();
    const auto picture = [&](int index, const char* name, Vector2 position, Vector2 size, engine::Color color) {
        // Each picture takes no taps and keeps its aspect, so illustrations of different shapes
        // fit their boxes undistorted.
        engine::Image* image = StageKit::Image(screen, index, name, face, position, size, color);
        image->raycastTarget = false;
        image->preserveAspect = true;
    };
    // The order of the calls is the order of drawing: a faint illustration over nearly the whole
    // card at a quarter of full opacity, the tier backdrop, the main illustration on it, then the
    // frame with the icon inside.
    picture(Card::BackIllustImage, "BackIllust", {0.0f, 0.0f}, {780.0f, 1220.0f}, {1.0f, 1.0f, 1.0f, 0.25f});
    picture(Card::TierImage, "TierBackdrop", {0.0f, 200.0f}, {660.0f, 660.0f}, engine::Color::white);
    picture(Card::IllustImage, "Illust", {0.0f, 200.0f}, {600.0f, 600.0f}, engine::Color::white);
    picture(Card::FrameImage, "Frame", {0.0f, -270.0f}, {260.0f, 260.0f}, engine::Color::white);
    // Smaller than the frame by 60 and at the same centre, which leaves a border of 30 around the
    // icon's box.
    picture(Card::IconImage, "Icon", {0.0f, -270.0f}, {200.0f, 200.0f}, engine::Color::white);
    StageKit::Text(screen, Card::NameText, "Name", face, {0.0f, -460.0f}, {760.0f, 90.0f}, 52)->raycastTarget = false;
    StageKit::Text(screen, Card::CountText, "Count", face, {0.0f, -550.0f}, {760.0f, 70.0f}, 44,
                   TextAnchor::MiddleCenter, Gold)
        ->raycastTarget = false;

    // Made after the full-screen button, so in its corner it lies on top and gets the tap itself.
    StageKit::Button(screen, ShopPopup::SkipButton, "SkipBtn", at, {380.0f, 820.0f}, {280.0f, 110.0f}, 55, 40);
    // Turned off only when everything below it is built and stored. The whole reveal, its buttons
    // included, is switched through this one object.
    reveal->SetActive(false);
}

} // namespace

// Both extra parents may be null. The shop badge then goes on the daily shop section, and the
// reveal goes under the shop's own root.
GameObject* BuildShopPopup(Transform* parent, Transform* badgeParent, Transform* revealParent) {
    GameObject* panel = nullptr;
    auto* screen = StageKit::ScreenRoot<ShopPopup>("ShopPopup", parent, panel);
    // Gives the list its full length before the helpers run, so every index below TextCount
    // exists, even one that gets no text here.
    screen->textBoxes.resize(ShopPopup::TextCount);

    UiKit::ScrollView view = UiKit::Scroll("ShopScroll", panel->transform(), {0.0f, ViewY}, ViewSize);
    // Clips the page to the viewport; without it the sections outside the view would be drawn over
    // the bars above and below.
    view.view->viewport->gameObject()->AddComponent<engine::RectMask2D>();
    engine::RectTransform* page = view.content;
    page->gameObject()->name = "ShopPage";
    // The sections stand at fixed distances and nothing here measures them, so the height is set
    // by hand. A section that reached below PageHeight could not be scrolled fully into view.
    page->SetSizeDelta({ViewSize.x, PageHeight});
    // Object 0 is the page itself, the part that moves when the shop scrolls.
    StageKit::Put(screen->uiObjs, 0, engine::Ref<engine::RectTransform>(page));
    BuildDailyShop(*screen, page);
    BuildDraws(*screen, page);
    BuildGemPacks(*screen, page);
    BuildExchange(*screen, page);
    BuildStarterPackage(*screen, page);
    BuildContentUnlock(*screen, page);
    // Has to come after BuildDailyShop, because the fallback finds that section by its name;
    // renaming the section means changing this too.
    Badge(*screen, ShopPopup::ShopBadge, badgeParent ? badgeParent : page->Find("DailyShop"));
    // Placed on the panel and not on the page, so the results stay put while the page scrolls and
    // lie over it.
    BuildDrawResults(*screen, panel->transform());
    WirePictures(*screen);
    // The fallback is the screen's root instead of the panel. The reveal then comes after the
    // panel and lies over it, the draw results included.
    BuildReveal(*screen, revealParent ? revealParent : screen->transform());
    return screen->gameObject();
}
