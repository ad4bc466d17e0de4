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

// A library's table of functions, opened and filled as it is made and kept for the rest of the run;
// made as a function's static, the first caller from any thread opens it and a caller arriving
// meanwhile waits. `fill(library, table)` points the table's functions and sets the library up,
// and returns why the table cannot be used, or an empty text.
template <class Functions> class OpenedLibrary {
public:
    template <class Fill> OpenedLibrary(const char* fileName, Fill&& fill) : library(fileName) {
        error = fill(library, table);
    }

    // The table; null when it cannot be used (Error says why).
    const Functions* functions() const { return error.empty() ? &table : nullptr; }
    const std::string& Error() const { return error; }

private:
    SharedLibrary library;
    Functions table;
    std::string error;
};

} // namespace engine
