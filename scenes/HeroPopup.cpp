/*
 * Builds the hero screen, the slot of its hero list and the link to the card overlay.
 * BuildHeroPopup loads the pictures, lets BuildHero, BuildWorn and BuildGrowth fill one detail
 * box, puts the list below it and adds the unlock dialog last, so that it lies over both. The
 * helpers share the screen's index lists and address them partly by named indices and partly by
 * plain numbers, which must not collide. PlaceHeroScreens builds the screen and the overlay and
 * gives the screen its pointer to the overlay.
 */
#include "popups/hero/HeroPopup.h"

#include "engine/io/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "popups/hero/HeroSlot.h"
#include "scenes/HeroScreens.h"
#include "scenes/MainScene/MainSceneKit.h"
#include "scenes/StageKit.h"
#include "scenes/UiKit.h"

#include <string>

using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr Vector2 SlotSize{190.0f, 190.0f};
// The tier is used directly as the index in pics, so the frames fill 0 to 5 and the indices of the
// empty picture and the hero pictures must start above that.
constexpr int TierFrames = 6;
// Twelve pictures, HeroPicture_0 to HeroPicture_11, fill consecutive places from FirstHeroPicture
// on.
constexpr int HeroPictures = 12;
const engine::Color Gold{1.0f, 0.85f, 0.4f, 1.0f};

std::shared_ptr<engine::Sprite> HeroSprite(const std::string& name) {
    return engine::Resources::Load<engine::Sprite>("Sprites/Hero/" + name);
}

// The index serves as the place in noticeObject and as part of the name, so it must be unique
// within the screen.
engine::GameObject* Badge(HeroPopup& screen, int index, Transform* parent) {
    GameObject* badge = MainSceneKit::Badge("Badge" + std::to_string(index), parent);
    StageKit::Put(screen.noticeObject, index, engine::Ref<GameObject>(badge));
    return badge;
}

// The effect stays still until it is started, then runs once for one second.
engine::ParticleSystem* Effect(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    auto* particles = UiKit::Rect(name, parent, position, size)->AddComponent<engine::ParticleSystem>();
    particles->playOnAwake = false;
    particles->loop = false;
    particles->duration = 1.0f;
    return particles;
}

// The illustration in its tier frame, the hero's picture, the name, the stats and the piece gauge.
void BuildHero(HeroPopup& screen, Transform* at) {
    // The frame comes first so that it lies behind the illustration; it stands out by 25 at the
    // sides and by 30 above and below.
    StageKit::Image(screen, HeroPopup::TierFrameImage, "TierFrame", at, {-270.0f, 60.0f}, {440.0f, 580.0f});
    StageKit::Image(screen, HeroPopup::IllustImage, "Illust", at, {-270.0f, 60.0f}, {390.0f, 520.0f})->preserveAspect =
        true;
    StageKit::Image(screen, HeroPopup::HeroPictureImage, "HeroPicture", at, {-440.0f, 300.0f}, {100.0f, 100.0f});
    // Entry 1 is the tier-up effect, laid exactly over the frame, and BuildGrowth fills entry 0.
    // Both are assigned in place, so upParticles must already hold two elements.
    screen.upParticles[1] = Effect("TierUpEffect", at, {-270.0f, 60.0f}, {440.0f, 580.0f});

    StageKit::Text(screen, HeroPopup::NameText, "HeroName", at, {250.0f, 310.0f}, {500.0f, 84.0f}, 52);
    StageKit::Text(screen, HeroPopup::StatLabelText, "StatLabels", at, {140.0f, 145.0f}, {330.0f, 240.0f}, 34,
                   TextAnchor::MiddleLeft, {0.7f, 0.85f, 1.0f, 1.0f});
    StageKit::Text(screen, HeroPopup::StatText, "Stats", at, {405.0f, 145.0f}, {190.0f, 240.0f}, 34,
                   TextAnchor::MiddleRight);

    // The back is 10 larger than the gauge both ways, which leaves a rim of 5 around it. It is
    // made first and the text last, so the numbers stay readable over the bar.
    StageKit::Image(screen, -1, "PieceGaugeBack", at, {250.0f, -10.0f}, {500.0f, 48.0f}, {0.05f, 0.05f, 0.08f, 1.0f});
    engine::Image* gauge = StageKit::Image(screen, HeroPopup::PieceGaugeImage, "PieceGauge", at, {250.0f, -10.0f},
                                           {490.0f, 38.0f}, {0.55f, 0.35f, 0.95f, 1.0f});
    // The gauge grows by its fill amount from a fixed rectangle, so the rim keeps its width.
    gauge->type = engine::ImageType::Filled;
    gauge->fillMethod = engine::FillMethod::Horizontal;
    StageKit::Text(screen, HeroPopup::PieceText, "PieceText", at, {250.0f, -10.0f}, {490.0f, 48.0f}, 30);
}

