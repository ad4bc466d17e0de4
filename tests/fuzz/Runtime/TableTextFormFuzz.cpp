#include "Runtime/DB/BoolVariable.h"
#include "Runtime/DB/DataStoreContainer.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/JsonConvertor.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/DB/TableContainer.h"
#include "Runtime/DB/TableServiceCore.h"
#include "Runtime/DB/TableTextForm.h"
#include "engine/core/Debug.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

using namespace KesDB;
using KesUtil::Json::JsonConvertor;

namespace {

// A row type with columns of its own, which read values in place.
class Row : public Container::RecordContainer {
public:
    Row() {
        AddManagedColumn("id", std::make_shared<Variable::IntVariable>());
        AddManagedColumn("name", std::make_shared<Variable::StringVariable>());
        AddManagedColumn("on", std::make_shared<Variable::BoolVariable>());
    }
};

// The table's text after reading `text` into a new table, or none when the read failed: rows of the
// row type above under the primary key id, or plain records without a key.
template <class Read> std::optional<std::string> ReadInto(bool keyed, Read read) {
    if (keyed) {
        Container::TableContainer<Row> table("fuzz");
        table.SetPrimaryKey("id");
        try {
            read(table);
            return table.ToString();
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    Container::TableContainer<Container::RecordContainer> table("fuzz");
    try {
        read(table);
        return table.ToString();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

// Any text (a table file, a packaged table) reads into a table, keyed or not, and into a data store
// without touching memory outside it: each read either completes or raises an error. A text that
// the strict reading of table files accepts reads the same leniently: strictness only refuses.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (engine::Debug::SetEcho(false), Core::TableServiceCore::SetLoaded(true), true);
    (void)ready;
    std::string text(reinterpret_cast<const char*>(data), size);
    for (bool keyed : {false, true}) {
        auto lenient = ReadInto(keyed, [&](auto& table) {
            int counter = 0;
            table.BuildVariable(text, counter, JsonConvertor::GetInstance());
        });
        auto strict = ReadInto(keyed, [&](auto& table) {
            Container::TableTextForm::ReadTableFile(table, text, JsonConvertor::GetInstance());
        });
        if (strict && strict != lenient) __builtin_trap();
    }
    Container::DataStoreContainer<Container::RecordContainer> store("fuzz");
    try {
        int counter = 0;
        store.BuildVariable(text, counter, JsonConvertor::GetInstance());
    } catch (const std::exception&) {
    }
    return 0;
}
