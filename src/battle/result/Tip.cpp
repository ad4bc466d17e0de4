/*
 * Fills a text with one randomly drawn tip word, at start and again whenever SetRandTip is called.
 */
#include "battle/result/Tip.h"

#include "common/GlobalData.h"
#include "engine/core/Random.h"

#include <string>

void Tip::Start() {
    SetRandTip();
}

void Tip::SetRandTip() {
    if (!tipText) return;
    const int tip = engine::Random::Range(0, TipCount);
    tipText->text = GlobalData::Instance().GetWord(GlobalData::WORDNAME::Tip, std::to_string(tip));
}
