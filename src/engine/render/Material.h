#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A shader by name with float properties. Shared between renderers through std::shared_ptr; a
// copy (`Material(other)`) is an instance of its own.
class Material {
public:
    explicit Material(std::string shaderName) : name(shaderName), shader(std::move(shaderName)) {}

    std::string name;
    std::string shader;

    void SetFloat(std::string_view property, float value) { floats.insert_or_assign(std::string(property), value); }
    // 0 when the property was never set.
    float GetFloat(std::string_view property) const;
    bool HasProperty(std::string_view property) const { return floats.find(property) != floats.end(); }

private:
    std::map<std::string, float, std::less<>> floats;
};

} // namespace engine
