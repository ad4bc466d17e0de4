/*
 * Writes a log line whenever a tracking inspector is created.
 */
#include "Runtime/DB/Core/Inspector.h"

#include "engine/core/Debug.h"

namespace KesDB::Core {

Inspector::Inspector() {
    engine::Debug::Log("KesDB Inspector Ready");
}

} // namespace KesDB::Core
