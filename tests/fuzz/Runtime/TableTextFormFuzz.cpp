#include "Runtime/DB/DataStoreContainer.h"
#include "Runtime/DB/JsonConvertor.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/TableContainer.h"
#include "Runtime/DB/TableServiceCore.h"
#include "engine/core/Debug.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

using namespace KesDB;
using KesUtil::Json::JsonConvertor;

// Any text (a table file, a packaged table) reads into a table, keyed or not, and into a data store
// without touching memory outside it: each read either completes or raises an error.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (engine::Debug::SetEcho(false), Core::TableServiceCore::SetLoaded(true), true);
    (void)ready;
    std::string text(reinterpret_cast<const char*>(data), size);
    for (bool keyed : {false, true}) {
        Container::TableContainer<Container::RecordContainer> table("fuzz");
        if (keyed) table.SetPrimaryKey("id");
        try {
            int counter = 0;
            table.BuildVariable(text, counter, JsonConvertor::GetInstance());
            table.ToString();
        } catch (const std::exception&) {
        }
    }
    Container::DataStoreContainer<Container::RecordContainer> store("fuzz");
    try {
        int counter = 0;
        store.BuildVariable(text, counter, JsonConvertor::GetInstance());
    } catch (const std::exception&) {
    }
    return 0;
}
