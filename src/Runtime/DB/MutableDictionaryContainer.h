#pragma once

#include "Runtime/DB/DictionaryContainer.h"
#include "Runtime/DB/IMutableDictionaryContainer.h"

namespace KesDB::Container {

// The untyped dictionary: text keys to cells of any kind (a cell may be none, from a JSON null).
// The reader builds one for every object whose shape no declared class gives.
class MutableDictionaryContainer : public DictionaryContainer<IDataBase>, public virtual IMutableDictionaryContainer {
public:
    // A new dictionary read from the text; returned also when the read failed, holding what was
    // read before the failure.
    static std::shared_ptr<MutableDictionaryContainer> CreateFromJson(const std::string& text);
    // A new dictionary holding the cell at the end of the key path, with new nested dictionaries on
    // the way.
    static std::shared_ptr<MutableDictionaryContainer> CreatePathAndValue(const std::vector<std::string>& path,
                                                                          CellPtr cell);

    // Reads the model's text into this dictionary; a reading error reaches the caller.
    void MergeCopyBy(const IMutableDictionaryContainer& model);

    void BuildVariable(std::string_view json, int& counter, Storage::IStringParser& parser) override;
    void BuildFormattedString(std::string& builder, Storage::IStringFormatter& formatter) const override;
};

} // namespace KesDB::Container
