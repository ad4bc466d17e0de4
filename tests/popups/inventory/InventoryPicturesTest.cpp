// The inventory tab and the hero's weapon chooser in the lobby in every language: the four views,
// the sort list, the equipment, material and unit panels, and the chooser with its comparison. Each
// shown text fits its box, everything drawn (outside the lists' viewports) lies on the screen and the
// glyphs of a few texts are really drawn, read back from the picture. The pictures are for a person
// to look at, in the build folder's "screenshots/inventory".
#include "../../ui/LobbyTest.h"
#include "../PopupPictures.h"

#include "common/DataManager.h"
#include "popups/hero/HeroPopup.h"
#include "popups/inventory/HeroWearPopup.h"
#include "popups/inventory/InventoryPopup.h"
#include "popups/inventory/ItemSlot.h"

#include <functional>

namespace inventory::test::popups_inventory_InventoryPicturesTest {
namespace {

using engine::GameObject;
using party::test::PopupPictures;
using Language = GlobalData::LanguegeType;

// The pictures show this one hero throughout: the constructor makes it owned and level 12 and puts
// it on the first weapon, the chooser opens for it, and the material panel takes the entry at this
// same index.
constexpr int Hero = 3;

class InventoryPicturesTest : public ui::test::LobbyTest {
protected:
    // One picture of the test. A view is a pair of steps, `open` to bring the screen into its
    // state and `inked` to name the texts that must really be drawn, so a new view needs no more
    // than a new row in the table.
    struct View {
        const char* name;
        // The screen object whose texts and pictures are checked.
        const char* root;
        std::function<void()> open;
        // Called only after `open` and two frames. The list is built at that moment, so it points
        // at the texts of the view then on screen.
        std::function<std::vector<const engine::Text*>()> inked;
    };

    // Fills the player state before the lobby opens, so the screens start with a full inventory.
    // The values are spread by remainders to give varied slots: for kind 13 the unit level is 1 +
    // 39 % 20 = 20, and for kind 6 the equipment level is 2 + 30 % 30 = 2.
    InventoryPicturesTest() {
        data().userInfo.userLevel = 20;
        goods().gold = 40'000;
        data().heroList[Hero]->isOwn = true;
        data().heroList[Hero]->level = 12;
        weapon = DataManager::Instance().playerDatas->at(Hero)->useAbleAttItemIndex;
        for (int kind = 0; kind < 15; ++kind) {
            auto& units = data().ownItemList[ItemType::Unit][kind];
            units.push_back(
                std::make_shared<Item>(kind, 300 + kind, 0, 1 + kind * 3 % 20, kind % 5, CommonStatusInfo::NoSlots));
            auto& pieces = data().ownItemList[ItemType::Equipment][kind];
            pieces.push_back(std::make_shared<Item>(ItemType::Equipment, kind < 3 ? 0 : 1, kind, 400 + kind, 0,
                                                    2 + kind * 5 % 30, kind % 4, -1));
        }
        (*data().ownItemList[ItemType::Unit][1][0]->slotIndexs)[0] = 1;
        // A reference, so the two pieces added below land in the player's own list. The loop above
        // left one piece under this kind, which holds as long as the hero's weapon kind is below
        // 15. That piece becomes the worn one, and the two others give the chooser something to
        // compare it with.
        auto& weapons = data().ownItemList[ItemType::Equipment][weapon];
        weapons[0]->useState = Hero;
        weapons[0]->level = 3;
        weapons.push_back(std::make_shared<Item>(ItemType::Equipment, 1, weapon, 480, 1, 9, 2, -1));
        weapons.push_back(std::make_shared<Item>(ItemType::Equipment, 1, weapon, 481, 2, 4, 1, 7));
        // Every material gets a count above zero, because the inventory leaves out materials
        // without one. Index 0 gets 3 and index 3 gets 3 + 33 = 36, so the count labels differ in
        // width.
        for (auto& [kind, materials] : data().ownItemList[ItemType::Material])
            for (const std::shared_ptr<Item>& material : materials)
                material->count = 3 + material->index * 11;
        // Must come after the data above: the screens are built and filled from the player state
        // from here on.
        OpenLobby();
        Settle();
    }

