// A library opened at run time: a function it has is found, and a missing library or function is
// named in the error.
#include "engine/io/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace engine::test::engine_io_SharedLibraryTest {
namespace {

TEST(SharedLibraryTest, FindsWhatTheLibraryHasAndNamesWhatIsMissing) {
    struct Case {
        const char* file;
        const char* function;
        bool opens;
        bool found;
        std::string error;
    };
    const Case cases[] = {
        {"libc.so.6", "strlen", true, true, ""},
        {"libc.so.6", "no_function_has_this_name", true, false, "libc.so.6 lacks no_function_has_this_name"},
        {"libno-such-library.so.1", "strlen", false, false, "libno-such-library.so.1 cannot be opened: "},
    };
    for (const Case& c : cases) {
        SharedLibrary library(c.file);
        std::size_t (*function)(const char*) = nullptr;
        EXPECT_EQ(library.IsOpen(), c.opens) << c.file;
        EXPECT_EQ(library.Resolve(c.function, function), c.found) << c.file << " " << c.function;
        EXPECT_EQ(function != nullptr, c.found) << c.file << " " << c.function;
        // The whole error, or how it starts where the loader's own words follow.
        EXPECT_EQ(library.Error().substr(0, c.opens ? std::string::npos : c.error.size()), c.error);
        if (c.found) {
            EXPECT_EQ(function("four"), 4u);
        }
    }
}

} // namespace
} // namespace engine::test::engine_io_SharedLibraryTest
