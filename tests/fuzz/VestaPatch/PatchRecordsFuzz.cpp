// Any text reads as each patch record or gives none; a record that reads writes XML that reads
// back to the same record.
#include "VestaPatch/ClientData.h"
#include "VestaPatch/DeployData.h"
#include "VestaPatch/PatchData.h"
#include "VestaPatch/RecordFile.h"

#include <cstdlib>

namespace {

template <class R> void RoundTrip(std::string_view text, bool (*same)(const R&, const R&)) {
    using Orin::VestaPatch::RecordFile;
    std::optional<R> read = RecordFile::FromXml<R>(text, "fuzz");
    if (!read) return;
    std::optional<R> again = RecordFile::FromXml<R>(RecordFile::ToXml(*read), "fuzz again");
    if (!again || !same(*read, *again)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Orin::VestaPatch;
    engine::Debug::SetEcho(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<PatchData>(text, [](const PatchData& a, const PatchData& b) { return a == b; });
    RoundTrip<DeployData>(text, [](const DeployData& a, const DeployData& b) { return a == b; });
    RoundTrip<ClientData>(text, [](const ClientData& a, const ClientData& b) {
        return a.IsObsolete == b.IsObsolete && a.Bundles == b.Bundles;
    });
    return 0;
}