    static InventoryPopup& inventory() { return Named<InventoryPopup>("InventoryPopup"); }
    static HeroWearPopup& chooser() { return Named<HeroWearPopup>("HeroWearPopup"); }
    static HeroPopup& heroes() { return Named<HeroPopup>("HeroPopup"); }
    static const engine::Text* Text(const SimpleUI& screen, int index) { return TextOf(screen, index); }
    // The inventory open on a view, every panel closed.
    void Inventory(int tab) {
        // The tab is pressed only when the screen is closed, and Settle then lets the opening
        // finish. An inventory that is still open from the view before is used as it stands.
        if (!inventory().popupActive()) {
            main().toggles[MainPopup::InventoryTab]->SetIsOn(true);
            Settle();
        }
        // The views run one after another on the same screen, so a panel opened for the last
        // picture would still cover this one.
        for (const engine::Ref<GameObject>& panel :
             {inventory().itemInfo, inventory().materialInfo, inventory().unitInfo})
            panel->SetActive(false);
        inventory().sortBtns->SetActive(false);
        inventory().toggles[static_cast<std::size_t>(tab)]->SetIsOn(true);
    }
    // Searches the slots listed now, so the caller must first choose a tab that shows the type. An
    // empty result throws, which fails the test with a reason instead of using a null slot.
    static ItemSlot& First(ItemType type) {
        for (const auto& listed : inventory().scrollslots)
            if (auto* slot = listed->GetComponent<ItemSlot>(); slot->item->itemType == type) return *slot;
        throw std::runtime_error("nothing of the type is listed");
    }

