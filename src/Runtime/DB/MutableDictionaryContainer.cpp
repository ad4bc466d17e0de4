/*
 * Builds untyped dictionaries from JSON text or from a key path, and merges one into another by
 * way of its JSON text. Reading and writing are handed to the parser or formatter passed in, which
 * calls back for this container kind.
 */
#include "Runtime/DB/MutableDictionaryContainer.h"

#include "Runtime/DB/DictionaryUtil.h"

namespace KesDB::Container {

std::shared_ptr<MutableDictionaryContainer> MutableDictionaryContainer::CreateFromJson(const std::string& text) {
    auto dictionary = std::make_shared<MutableDictionaryContainer>();
    // The false argument goes with the lenient result: a failed read still returns the dictionary.
    dictionary->ParseJson(text, false);
    return dictionary;
}

std::shared_ptr<MutableDictionaryContainer>
MutableDictionaryContainer::CreatePathAndValue(const std::vector<std::string>& path, CellPtr cell) {
    auto dictionary = std::make_shared<MutableDictionaryContainer>();
    // Path {"a", "b"} gives a dictionary whose "a" holds a nested dictionary with the cell under
    // "b".
    DictionaryUtil::SetValueByKeyPath<MutableDictionaryContainer>(*dictionary, std::move(cell), path);
    return dictionary;
}

void MutableDictionaryContainer::MergeCopyBy(const IMutableDictionaryContainer& model) {
    std::string text;
    // The model is written out in full before reading starts, so cells are rebuilt from text, not
    // shared with the model.
    model.BuildFormattedString(text, KesUtil::Json::JsonConvertor::GetInstance());
    int counter = 0;
    BuildVariable(text, counter, KesUtil::Json::JsonConvertor::GetInstance());
}

void MutableDictionaryContainer::BuildVariable(std::string_view json, int& counter, Storage::IStringParser& parser) {
    parser.BuildMutableDictionaryContainer(*this, json, counter);
}

void MutableDictionaryContainer::BuildFormattedString(std::string& builder,
                                                      Storage::IStringFormatter& formatter) const {
    formatter.BuildFormattedString(static_cast<const IMutableDictionaryContainer&>(*this), builder);
}

} // namespace KesDB::Container
