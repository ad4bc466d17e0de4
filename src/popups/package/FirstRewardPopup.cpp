/*
 * Labels the first-purchase popup and handles its two buttons, closing on one and passing the
 * other to the common notice.
 */
#include "popups/package/FirstRewardPopup.h"

#include "ui/CommonUI.h"
#include "ui/ScreenElements.h"

#include <array>

namespace {

constexpr int NotSupportedNotice = 0;
constexpr std::array<const char*, 3> Words{"FirstCash", "Close", "Shop"};

} // namespace

void FirstRewardPopup::SetLanguage() {
    SimpleUI::SetLanguage();
    // The position in Words is also the text box number, so reordering the keys moves the labels.
    for (int text = 0; text < static_cast<int>(Words.size()); ++text)
        ScreenElements::SetText(
            *this, text,
            GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, Words[static_cast<std::size_t>(text)]));
}

void FirstRewardPopup::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    if (btnname == "CloseBtn") {
        SetClosePopUp(0);
    } else if (btnname == "GoToShopBtn") {
        // This branch leaves the popup open.
        CommonUI::Instance().OpenNotFunc(NotSupportedNotice);
    }
}
