/*
 * Turns the window's toggles into openings and closings of its three tab popups. Opening the
 * window on an index only switches that toggle on; the change this raises comes back through
 * ToggleFuntion, which matches the toggle's name and opens or closes the tab behind it.
 */
#include "popups/package/PackagePopup.h"

#include "engine/core/TextFormat.h"
#include "popups/package/PackageTabPopup.h"
#include "ui/ScreenElements.h"

namespace {

using E = ScreenElements;

enum Texts { BackText = 0, FirstTabText = 1 };

} // namespace

void PackagePopup::SetLanguage() {
    SimpleUI::SetLanguage();
    const GlobalData& words = GlobalData::Instance();
    E::SetText(*this, BackText, words.GetWord(GlobalData::WORDNAME::WordUI, "GoBack"));
    // Each label uses the same word as its tab's own title: tab 1 puts "DailyPackage" in text box
    // 2.
    for (int tab = 0; tab < TabCount; ++tab)
        E::SetText(*this, FirstTabText + tab,
                   words.GetWord(GlobalData::WORDNAME::WordUI,
                                 PackageTabPopup::Tabs[static_cast<std::size_t>(tab)].texts[0].key));
}

void PackagePopup::SetOpenPopUp(int index) {
    SetOpenPopUp();
    // A tab that is on already raises no change.
    if (engine::Toggle* tab = E::Toggle(*this, index)) tab->SetIsOn(true);
}

void PackagePopup::ToggleFuntion(const std::string& togglename, const std::string& tagname, bool ison) {
    SimpleUI::ToggleFuntion(togglename, tagname, ison);
    for (int index = 0; index < TabCount; ++index) {
        if (togglename != engine::Format("Tab{0}", index)) continue;
        PackageTabPopup* tab = Tab(index);
        if (!tab) return;
        // Closing also drops an opening whose reply is still awaited, so a quick switch from tab 0
        // to tab 1 does not let tab 0 appear late.
        if (ison) {
            tab->SetOpenPopUp();
        } else {
            tab->SetClosePopUp(0);
        }
    }
}

void PackagePopup::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    if (btnname == "BackBtn") SetClosePopUp(0);
}

PackageTabPopup* PackagePopup::Tab(int index) const {
    switch (index) {
    case PackageTabPopup::Beginner:
        return firstPackagePopup.get();
    case PackageTabPopup::Daily:
        return dailyPackagePopup.get();
    case PackageTabPopup::Weekly:
        return weeklyPackagePopup.get();
    default:
        return nullptr;
    }
}
