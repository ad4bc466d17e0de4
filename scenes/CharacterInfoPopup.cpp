/*
 * Builds the unit details popup: a header with a unit strip and three tabs, and three pages that
 * share one area, of which the battle page starts visible. Texts about the unit are wired to the
 * popup itself. The captions and headings that go through Labels are wired to the hero screen
 * although they hang in this popup's tree, and without a hero screen they are not made. The header
 * comes first, then each page is filled by its function from the Pages table.
 */
#include "popups/unit/CharacterInfoPopup.h"

#include "battle/squad/MIniInGameInfo.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "popups/hero/HeroPopup.h"
#include "scenes/MainScene/MainSceneKit.h"
#include "scenes/PartyScreens.h"
#include "scenes/SquadTemplates.h"
#include "scenes/StageKit.h"
#include "scenes/UiKit.h"

#include <array>
#include <string>

using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

namespace {

using Popup = CharacterInfoPopup;

const engine::Color Gold{1.0f, 0.85f, 0.4f, 1.0f};
const engine::Color Heading{0.7f, 0.85f, 1.0f, 1.0f};
constexpr int StoryMarks = 4;
constexpr int VoiceButtons = 8;
constexpr float DescriptionWidth = 980.0f;
// Where the battle page's preview world stands, far from the lobby's canvases and the inventory's
// preview world.
constexpr engine::Vector3 DetailsPreviewWorld{0.0f, -1000.0f, 0.0f};

// The hero screen's texts that label the details.
enum HeroLabels {
    // These number the hero screen's texts, not the popup's, and count on from 22: SkillLabel is
    // 25 and FirstVoiceLabel is 31, so the eight voice buttons use 31 to 38. A name inserted in
    // the middle shifts those after it.
    BattleLabel = 22,
    StoryLabel,
    VoiceLabel,
    SkillLabel,
    SpecialSkillLabel,
    AdvantageLabel,
    PenaltyLabel,
    WarworkLabel,
    BackgroundLabel,
    FirstVoiceLabel
};

// Where the labels go: the hero screen's texts when there is one, else nowhere.
struct Labels {
    // May be null; Add and ColumnHeading then make nothing.
    HeroPopup* owner;

