#pragma once

#include "engine/core/Ref.h"
#include "ui/PackageScreen.h"
#include "ui/SimpleUI.h"

#include <string>

class PackageTabPopup;

// The package window: three tabs, the beginner, daily and weekly packages, one shown at a time. The
// lobby's top bar opens it on the beginner tab. Switching a tab on opens that tab, which asks the
// server for its bought packages first; switching it off closes it. Opening the window on the tab
// that is already on leaves the tab as it was.
//
// Scene elements: toggles 0 to 2 the tabs "Tab0" to "Tab2" in one group, all off at first; btns
// "BackBtn"; textBoxes 0 the back button's label, 1 to 3 the tabs' names.
class PackagePopup : public SimpleUI, public PackageScreen {
public:
    static constexpr int TabCount = 3;

    engine::Ref<PackageTabPopup> firstPackagePopup;
    engine::Ref<PackageTabPopup> dailyPackagePopup;
    engine::Ref<PackageTabPopup> weeklyPackagePopup;

    void SetLanguage() override;
    using SimpleUI::SetOpenPopUp;
    // Opens the window on tab `index` (0 beginner, 1 daily, 2 weekly).
    void SetOpenPopUp(int index) override;
    void ToggleFuntion(const std::string& togglename, const std::string& tagname, bool ison) override;
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;

private:
    PackageTabPopup* Tab(int index) const;
};
