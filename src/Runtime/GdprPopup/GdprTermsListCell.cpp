/*
 * Shows a terms row's "url" in the cell's text; a row without a usable value clears it, so a
 * reused cell does not keep the earlier row's address.
 */
#include "Runtime/GdprPopup/GdprTermsListCell.h"

#include "Runtime/DB/IRecordContainer.h"
#include "Runtime/DB/IVariable.h"
#include "engine/ui/Text.h"

namespace KesUtil::Disabled {

void GdprTermsListCell::Bind(KesDB::Container::IRecordContainer& data, const std::string&) {
    engine::Text* shown = text.get();
    if (!shown) return;
    const auto url = data.Get("url");
    KesDB::Variable::IVariable* cell = url ? url->AsVariable() : nullptr;
    shown->text = cell ? cell->AsString() : "";
}

void GdprTermsListCell::Unbind(KesDB::Container::IRecordContainer&, const std::string&) {}

} // namespace KesUtil::Disabled
