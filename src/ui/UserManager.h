#pragma once

#include "common/SimpleTimeSet.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/InputField.h"
#include "ui/LobbyTopBar.h"
#include "ui/PackageScreen.h"
#include "ui/SimpleUI.h"

#include <array>
#include <optional>
#include <vector>

class MainPopup;

// The lobby's top bar and side menu: the account's nickname, level and experience, the energy with
// the countdown to its next point, gold and gems; the nickname entry; the badges of the growth
// passes; the doors to the collection, the packages, the passes and the shop's currency pages. Its
// scene object is named "UserManager", by which the other screens find it.
//
// Scene elements: textBoxes 0 and 25 the nickname, 1 and 26 the level, 2 the energy, 3 the
// countdown, 4 gold, 5 gems, 9 to 24 and 27 to 30 fixed words; images 0 the experience bar and 1 the
// energy bar (fill amounts); uiObjs 0 the energy purchase panel, 1 the nickname entry, 2 the notice
// that the name is taken, 3 the side menu (with an animator), 4 the growth pass panel, 5 the event
// product panel; btns 8 and 9 the nickname entry's buttons, 21 the side menu's open button (with an
// animator); noticeObject 0 and 1 the pass badges.
class UserManager : public SimpleUI, public LobbyTopBar {
public:
    static constexpr int BuyEnergyPrice = 30;
    static constexpr int BuyEnergyAmount = 10;
    // Seconds from one energy point to the next.
    static constexpr int EnergyPeriod = 300;
    static constexpr float SideMenuCloseSeconds = 1.0f;

    // The energy countdown, made at start-up.
    std::optional<SimpleTimeSet> simpleTime;
    // The lobby main screen, for the shop's currency pages.
    engine::Ref<MainPopup> mainPopup;
    engine::Ref<engine::InputField> inputField;
    // The gem purchase panel.
    engine::Ref<engine::GameObject> buyJemPopup;
    engine::Ref<PackageScreen> packagePopup;
    engine::Ref<SimpleUI> levelPassPopup;
    engine::Ref<SimpleUI> chapterPassPopup;
    engine::Ref<SimpleUI> eventPassManager;
    engine::Ref<SimpleUI> event2PassManager;
    // Entry 0: where the energy icons of a gem purchase start flying.
    std::vector<engine::Ref<engine::RectTransform>> buyEnergyPositionObjects;
    engine::Ref<SimpleUI> collectionManager;
    // 0 the level pass, 1 the chapter pass.
    std::array<bool, 2> passNotice{};

    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
    void SetLanguage() override;
    void StartUp() override;
    // The energy tick: the countdown runs below the cap and gives a point when it ends.
    void Update() override;

    void UserUISetting() override;
    void SetOpenEnterGoods(int type) override;
    void SetGrowPassNotice(int index, bool isNotice);
    // Both pass badges show while either flag is set.
    void SetNotice();
    bool IsOpenMenu() const;
    // The naming tutorial: the nickname entry with its two buttons usable.
    void SetTutorialUserNickName();
    // 0 plays the side menu's opening, 1 closes it; other values do nothing.
    void AllMenu(int index);

    // Sends the nickname field's text and, once the queue is idle, shows the outcome: the notice
    // when the server refused the name (201 or 401), else the entry closes once a nickname is set.
    engine::Routine SetNickName();

private:
    void BuyEnergy();
    void StartCountdown(int seconds);
    void OpenScreen(const engine::Ref<SimpleUI>& screen, const char* what) const;
    void MoveShop(float y) const;
    engine::Routine PassNoticeRoutine();
    engine::Routine CloseSideMenu();
};
