/*
 * Saves pending preference changes at engine shutdown, then closes the store, in that order
 * because closing discards them; store access attaches this module to the current engine.
 */
#include "engine/io/PrefsModule.h"

#include "engine/core/Engine.h"
#include "engine/io/Prefs.h"
#include "engine/tasks/MainThread.h"

namespace engine {

void PrefsModule::OnShutdown() {
    if (Prefs::HasUnsavedChanges()) Prefs::Save();
    Prefs::Close();
}

void PrefsModule::EnsureForCurrentEngine() {
    if (!MainThread::IsMainThread()) return;
    Engine* engine = Engine::CurrentOrNull();
    if (engine && !engine->FindModule<PrefsModule>() && !engine->hasQuit()) engine->Module<PrefsModule>();
}

} // namespace engine
