/*
 * Builds the display strings of an equipment piece from the word tables and the power formula; it
 * keeps no state, so each call reflects the piece's level and tier at that moment.
 */
#include "popups/inventory/EquipmentTexts.h"

#include "common/GameDefine.h"
#include "common/GlobalData.h"
#include "engine/core/TextFormat.h"

namespace {

std::string Word(const char* key) {
    return GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, key);
}

} // namespace

std::string EquipmentTexts::Name(const Item& piece) {
    return GlobalData::Instance().GetWord(GlobalData::WORDNAME::EquipmentName,
                                          engine::Format("Equip_{0}", piece.index));
}

std::string EquipmentTexts::Labels() {
    return "<color=#00CCFE>" + Word("Level") + "</color>\n<color=#00CCFE>" + Word("Power") + "</color>";
}

std::string EquipmentTexts::Values(const Item& piece, bool oneDecimal) {
    const float power = GameDefine::EquipmentDamage(piece.level, piece.tier);
    // The two lines match those of Labels: level 5 with power 12 gives "5" above "12.0", or above
    // "12" in the general form.
    return engine::Format("{0}\n", piece.level) +
           (oneDecimal ? engine::FormatNumber(power, "F1") : engine::Format("{0}", power));
}

std::string EquipmentTexts::Effects() {
    return "<align=center><color=#00CCFE>" + Word("SpecialEffects") + "</color></align>\n" + Word("SpecialSkill");
}
