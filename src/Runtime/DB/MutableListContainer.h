#pragma once

#include "Runtime/DB/IMutableListContainer.h"
#include "Runtime/DB/ObservableList.h"

namespace KesDB::Container {

// The untyped list: cells of any kind (none included) in order. It has no removal event; clearing
// tells only the cleared subscribers. The reader builds one for every array whose shape no declared
// class gives, each element of the kind its text shows.
class MutableListContainer : public ObservableList<IDataBase>, public virtual IMutableListContainer {
public:
    virtual std::string ToString() const;

    void BuildVariable(std::string_view json, int& counter, Storage::IStringParser& parser) override;
    void BuildFormattedString(std::string& builder, Storage::IStringFormatter& formatter) const override;
};

} // namespace KesDB::Container
