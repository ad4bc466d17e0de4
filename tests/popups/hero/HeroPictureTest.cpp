// The hero tab in the lobby in every language: the list with a selected hero, the unlock panel and
// the reveal card. Each shown text fits its box, everything drawn (outside the list's viewport)
// lies on the screen and the glyphs of a few texts are really drawn, read back from the picture.
// The pictures are for a person to look at, in the build folder's "screenshots/heroes".
#include "../../ui/LobbyTest.h"

#include "engine/backend/PictureFile.h"
#include "engine/backend/Screenshot.h"
#include "engine/core/Rect.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "popups/hero/GetCharAnimation.h"
#include "popups/hero/HeroPopup.h"

#include <filesystem>
#include <functional>

namespace popups_hero_HeroPictureTest {

namespace {

using engine::GameObject;
using engine::test::PictureFile;
using Language = GlobalData::LanguegeType;

class HeroPictureTest : public ui::test::LobbyTest {
protected:
    struct View {
        const char* name;
        std::function<void()> open;
        // The texts whose glyphs the picture must show.
        std::function<std::vector<const engine::Text*>()> inked;
    };
    // A rectangle in picture pixels from the top left.
    struct Area {
        int x0, y0, x1, y1;
    };

    HeroPictureTest() {
        data().userInfo.userLevel = 12;
        goods().experienceScroll[1] = 6;
        struct Owned {
            int hero, level, tier, pieces;
            bool own;
        };
        for (const Owned& o : {Owned{3, 7, 2, 25, true}, Owned{5, 3, 1, 40, true}, Owned{0, 1, 0, 4, true},
                               Owned{11, 9, 3, 12, true}, Owned{8, 1, 0, 15, false}, Owned{10, 1, 0, 10, false}}) {
            const std::shared_ptr<Unit>& hero = data().heroList[static_cast<std::size_t>(o.hero)];
            hero->isOwn = o.own;
            hero->level = o.level;
            hero->tier = o.tier;
            hero->piece = o.pieces;
        }
        (*data().heroList[3]->slotIndexs)[static_cast<std::size_t>(StageType::CampaignStage)] = 0;
        // The hero the list view selects wears a weapon.
        const int weapon = DataManager::Instance().playerDatas->at(3)->useAbleAttItemIndex;
        data().ownItemList[ItemType::Equipment][weapon].push_back(
            std::make_shared<Item>(ItemType::Equipment, 1, weapon, 7, 0, 12, 3, 3));
        OpenLobby();
        Settle();
        main().toggles[MainPopup::HeroTab]->SetIsOn(true);
        Settle();
    }

    static HeroPopup& heroes() { return Named<HeroPopup>("HeroPopup"); }
    static GameObject* Canvas() { return GameObject::Find("MainCanvas"); }

    static Area AreaOf(const engine::RectTransform& rect) {
        engine::Vector3 corners[4];
        rect.GetWorldCorners(corners);
        const engine::Vector2 low = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
        const engine::Vector2 high = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
        return {static_cast<int>(low.x), 1920 - static_cast<int>(high.y), static_cast<int>(high.x),
                1920 - static_cast<int>(low.y)};
    }

    // The hero screen's and the card's shown texts, each within its box.
    static void ExpectTextsFit(const std::string& what) {
        for (const GameObject* root : {GameObject::Find("HeroPopup"), GameObject::Find("GetCharAnimation")}) {
            if (!root) continue;
            for (const engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
                if (text->text.empty()) continue;
                const engine::Rect box = text->rectTransform()->rect();
                for (const engine::TextLine& line : text->Lines(box.width))
                    EXPECT_LE(line.width, box.width) << what << ": " << text->gameObject()->name << " " << text->text;
                EXPECT_LE(text->preferredHeight(), box.height)
                    << what << ": " << text->gameObject()->name << " " << text->text;
            }
        }
    }