    void Add(int index, const std::string& name, Transform* parent, Vector2 position, Vector2 size, int fontSize,
             engine::Color color = engine::Color::white) const {
        if (owner)
            StageKit::Text(*owner, index, name, parent, position, size, fontSize, TextAnchor::MiddleCenter, color);
    }
};

// A column whose children stack from the top at their preferred heights; the group above it sizes it.
GameObject* Column(const std::string& name, Transform* parent, float spacing) {
    // The height of 0 is only a start, as the group above sets it from the children. With forced
    // expansion off, spare height is not shared out among the texts.
    GameObject* column = UiKit::Rect(name, parent, {0.0f, 0.0f}, {DescriptionWidth, 0.0f});
    auto* group = column->AddComponent<engine::VerticalLayoutGroup>();
    group->spacing = spacing;
    group->childForceExpandHeight = false;
    return column;
}

// A wrapped text of a column, wired at textBoxes[index] of `screen` (or a heading of the hero
// screen's labels).
void ColumnText(SimpleUI& screen, int index, const std::string& name, Transform* column, int fontSize,
                engine::Color color = engine::Color::white) {
    StageKit::Text(screen, index, name, column, {0.0f, 0.0f}, {DescriptionWidth, 0.0f}, fontSize, TextAnchor::UpperLeft,
                   color);
}

// A heading of a column, one of the hero screen's labels.
void ColumnHeading(const Labels& labels, int index, Transform* column) {
    if (labels.owner) ColumnText(*labels.owner, index, "Heading", column, 36, Heading);
}

// A scrolled column of descriptions in `parent`, as high as what it holds; returns the column.
Transform* Descriptions(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    UiKit::ScrollView view = UiKit::Scroll(name, parent, position, size);
    view.view->horizontal = false;
    view.view->viewport->gameObject()->AddComponent<engine::RectMask2D>();
    // The width is fixed and the height starts at 0. The fitter below sets it to the preferred
    // height of the layout group, so the scroll range follows the length of the texts; without it
    // the content would stay 0 high.
    view.content->SetSizeDelta({size.x, 0.0f});
    GameObject* column = view.content->gameObject();
    auto* group = column->AddComponent<engine::VerticalLayoutGroup>();
    // Centres the column: a view 1040 wide gets (1040 - 980) / 2 = 30 on each side. A view
    // narrower than 980 would make the padding negative.
    const int side = static_cast<int>((size.x - DescriptionWidth) / 2.0f);
    group->padding = {side, side, 16, 16};
    group->spacing = 14.0f;
    group->childForceExpandHeight = false;
    column->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
    return column->transform();
}

// The header: the name and the close button, the strip, and the three tabs in one group.
void BuildHeader(Popup& screen, Transform* at, const Labels& labels) {
    StageKit::Text(screen, Popup::NameText, "UnitName", at, {-40.0f, 860.0f}, {820.0f, 96.0f}, 52);
    // The button is wired to place 7 of the hero screen, so the press belongs to that screen;
    // without one, no close button is made here.
    if (labels.owner)
        MainSceneKit::IconButton(labels.owner, 7, "HeroCloseBtn", at, {470.0f, 860.0f}, {110.0f, 110.0f}, "UI_Close");

    StageKit::Scroll(screen, "UnitStrip", at, {0.0f, 680.0f}, {1040.0f, 214.0f});
    screen.slotpre = BuildCharacterSlot;

    GameObject* tabs = UiKit::Rect("Tabs", at, {0.0f, 515.0f}, {1040.0f, 100.0f});
    auto* group = tabs->AddComponent<engine::ToggleGroup>();
    struct Tab {
        const char* name;
        int label;
    };
    // The position in this table is also the toggle's index in the popup. The centres fall at
    // -346, 0 and 346, so tabs 336 wide stand 10 apart.
    constexpr std::array<Tab, 3> Tabs{{{"BattleTab", BattleLabel}, {"StoryTab", StoryLabel}, {"SoundTab", VoiceLabel}}};
    for (int i = 0; i < static_cast<int>(Tabs.size()); ++i) {
        engine::Toggle* toggle =
            MainSceneKit::Switch(Tabs[i].name, tabs->transform(), {-346.0f + 346.0f * static_cast<float>(i), 0.0f},
                                 {336.0f, 96.0f}, i == Popup::BattleTab);
        // The group keeps one tab on at a time. Only the battle tab was made switched on, in step
        // with the one page shown at first.
        toggle->SetGroup(group);
        StageKit::Put(screen.toggles, i, engine::Ref<engine::Toggle>(toggle));
        labels.Add(Tabs[i].label, "Label", toggle->transform(), {0.0f, 0.0f}, {320.0f, 90.0f}, 40);
    }
}

// The battle page: the illustration with its story-group mark, the values, the preview, the
// level-up and enter buttons and the descriptions.
void BuildBattlePage(Popup& screen, Transform* page, const Labels& labels) {
    UiKit::Image(UiKit::Rect("IllustBox", page, {-300.0f, 420.0f}, {420.0f, 520.0f}), StageKit::Box);
    StageKit::Image(screen, Popup::IllustImage, "Illust", page, {-300.0f, 420.0f}, {400.0f, 500.0f})->preserveAspect =
        true;
    StageKit::Image(screen, Popup::StoryMarkImage, "StoryMark", page, {-460.0f, 630.0f}, {80.0f, 80.0f});

    // The values end with a line break: both columns start at the top, line by line.
    GameObject* stats = UiKit::Rect("Stats", page, {245.0f, 525.0f}, {550.0f, 290.0f});
    UiKit::Image(stats, StageKit::Box);
    screen.statsLayer = stats->rectTransform();
    // Labels and Values are separate texts that must line up row by row, so they share height,
    // vertical position, font size and upper anchoring; a change to one has to be made to the
    // other. They meet at x = 10.
    StageKit::Text(screen, Popup::LabelText, "Labels", stats->transform(), {-125.0f, -5.0f}, {270.0f, 270.0f}, 30,
                   TextAnchor::UpperLeft, Heading);
    StageKit::Text(screen, Popup::ValueText, "Values", stats->transform(), {135.0f, -5.0f}, {250.0f, 270.0f}, 30,
                   TextAnchor::UpperRight);

    // The live preview: the unit in its own small world, drawn into the view's texture.
    GameObject* preview = UiKit::Rect("Preview", page, {245.0f, 265.0f}, {550.0f, 210.0f});
    UiKit::Image(preview, StageKit::Box);
    screen.mIniInGameInfo = engine::Ref<UnitPreview>(SquadTemplates::PreviewWorld(
        *UiKit::Rect("View", preview->transform(), {0.0f, 0.0f}, {538.0f, 198.0f}), DetailsPreviewWorld));

    engine::Button* levelUp =
        StageKit::Button(screen, 9, Popup::UnitLevelUpButtonName, page, {-300.0f, 90.0f}, {420.0f, 120.0f}, -1);
    StageKit::Text(screen, Popup::LevelUpText, "Caption", levelUp->transform(), {0.0f, 22.0f}, {400.0f, 56.0f}, 36);
    StageKit::Text(screen, Popup::ScrollText, "Scrolls", levelUp->transform(), {0.0f, -32.0f}, {400.0f, 44.0f}, 30,
                   TextAnchor::MiddleCenter, Gold);
    screen.grayscale = StageKit::Grayscale();
    StageKit::Button(screen, Popup::EnterButton, "EnterBtn", page, {245.0f, 90.0f}, {550.0f, 120.0f}, Popup::EnterText,
                     40);

    Transform* column = Descriptions("Descriptions", page, {0.0f, -345.0f}, {1040.0f, 650.0f});
    // The group stacks its children in the order they are added, so the order of these blocks is
    // the order on screen: skill, special skill, then advantage and penalty.
    GameObject* skill = Column("SkillLayer", column, 6.0f);
    ColumnHeading(labels, SkillLabel, skill->transform());
    // The six description texts follow one another: offsets 0 to 2 belong to the skill, 3 to 5 to
    // the special skill.
    for (int text = Popup::FirstDescription; text < Popup::FirstDescription + 3; ++text)
        ColumnText(screen, text, "Description", skill->transform(), 30);
    GameObject* special = Column("UltimateSkillLayer", column, 6.0f);
    screen.ultimateSkillLayer = special;
    ColumnHeading(labels, SpecialSkillLabel, special->transform());
    for (int text = Popup::FirstDescription + 3; text < Popup::FirstDescription + 6; ++text)
        ColumnText(screen, text, "Description", special->transform(), 30);
    GameObject* pan = Column("PanLayer", column, 6.0f);
    screen.panLayer = pan;
    ColumnHeading(labels, AdvantageLabel, pan->transform());
    ColumnText(screen, 18, "Advantage", pan->transform(), 30);
    ColumnHeading(labels, PenaltyLabel, pan->transform());
    ColumnText(screen, 19, "Penalty", pan->transform(), 30);
}

// The story page: the illustration and the hero's background and story.
void BuildStoryPage(Popup& screen, Transform* page, const Labels& labels) {
    UiKit::Image(UiKit::Rect("IllustBox", page, {0.0f, 380.0f}, {600.0f, 600.0f}), StageKit::Box);
    StageKit::Image(screen, Popup::SecondIllustImage, "Illust", page, {0.0f, 380.0f}, {560.0f, 560.0f})
        ->preserveAspect = true;
    Transform* column = Descriptions("Story", page, {0.0f, -330.0f}, {1040.0f, 680.0f});
    GameObject* adv = Column("AdvLayer", column, 6.0f);
    screen.advLayer = adv;
    // WarworkLabel heads text 20 and BackgroundLabel heads text 21, whatever the object names
    // suggest.
    ColumnHeading(labels, WarworkLabel, adv->transform());
    ColumnText(screen, 20, "Background", adv->transform(), 32);
    ColumnHeading(labels, BackgroundLabel, adv->transform());
    ColumnText(screen, 21, "Story", adv->transform(), 32);
}

// The sound page: the eight voice buttons; button b plays voice kind b + 1.
void BuildSoundPage(Popup& screen, Transform* page, const Labels& labels) {
    // The listeners hold this reference and test it before use, so a press after the popup is gone
    // does nothing.
    const engine::Ref<Popup> owner(&screen);
    for (int b = 0; b < VoiceButtons; ++b) {
        // Two columns, filled row by row: b = 5 gives column 5 % 2 = 1 and row 5 / 2 = 2, so x =
        // 260 and y = 560 - 340 = 220.
        const Vector2 at{-260.0f + 520.0f * static_cast<float>(b % 2), 560.0f - 170.0f * static_cast<float>(b / 2)};
        engine::Button* voice = UiKit::Button("VoiceBtn" + std::to_string(b), page, at, {500.0f, 150.0f}, "", 36);
        voice->onClick.AddListener([owner, b] {
            if (owner) owner->PlayInGameVoice(b + 1);
        });
        labels.Add(FirstVoiceLabel + b, "Label", voice->transform(), {0.0f, 0.0f}, {480.0f, 140.0f}, 36);
    }
}

} // namespace

