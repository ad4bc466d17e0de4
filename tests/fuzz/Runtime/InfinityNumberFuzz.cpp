#include "Runtime/DB/Exceptions.h"
#include "Runtime/InfinityNumber/InfinityNumber.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

using KesUtil::InfinityNumber::InfinityNumber;

// Any text either parses or raises a parse error; a number that parses normalises, and its text
// form parses back to the same number at every unit, past the suffix table too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const InfinityNumber number(text);
        if (number.Unit() < 0) __builtin_trap();
        const InfinityNumber again(number.ToString());
        if (again.Quantity() != number.Quantity() || again.Unit() != number.Unit()) __builtin_trap();
    } catch (const KesDB::FormatException&) {
    } catch (const std::out_of_range&) {
    } catch (const std::overflow_error&) {
    }
    return 0;
}
