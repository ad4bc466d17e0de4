#pragma once

#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StringVariable.h"

#include <memory>
#include <string>

namespace KesUtil::Translate {

// One row of a translation table: the text id in the managed column "ID", and one text column per
// language, named by the platform's system-language name ("English", "Korean", ...), read from the
// table's text as it stands.
class TranslateValue : public KesDB::Container::RecordContainer {
public:
    static inline const std::string KOREAN = "Korean";
    static inline const std::string ENGLISH = "English";
    static inline const std::string ID_COLUMN = "ID";

    TranslateValue() { AddManagedColumn(ID_COLUMN, ID); }

    std::shared_ptr<KesDB::Variable::StringVariable> ID = std::make_shared<KesDB::Variable::StringVariable>();
};

} // namespace KesUtil::Translate