// The weapon and armour slots: a button each with its tier background, icon, level and badge.
void BuildWorn(HeroPopup& screen, Transform* at) {
    // One record per slot keeps the four indices of a slot together; the loop below treats both
    // alike.
    struct Worn {
        const char* name;
        int button, background, icon, text;
        float x;
    };
    constexpr Worn Slots[] = {
        {"WeaponBtn", HeroPopup::WeaponButton, HeroPopup::WeaponBgImage, HeroPopup::WeaponIconImage,
         HeroPopup::WeaponLevelText, 80.0f},
        {"ArmorBtn", HeroPopup::ArmorButton, HeroPopup::ArmorBgImage, HeroPopup::ArmorIconImage,
         HeroPopup::ArmorLevelText, 250.0f},
    };
    for (const Worn& slot : Slots) {
        engine::Button* button =
            StageKit::Button(screen, slot.button, slot.name, at, {slot.x, -150.0f}, {160.0f, 160.0f}, -1);
        Transform* face = button->transform();
        // The background leaves a rim of 5 of the 160 wide button visible; the icon and then the
        // level are drawn over it.
        StageKit::Image(screen, slot.background, "TierBg", face, {0.0f, 0.0f}, {150.0f, 150.0f});
        StageKit::Image(screen, slot.icon, "Icon", face, {0.0f, 12.0f}, {108.0f, 108.0f});
        StageKit::Text(screen, slot.text, "Level", face, {0.0f, -54.0f}, {150.0f, 44.0f}, 30);
        // The badge's distance from FirstHeroBadge equals the button's distance from WeaponButton.
        // The weapon therefore gets FirstHeroBadge itself, and the armour the next one if its
        // button follows directly.
        Badge(screen, HeroPopup::FirstHeroBadge + slot.button - HeroPopup::WeaponButton, face);
    }
    // Button 0 and text 40 are given as plain numbers, so the named indices must leave them free.
    StageKit::Button(screen, 0, "HeroInfoBtn", at, {425.0f, -150.0f}, {170.0f, 160.0f}, 40, 34);
}

// The tier-up and level-up buttons, each with its caption, its counts and its badge.
void BuildGrowth(HeroPopup& screen, Transform* at) {
    struct Growth {
        const char* name;
        int button, caption, counts, badge;
        float x;
    };
    // These badges count from the same FirstHeroBadge as those of the worn items, but by
    // HeroSlot's notice numbers. The two ways of counting must not meet at one index, or one badge
    // would replace the other.
    constexpr Growth Buttons[] = {
        {"TierUpBtn", HeroPopup::TierUpButton, HeroPopup::TierUpText, HeroPopup::TierUpPieceText,
         HeroPopup::FirstHeroBadge + HeroSlot::TierUpNotice, -260.0f},
        {"LevelUpBtn", HeroPopup::LevelUpButton, HeroPopup::LevelUpText, HeroPopup::ScrollText,
         HeroPopup::FirstHeroBadge + HeroSlot::LevelUpNotice, 260.0f},
    };
    for (const Growth& growth : Buttons) {
        // The button gets no caption of its own, since it carries two texts: the caption at 22 and
        // the counts below it at -34.
        engine::Button* button =
            StageKit::Button(screen, growth.button, growth.name, at, {growth.x, -300.0f}, {490.0f, 130.0f}, -1);
        Transform* face = button->transform();
        StageKit::Text(screen, growth.caption, "Caption", face, {0.0f, 22.0f}, {470.0f, 60.0f}, 40);
        StageKit::Text(screen, growth.counts, "Counts", face, {0.0f, -34.0f}, {470.0f, 48.0f}, 32,
                       TextAnchor::MiddleCenter, Gold);
        Badge(screen, growth.badge, face);
    }
    // It covers exactly the level-up button and is made after it, so the effect plays on top.
    screen.upParticles[0] = Effect("LevelUpEffect", at, {260.0f, -300.0f}, {490.0f, 130.0f});
}

// The unlock confirmation over the screen: the hero's icon and pieces, unlock and back.
void BuildUnlock(HeroPopup& screen, Transform* at) {
    // The screen keeps the whole dialog while the parts go into its box, so switching that one
    // object shows or hides them all.
    GameObject* dialog = MainSceneKit::Dialog("IsOwnPopup", at, {780.0f, 780.0f});
    screen.isOwnPopup = dialog;
    Transform* box = MainSceneKit::BoxOf(dialog);
    StageKit::Text(screen, 42, "Title", box, {0.0f, 300.0f}, {720.0f, 96.0f}, 56);
    StageKit::Image(screen, HeroPopup::UnlockIconImage, "HeroIcon", box, {0.0f, 80.0f}, {250.0f, 250.0f});
    StageKit::Text(screen, HeroPopup::UnlockPieceText, "Pieces", box, {0.0f, -110.0f}, {420.0f, 72.0f}, 48,
                   TextAnchor::MiddleCenter, Gold);
    // The two buttons are 330 wide and centred at -180 and 180, which leaves 30 between them.
    StageKit::Button(screen, 5, "IsOwnBtn", box, {-180.0f, -280.0f}, {330.0f, 130.0f}, 41, 44);
    StageKit::Button(screen, 6, "OwnCloseBtn", box, {180.0f, -280.0f}, {330.0f, 130.0f}, 39, 44);
}

} // namespace

