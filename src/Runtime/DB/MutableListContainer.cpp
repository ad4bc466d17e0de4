/*
 * Connects the untyped list to the JSON convertor: ToString writes through the shared convertor,
 * while the two Build methods pass the list to whichever parser or formatter they are given.
 */
#include "Runtime/DB/MutableListContainer.h"

#include "Runtime/DB/IStringFormatter.h"
#include "Runtime/DB/IStringParser.h"
#include "Runtime/DB/JsonConvertor.h"

namespace KesDB::Container {

std::string MutableListContainer::ToString() const {
    std::string builder;
    BuildFormattedString(builder, KesUtil::Json::JsonConvertor::GetInstance());
    return builder;
}

void MutableListContainer::BuildVariable(std::string_view json, int& counter, Storage::IStringParser& parser) {
    parser.BuildMutableListContainer(*this, json, counter);
}

void MutableListContainer::BuildFormattedString(std::string& builder, Storage::IStringFormatter& formatter) const {
    // The cast picks the formatter's overload for untyped lists.
    formatter.BuildFormattedString(static_cast<const IMutableListContainer&>(*this), builder);
}

} // namespace KesDB::Container
