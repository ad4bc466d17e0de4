#pragma once

#include <any>
#include <initializer_list>
#include <string>
#include <vector>

namespace KesUtil::UnitTest {

// Marks a sample method with its test values. This is a device build: the marker keeps nothing,
// its values read as empty, IsPass reads true and every write is ignored.
class UnitTestAttribute {
public:
    UnitTestAttribute(std::initializer_list<std::any>) {}

    std::string Instance() const { return {}; }
    void SetInstance(const std::string&) {}
    std::any Result() const { return {}; }
    void SetResult(const std::any&) {}
    std::string Param() const { return {}; }
    void SetParam(const std::string&) {}
    std::vector<std::any> Params() const { return {}; }
    void SetParams(const std::vector<std::any>&) {}
    bool IsPass() const { return true; }
    void SetIsPass(bool) {}
};

} // namespace KesUtil::UnitTest
