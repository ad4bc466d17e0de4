#include "engine/render/Material.h"

namespace engine {

// Searches by string_view directly, which the map's transparent `std::less<>` allows.
float Material::GetFloat(std::string_view property) const {
    auto found = floats.find(property);
    return found == floats.end() ? 0.0f : found->second;
}

} // namespace engine