    // Every graphic of the lobby lies on the screen, except what a list's viewport clips.
    static void ExpectOnScreen(const std::string& what) {
        for (const engine::Graphic* graphic : Canvas()->GetComponentsInChildren<engine::Graphic>()) {
            if (graphic->GetComponentInParent<engine::RectMask2D>()) continue;
            if (graphic->transform()->IsChildOf(GameObject::Find("EffectLayer")->transform())) continue;
            const Area area = AreaOf(*graphic->rectTransform());
            EXPECT_TRUE(area.x0 >= 0 && area.y0 >= 0 && area.x1 <= 1080 && area.y1 <= 1920)
                << what << ": " << graphic->gameObject()->name;
        }
    }

    // The white and gold pixels of a text's box: its glyphs, on the screens' dark boxes.
    static int Ink(const PictureFile& picture, const engine::Text& text) {
        const Area area = AreaOf(*text.rectTransform());
        return picture.Count(std::max(area.x0, 0), std::max(area.y0, 0), std::min(area.x1, 1080),
                             std::min(area.y1, 1920),
                             [](const PictureFile::Pixel& p) { return p.r > 200 && p.g > 170 && p.b > 60; });
    }

    static const engine::Text* Text(const SimpleUI& screen, int index) { return TextOf(screen, index); }

    const std::filesystem::path folder = ScreenshotFolder("heroes");
};

TEST_F(HeroPictureTest, TheHeroTabFitsItsTextsOnTheScreenInEveryLanguage) {
    ASSERT_TRUE(heroes().popupActive());
    GetCharAnimation& card = *heroes().getCharAnimation;
    const View views[] = {
        {"List", [] { heroes().SetChangeHero(heroes().scrollslots[1]->GetComponent<HeroSlot>()); },
         [] {
             return std::vector<const engine::Text*>{Text(heroes(), HeroPopup::NameText),
                                                     Text(heroes(), HeroPopup::LevelUpText),
                                                     Text(heroes(), HeroPopup::TierUpText)};
         }},
        {"Unlock",
         [] {
             for (const auto& slot : heroes().scrollslots)
                 if (auto* shown = slot->GetComponent<HeroSlot>(); !shown->unit->isOwn) {
                     heroes().SetIsOwnPopup(shown);
                     break;
                 }
         },
         [] {
             return std::vector<const engine::Text*>{Text(heroes(), 42), Text(heroes(), 41),
                                                     Text(heroes(), HeroPopup::UnlockPieceText)};
         }},
        {"Reveal",
         [this, &card] {
             heroes().SetOwnHero();
             ASSERT_TRUE(world.StepUntil([&card] { return card.btns[0]->activeSelf(); }, 300));
         },
         [&card] { return std::vector<const engine::Text*>{card.textBoxes[0].get()}; }},
    };
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        GlobalData::Instance().ChangeLangue(static_cast<Language>(language));
        const std::string code(GlobalData::LanguageNames[static_cast<std::size_t>(language)]);
        for (const View& view : views) {
            view.open();
            world.Step(2);
            const std::string what = std::string(view.name) + " " + code;
            ExpectTextsFit(what);
            ExpectOnScreen(what);
            const std::filesystem::path file = folder / ("Hero_" + std::string(view.name) + "_" + code + ".png");
            ASSERT_TRUE(engine::Screenshot(file.string())) << file;
            const PictureFile picture(file);
            ASSERT_TRUE(picture.loaded()) << file;
            for (const engine::Text* text : view.inked()) {
                ASSERT_FALSE(text->text.empty()) << what << ": " << text->gameObject()->name;
                EXPECT_GT(Ink(picture, *text), 40) << what << ": the glyphs of \"" << text->text << "\"";
            }
        }
        // Back to a hero to unlock for the next language.
        card.Close();
        data().heroList[8]->isOwn = false;
        data().heroList[8]->piece = 15;
        heroes().SetCreateHeros();
    }
}

} // namespace

} // namespace popups_hero_HeroPictureTest
