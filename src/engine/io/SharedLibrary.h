#pragma once

#include <string>

namespace engine {

// A shared library opened at run time, by the name the dynamic loader finds it under, and kept
// open for the rest of the run: how a program brings in a library only when (or where) it needs
// it instead of linking it. Functions are looked up by name into typed pointers.
class SharedLibrary {
public:
    explicit SharedLibrary(const char* fileName);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool IsOpen() const { return handle != nullptr; }
    // Why the library could not be opened, or the first function it lacks; empty while all is well.
    const std::string& Error() const { return error; }

    // Points `function` at the library's function `name`; false when there is none.
    template <class Function> bool Resolve(const char* name, Function& function) {
        function = reinterpret_cast<Function>(Find(name));
        return function != nullptr;
    }

private:
    void* Find(const char* name);

    const char* fileName;
    void* handle = nullptr;
    std::string error;
};

} // namespace engine
