/*
 * Fills a mailbox row from a letter and passes its button presses to the mailbox, together with
 * the row's own object.
 */
#include "popups/mail/Letter.h"

#include "common/UserData.h"
#include "popups/mail/LetterPopup.h"
#include "ui/ScreenElements.h"

namespace {

using E = ScreenElements;

} // namespace

void Letter::SetLetter(LetterPopup* popup, const LetterInfo& info) {
    letterPopup = popup;
    // The row keeps its own copy, from which a later press on "GetBtn" takes the reward.
    letterInfo = info;
    E::SetText(*this, DateText, letterInfo.sendDate);
    E::SetText(*this, TitleText, letterInfo.titleInfo);
    E::SetText(*this, ContentText, letterInfo.contentInfo);
    const RewardInfo& reward = letterInfo.rewardInfo;
    E::SetSprite(*this, RewardIcon, UserData::Instance().GetRewardImage(reward.rewardType, reward.rewardKind, -1));
}

void Letter::ButtonFuntion(const std::string& btnname, const std::string& tagname) {
    SimpleUI::ButtonFuntion(btnname, tagname);
    // Until SetLetter has bound a mailbox, presses go no further than the base handler.
    if (!letterPopup) return;
    if (btnname == "GetBtn") {
        letterPopup->GetLetter(gameObject(), letterInfo.rewardInfo);
    } else if (btnname == "DelBtn") {
        letterPopup->DelLetter(gameObject());
    }
}