GameObject* BuildHeroPopup(Transform* parent, Transform* badgeParent) {
    GameObject* panel = nullptr;
    auto* screen = StageKit::ScreenRoot<HeroPopup>("HeroPopup", parent, panel);
    for (int tier = 0; tier < TierFrames; ++tier)
        StageKit::Put(screen->pics, tier, HeroSprite("HeroFrame_" + std::to_string(tier)));
    StageKit::Put(screen->pics, HeroPopup::EmptyPicture, HeroSprite("HeroEmpty"));
    for (int hero = 0; hero < HeroPictures; ++hero)
        StageKit::Put(screen->pics, HeroPopup::FirstHeroPicture + hero,
                      HeroSprite("HeroPicture_" + std::to_string(hero)));

    // Between the lobby's top bar (250 high) and its tab bar (190 high).
    GameObject* detail = UiKit::Rect("HeroDetail", panel->transform(), {0.0f, 330.0f}, {1040.0f, 740.0f});
    UiKit::Image(detail, StageKit::Box);
    BuildHero(*screen, detail->transform());
    BuildWorn(*screen, detail->transform());
    BuildGrowth(*screen, detail->transform());

    // The list spans -60 to -760, and the detail box above it ends at -40, so 20 stay free between
    // them.
    engine::RectTransform* content =
        StageKit::Scroll(*screen, "HeroList", panel->transform(), {0.0f, -410.0f}, {1040.0f, 700.0f});
    screen->slotpre = BuildHeroSlot;
    // A null badgeParent is allowed: the badge then goes two levels above the scroll content. That
    // relies on how deep StageKit::Scroll nests the content, so a change there affects this line.
    Badge(*screen, HeroPopup::ScreenBadge, badgeParent ? badgeParent : content->parent()->parent());
    BuildUnlock(*screen, panel->transform());
    return screen->gameObject();
}

// Makes one tile of the hero list. The parts are created in drawing order, which is why the image
// indices run 2, 0, 1.
GameObject* BuildHeroSlot(Transform* parent) {
    GameObject* slot = StageKit::SlotRoot("HeroSlot", parent, SlotSize, {0.0f, 0.0f, 0.0f, 0.0f});
    auto* screen = slot->AddComponent<HeroSlot>();
    screen->grayScale = StageKit::Grayscale();
    Transform* at = slot->transform();
    // The placeholder pictures are opaque, so the frame lies behind, the background inside it and
    // the icon on top.
    StageKit::Image(*screen, 2, "TierFrame", at, {0.0f, 0.0f}, SlotSize);
    // At 168 within the 190 wide tile, it leaves 11 of the tier frame visible all round.
    StageKit::Image(*screen, 0, "TierBg", at, {0.0f, 0.0f}, {168.0f, 168.0f});
    StageKit::Image(*screen, 1, "Icon", at, {0.0f, 12.0f}, {128.0f, 128.0f});
    StageKit::Text(*screen, 0, "Level", at, {0.0f, -66.0f}, {168.0f, 44.0f}, 30);
    GameObject* mark = StageKit::Object(*screen, 0, "PartyMark", at, {-68.0f, 68.0f}, {38.0f, 38.0f});
    UiKit::Image(mark, {0.3f, 0.75f, 1.0f, 1.0f})->raycastTarget = false;
    // Hidden at first, so a new slot carries no mark until its component switches it on.
    mark->SetActive(false);
    // The button is invisible and lies over the pictures, so the whole tile reacts to a tap. The
    // badge is made after it and is drawn above.
    engine::Button* button = StageKit::Button(*screen, 0, "HeroSlotBtn", at, {0.0f, 0.0f}, SlotSize, -1);
    button->GetComponent<engine::Image>()->color = engine::Color::clear;
    // Appended instead of stored under a number, so it is notice 0 as long as nothing was added
    // before it.
    screen->noticeObject.emplace_back(MainSceneKit::Badge("Badge", at));
    return slot;
}

// The overlay is placed under the dialogs and not under the hero screen, so hiding the screen does
// not hide it. The screen must exist before the pointer can be set, and the returned pair gives
// the caller access to both components.
HeroScreens PlaceHeroScreens(Transform* screens, Transform* dialogs, Transform* badgeParent) {
    HeroScreens placed;
    placed.heroPopup = BuildHeroPopup(screens, badgeParent)->GetComponent<HeroPopup>();
    placed.getCharAnimation = BuildGetCharAnimation(dialogs)->GetComponent<GetCharAnimation>();
    placed.heroPopup->getCharAnimation = placed.getCharAnimation;
    return placed;
}
