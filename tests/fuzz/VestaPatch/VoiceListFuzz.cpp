// Any text reads as a voice list or gives none; a list that reads names only clips with a name.
#include "VestaPatch/VoiceList.h"
#include "engine/core/Debug.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::SetEcho(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<Orin::VestaPatch::VoiceList> voices = Orin::VestaPatch::VoiceList::FromJson(text, "fuzz"))
        for (const std::string& clip : voices->list)
            if (clip.empty()) std::abort();
    return 0;
}
