/*
 * Hands the message on as it is, adding no prefix or filter.
 */
#include "common/DebugX.h"

#include "engine/core/Debug.h"

void DebugX::Log(std::string_view msg) {
    engine::Debug::Log(msg);
}
