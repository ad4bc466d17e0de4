/*
 * Runs one input through the JSON reading of several database containers and through the shared
 * reader's own entry points. No result is compared, so a failure shows only as a crash, a
 * sanitizer report or an escaping exception. Reads wrapped in Try may throw, while the record and
 * dictionary steps run outside it, so an exception from them ends the run.
 */
#include "Runtime/DB/ColorVariable.h"
#include "Runtime/DB/FirebaseTimestampVariable.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/JsonConvertor.h"
#include "Runtime/DB/ListContainer.h"
#include "Runtime/DB/MutableDictionaryContainer.h"
#include "Runtime/DB/MutableListContainer.h"
#include "Runtime/DB/ObjectContainer.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/DB/Vector2Variable.h"
#include "Runtime/DB/VectorIntVariable.h"
#include "engine/core/Debug.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

using namespace KesDB;
using namespace KesDB::Container;
using namespace KesDB::Variable;
using KesUtil::Json::JsonConvertor;

namespace {

// Drops whatever derives from std::exception, so a failed read does not keep the later ones from
// running on the same input; anything else thrown still escapes.
template <class Read> void Try(Read read) {
    try {
        read();
    } catch (const std::exception&) {
    }
}

} // namespace

// Any text is read by every reader entry without touching memory outside it: each read either
// completes or raises an error.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static initialiser runs once per process, so the echo is switched off on the first input
    // only; the comma expression yields true to give the variable a value.
    static const bool muted = (engine::Debug::SetEcho(false), true);
    (void)muted;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto& reader = JsonConvertor::GetInstance();

    // A record whose columns cover every reader entry a cell picks for itself.
    RecordContainer record({{"id", std::make_shared<IntVariable>()},
                            {"name", std::make_shared<StringVariable>()},
                            {"object", std::make_shared<ObjectContainer<int>>()},
                            {"color", std::make_shared<ColorVariable>()},
                            {"point", std::make_shared<Vector2Variable>()},
                            {"cell", std::make_shared<VectorIntVariable>()},
                            {"stamp", std::make_shared<FirebaseTimestampVariable>()},
                            {"list", std::make_shared<ListContainer<IntVariable>>()}});
    if (record.ParseJson(text)) record.ToString();
    auto dictionary = MutableDictionaryContainer::CreateFromJson(text);
    dictionary->ToString();
    Try([&] {
        int counter = 0;
        MutableListContainer list;
        list.BuildVariable(text, counter, reader);
    });
    Try([&] {
        int counter = 0;
        ListContainer<RecordContainer> rows;
        rows.BuildVariable(text, counter, reader);
    });
    Try([&] {
        // The list holds one element beforehand, so the merge meets existing content instead of an
        // empty list.
        ListContainer<IntVariable> list(std::vector<std::shared_ptr<IntVariable>>{std::make_shared<IntVariable>()});
        list.MergeFromJson(text);
    });
    Try([&] {
        int counter = 0;
        reader.BuildListContainer(text, counter);
    });
    Try([&] { reader.BuildVariable(text); });
    return 0;
}
