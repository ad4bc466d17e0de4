#pragma once

#include "engine/core/Vector2.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

// A picture's drawing facts: its name, its size in pixels and how many pixels make one world unit.
// Sprites are shared assets (std::shared_ptr); the pixels stay in their file until drawn.
class Sprite {
public:
    std::string name;
    Vector2 size; // pixels
    float pixelsPerUnit = 100;
    Vector2 pivot{0.5f, 0.5f}; // normalised
    std::string path;          // the file the pixels come from, empty when made in code
    // The PNG file itself when it lives in memory, as an asset of a bundle does (`path` then only
    // names it); null when the file at `path` is read.
    std::shared_ptr<const std::string> data;

    static std::shared_ptr<Sprite> Create(std::string name, Vector2 size, float pixelsPerUnit = 100);
    // The size from a PNG file's header; none (with an error naming `source`) when it is no PNG.
    static std::shared_ptr<Sprite> FromPng(std::span<const std::uint8_t> bytes, std::string name,
                                           std::string_view source);

    // The size in world units.
    Vector2 worldSize() const { return size / pixelsPerUnit; }
};

namespace detail {
// Registers the PNG loader with Resources; run by every program that includes this header.
bool RegisterSpriteLoader();
inline const bool spriteLoaderRegistered = RegisterSpriteLoader();
} // namespace detail

} // namespace engine
