// The synthesis screen and its result popup in the lobby in every language: the unit list filtered
// to a kind with three chosen items, the equipment list with its sort list, a unit's and an
// equipment piece's result and the list of several. Each shown text fits its box, everything drawn
// (outside the lists' viewports) lies on the screen and the glyphs of a few texts are really drawn,
// read back from the picture. The pictures are for a person to look at, in the build folder's
// "screenshots/merge".
#include "../../ui/LobbyTest.h"
#include "../PopupPictures.h"

#include "popups/inventory/ItemSlot.h"
#include "popups/merge/MergePopup.h"
#include "popups/merge/MergeResultPopup.h"

#include <functional>

namespace merge::test::popups_merge_MergePicturesTest {
namespace {

using engine::GameObject;
using party::test::PopupPictures;
using Language = GlobalData::LanguegeType;

class MergePicturesTest : public ui::test::LobbyTest {
protected:
    struct View {
        const char* name;
        // The screen object whose texts and pictures are checked.
        const char* root;
        std::function<void()> open;
        std::function<std::vector<const engine::Text*>()> inked;
    };

    MergePicturesTest() {
        data().userInfo.userLevel = 20;
        for (int kind = 0; kind < 15; ++kind)
            for (int copy = 0; copy < 1 + kind % 4; ++copy) {
                auto& units = data().ownItemList[ItemType::Unit][kind];
                units.push_back(std::make_shared<Item>(kind, 300 + kind * 10 + copy, static_cast<int>(units.size()),
                                                       1 + (kind * 3 + copy) % 20, kind % 3,
                                                       CommonStatusInfo::NoSlots));
                auto& pieces = data().ownItemList[ItemType::Equipment][kind];
                pieces.push_back(std::make_shared<Item>(ItemType::Equipment, kind < 3 ? 0 : 1, kind,
                                                        600 + kind * 10 + copy, static_cast<int>(pieces.size()),
                                                        2 + (kind * 5 + copy) % 30, kind % 4, -1));
            }
        OpenLobby();
        Settle();
    }

    static MergePopup& merge() { return Named<MergePopup>("MergePopup"); }
    static MergeResultPopup& result() { return Named<MergeResultPopup>("MergeResultPopup"); }
    static const engine::Text* Text(const SimpleUI& screen, int index) { return TextOf(screen, index); }
    // The synthesis screen open on a view with nothing chosen and no result over it.
    void Merge(InventoryView view) {
        result().SetClosePopUp(0);
        merge().sortBtns->SetActive(false);
        merge().SetCurrentInventory(view);
        merge().SetOpenPopUp();
        world.Step();
    }
    static std::shared_ptr<Item> Owned(ItemType type, int kind, int copy) {
        return data().ownItemList[type][kind].at(static_cast<std::size_t>(copy));
    }

    const std::filesystem::path folder = ScreenshotFolder("merge");
};

TEST_F(MergePicturesTest, TheSynthesisAndItsResultsFitTheirTextsOnTheScreenInEveryLanguage) {
    const auto buttons = [] {
        return std::vector<const engine::Text*>{Text(merge(), 0), Text(merge(), 1), Text(merge(), 6),
                                                Text(merge(), MergePopup::SortCaption)};
    };
    const auto single = [] { return std::vector<const engine::Text*>{Text(result(), 11), Text(result(), 12)}; };
    const View views[] = {
        {"Filtered", "MergePopup",
         [this] {
             Merge(InventoryView::Unit);
             // Kind 3 has four copies of tier 0.
             for (int copy = 0; copy < 3; ++copy) {
                 const std::shared_ptr<Item> item = Owned(ItemType::Unit, 3, copy);
                 merge().ChoiceMergeItem(item, merge().GetItemSlot(item)->transform());
             }
         },
         buttons},
        {"Equipment", "MergePopup",
         [this] {
             Merge(InventoryView::Equipment);
             merge().sortBtns->SetActive(true);
         },
         [] {
             return std::vector<const engine::Text*>{Text(merge(), 3), Text(merge(), 4), Text(merge(), 5)};
         }},
        {"UnitResult", "MergeResultPopup",
         [] {
             result().SetOpenPopUp();
             result().SingleMerge(Owned(ItemType::Unit, 7, 0));
         },
         [single] {
             std::vector<const engine::Text*> inked = single();
             for (int text : {0, 1, 2, 13, 14, 15})
                 inked.push_back(Text(result(), text));
             return inked;
         }},
        {"EquipmentResult", "MergeResultPopup",
         [] {
             result().SetClosePopUp(0);
             result().SetOpenPopUp();
             result().SingleMerge(Owned(ItemType::Equipment, 11, 2));
         },
         [single] {
             std::vector<const engine::Text*> inked = single();
             for (int text : {8, 9, 10, 16, 17})
                 inked.push_back(Text(result(), text));
             return inked;
         }},
        {"Results", "MergeResultPopup",
         [] {
             result().SetClosePopUp(0);
             result().SetOpenPopUp();
             std::vector<std::shared_ptr<Item>> merged;
             for (int kind = 0; kind < 6; ++kind)
                 merged.push_back(Owned(kind % 2 ? ItemType::Unit : ItemType::Equipment, kind, 0));
             result().AllMerge(merged);
         },
         single},
    };
    for (const char* code : {"kr", "en", "jp", "cn", "tc", "id"}) {
        const auto* found =
            std::find(GlobalData::LanguageNames.begin(), GlobalData::LanguageNames.end(), std::string_view(code));
        ASSERT_NE(found, GlobalData::LanguageNames.end()) << code;
        GlobalData::Instance().ChangeLangue(static_cast<Language>(found - GlobalData::LanguageNames.begin()));
        for (const View& view : views) {
            view.open();
            world.Step(2);
            const std::string what = std::string(view.name) + " " + code;
            const GameObject& root = *GameObject::Find(view.root);
            PopupPictures::ExpectTextsFit(root, what);
            PopupPictures::ExpectOnScreen(root, what);
            PopupPictures::Shoot(folder, "Merge_" + std::string(view.name) + "_" + code, view.inked());
        }
        result().SetClosePopUp(0);
        merge().SetClosePopUp(0);
        Settle();
    }
}

} // namespace
} // namespace merge::test::popups_merge_MergePicturesTest
