/*
 * Cuts pair text into pieces and keeps the empty ones: "1,,2" gives "1", "" and "2".
 */
#include "Runtime/DB/CompositeVariableBase.h"

namespace KesDB::Variable {

std::vector<std::string> CompositeVariableBase::SplitPair(const std::string& text) {
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == ',') {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

} // namespace KesDB::Variable
