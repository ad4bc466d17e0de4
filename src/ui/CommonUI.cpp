/*
 * Fills the shared notice from the UI word table and then shows its panel, skipping the elements
 * that are not set.
 */
#include "ui/CommonUI.h"

#include "common/GlobalData.h"

void CommonUI::OpenNotFunc(int index) {
    const GlobalData& words = GlobalData::Instance();
    if (doneText) doneText->text = words.GetWord(GlobalData::WORDNAME::WordUI, "Yes");
    if (notFuncText && index >= 0 && index < static_cast<int>(NoticeWords.size()))
        notFuncText->text = words.GetWord(GlobalData::WORDNAME::WordUI, NoticeWords[index]);
    if (notFunc) notFunc->SetActive(true);
}