    int weapon = 0;
    const std::filesystem::path folder = ScreenshotFolder("inventory");
};

TEST_F(InventoryPicturesTest, TheInventoryAndTheChooserFitTheirTextsOnTheScreenInEveryLanguage) {
    // Shared by the equipment and the material view: the four tab captions and the sort caption
    // stand on both, so both pictures are checked for the same texts.
    const auto tabs = [] {
        return std::vector<const engine::Text*>{Text(inventory(), 0), Text(inventory(), 1), Text(inventory(), 2),
                                                Text(inventory(), 3), Text(inventory(), InventoryPopup::SortCaption)};
    };
    // The order of the rows matters little, because each one sets up its whole state through
    // `open`. The chooser stands last, and the loop below closes it once per language.
    const View views[] = {
        {"All", "InventoryPopup", [this] { Inventory(InventoryPopup::AllTab); },
         [] {
             return std::vector<const engine::Text*>{Text(inventory(), 0), Text(inventory(), 28), Text(inventory(), 29),
                                                     Text(inventory(), InventoryPopup::SortCaption)};
         }},
        {"Units", "InventoryPopup", [this] { Inventory(InventoryPopup::UnitTab); },
         [] {
             return std::vector<const engine::Text*>{Text(inventory(), 1), Text(inventory(), 8)};
         }},
        {"Equipment", "InventoryPopup", [this] { Inventory(InventoryPopup::EquipmentTab); }, tabs},
        {"Materials", "InventoryPopup", [this] { Inventory(InventoryPopup::MaterialTab); }, tabs},
        {"Sort", "InventoryPopup",
         [this] {
             Inventory(InventoryPopup::AllTab);
             // After Inventory(), which closes the sort list along with the panels.
             inventory().sortBtns->SetActive(true);
         },
         [] {
             return std::vector<const engine::Text*>{Text(inventory(), 5), Text(inventory(), 6), Text(inventory(), 7)};
         }},
        {"ItemInfo", "InventoryPopup",
         [this] {
             Inventory(InventoryPopup::AllTab);
             inventory().OpenItemInfo(&First(ItemType::Equipment));
         },
         [] {
             return std::vector<const engine::Text*>{Text(inventory(), InventoryPopup::EquipmentName),
                                                     Text(inventory(), InventoryPopup::EquipmentValues),
                                                     Text(inventory(), 13), Text(inventory(), 12)};
         }},
        {"MaterialInfo", "InventoryPopup",
         [this] {
             Inventory(InventoryPopup::MaterialTab);
             // Takes the material straight from the player state instead of from a slot. Kind 2
             // holds the hero pieces, whose name is put together from two words and so is a good
             // test of the text box.
             inventory().OpenMaterialInfo(data().ownItemList[ItemType::Material][2][Hero]);
         },
         [] {
             return std::vector<const engine::Text*>{Text(inventory(), InventoryPopup::MaterialName),
                                                     Text(inventory(), InventoryPopup::MaterialDescription),
                                                     Text(inventory(), 31)};
         }},
        {"UnitInfo", "InventoryPopup",
         [this] {
             Inventory(InventoryPopup::UnitTab);
             // Pressing a unit's slot would open its details popup instead. The choice is
             // therefore set by hand, the panel is shown, and the button's handler is called to
             // fill in the name and the attack text.
             inventory().choiceItem = First(ItemType::Unit).item;
             inventory().unitInfo->SetActive(true);
             inventory().ButtonFuntion("UnitInfoBtn", "");
         },
         [] {
             return std::vector<const engine::Text*>{Text(inventory(), InventoryPopup::UnitName),
                                                     Text(inventory(), InventoryPopup::UnitAttack),
                                                     Text(inventory(), 30), Text(inventory(), 32)};
         }},
        {"Chooser", "HeroWearPopup",
         [this] {
             main().toggles[MainPopup::HeroTab]->SetIsOn(true);
             Settle();
             // The hero screen is opened first and the chooser is then filled for the worn
             // weapon's kind. One frame passes before its slots are read. Picking listed[1] needs
             // at least two slots, which the extra weapons from the constructor provide, and it
             // fills the values of the picked piece beside those of the worn one.
             chooser().SetOwnItems(EquipmentType::Weapon, weapon, Hero);
             world.Step();
             const auto& listed = chooser().scrollslots;
             chooser().CurrentChoiceItem(listed[1]->GetComponent<ItemSlot>()->item, listed[1]->transform()->position());
         },
         [] {
             return std::vector<const engine::Text*>{
                 Text(chooser(), HeroWearPopup::HeaderName), Text(chooser(), HeroWearPopup::WornValues),
                 Text(chooser(), HeroWearPopup::PickedValues), Text(chooser(), 0), Text(chooser(), 1)};
         }},
    };
    // The language is the outer loop, so one lobby serves all pictures and each language change
    // has to reach screens that are already built, as it does when a player switches during the
    // game.
    for (int language = 0; language < GlobalData::LanguageCount; ++language) {
        GlobalData::Instance().ChangeLangue(static_cast<Language>(language));
        const std::string code(GlobalData::LanguageNames[static_cast<std::size_t>(language)]);
        for (const View& view : views) {
            view.open();
            // Frames for the new texts and the layout to settle before anything is measured.
            world.Step(2);
            const std::string what = std::string(view.name) + " " + code;
            // Looked up after `open`, since the view's screen must exist by then; the result is
            // used without a null check.
            const GameObject& root = *GameObject::Find(view.root);
            PopupPictures::ExpectTextsFit(root, what);
            PopupPictures::ExpectOnScreen(root, what);
            // The view and the language make up the file name, so no picture overwrites another.
            // The texts from `inked` are the ones looked for in the picture that was read back.
            PopupPictures::Shoot(folder, "Inventory_" + std::string(view.name) + "_" + code, view.inked());
        }
        // Otherwise the chooser would still be open when the next language starts with the
        // inventory's first view.
        chooser().SetClosePopUp(0);
    }
}

} // namespace
} // namespace inventory::test::popups_inventory_InventoryPicturesTest
