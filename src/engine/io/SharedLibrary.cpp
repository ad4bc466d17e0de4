/*
 * Wraps dlopen and dlsym and turns their failures into a text.
 */
#include "engine/io/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* fileName) : fileName(fileName) {
    handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = std::string(fileName) + " cannot be opened: " + (why ? why : "unknown error");
    }
}

void* SharedLibrary::Find(const char* name) {
    void* found = handle ? dlsym(handle, name) : nullptr;
    // The first failure stays: after a failed open, each lookup returns null and leaves the open's
    // error in place.
    if (!found && error.empty()) error = std::string(fileName) + " lacks " + name;
    return found;
}

} // namespace engine