GameObject* BuildCharacterInfoPopup(Transform* parent, HeroPopup* heroScreen) {
    GameObject* panel = nullptr;
    auto* screen = StageKit::ScreenRoot<Popup>("CharacterInfoPopup", parent, panel);
    // Loads StoryMark_0 to StoryMark_3 into consecutive places, so FirstStoryMark plus a mark's
    // number finds its picture.
    for (int mark = 0; mark < StoryMarks; ++mark)
        StageKit::Put(screen->pics, Popup::FirstStoryMark + mark,
                      engine::Resources::Load<engine::Sprite>("Sprites/Party/StoryMark_" + std::to_string(mark)));
    const Labels labels{heroScreen};
    Transform* at = panel->transform();
    BuildHeader(*screen, at, labels);

    // The area reaches from y = 450 down to -930, leaving 15 below the tabs, which end at 465.
    GameObject* pages = StageKit::Object(*screen, Popup::PageArea, "Pages", at, {0.0f, -240.0f}, {1040.0f, 1380.0f});
    struct Page {
        int index;
        const char* name;
        void (*build)(Popup&, Transform*, const Labels&);
    };
    constexpr std::array<Page, 3> Pages{{{Popup::BattlePage, "BattlePage", BuildBattlePage},
                                         {Popup::StoryPage, "StoryPage", BuildStoryPage},
                                         {Popup::SoundPage, "SoundPage", BuildSoundPage}}};
    // All pages are built at once on the same spot, so a change of tab needs only to switch
    // objects on and off. Each page is filled before it is hidden.
    for (const Page& page : Pages) {
        GameObject* shown =
            StageKit::Object(*screen, page.index, page.name, pages->transform(), {0.0f, 0.0f}, {1040.0f, 1380.0f});
        page.build(*screen, shown->transform(), labels);
        shown->SetActive(page.index == Popup::BattlePage);
    }
    // Gives the hero screen its link to this popup once all the parts are in place.
    if (heroScreen) heroScreen->characterInfoPopup = engine::Ref<CharacterInfoScreen>(screen);
    return screen->gameObject();
}
