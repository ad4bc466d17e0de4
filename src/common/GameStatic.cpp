/*
 * Returns the platform's code even when it is negative, so callers must handle that case
 * themselves.
 */
#include "common/GameStatic.h"

#include "engine/core/Debug.h"
#include "engine/io/Application.h"

int GameStatic::GetPlatformVersionCode() {
    const int code = engine::Application::platformVersionCode();
    if (code < 0) engine::Debug::LogWarning("GetAndroidVersionCode Error: the platform gives no version code");
    return code;
}
