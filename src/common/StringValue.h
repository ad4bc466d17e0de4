#pragma once

#include <string>
#include <vector>

// A text and its pieces between underscores.
class StringValue {
public:
    virtual ~StringValue() = default;

    // Splits a non-empty text on "_" into spString; an empty text changes nothing.
    virtual void SetMyData(const std::string& text);
    virtual std::string GetMyData() const { return str; }

    std::string str;
    std::vector<std::string> spString;
    int strCount = 0;
};
