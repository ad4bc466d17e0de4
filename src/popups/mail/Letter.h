#pragma once

#include "common/LetterInfo.h"
#include "engine/core/Ref.h"
#include "ui/SimpleUI.h"

#include <string>

class LetterPopup;

// One letter of the mailbox: its date, title and content (the server's texts, shown as they stand)
// and the icon of its reward; "GetBtn" takes the reward, "DelBtn" deletes the letter.
//
// Scene elements: textBoxes 0 the date, 1 the title, 2 the content; images 0 the reward's icon.
class Letter : public SimpleUI {
public:
    enum Texts { DateText = 0, TitleText = 1, ContentText = 2 };
    enum Images { RewardIcon = 0 };

    engine::Ref<LetterPopup> letterPopup;
    LetterInfo letterInfo;

    // Binds the row to the mailbox and the letter and draws it.
    void SetLetter(LetterPopup* popup, const LetterInfo& info);
    void ButtonFuntion(const std::string& btnname, const std::string& tagname) override;
};
