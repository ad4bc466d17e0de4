/*
 * Splits text at underscores, keeping empty pieces: "a__b" gives "a", "" and "b"; str and strCount
 * stay as they were.
 */
#include "common/StringValue.h"

void StringValue::SetMyData(const std::string& text) {
    if (text.empty()) return;
    spString.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('_', start);
        spString.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
}
