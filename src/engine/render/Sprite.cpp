#include "engine/render/Sprite.h"

#include "engine/core/Debug.h"
#include "engine/io/Resources.h"

#include <algorithm>

namespace engine {

namespace {

constexpr std::uint8_t PngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, size_t at) {
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
           std::uint32_t(bytes[at + 3]);
}

} // namespace

std::shared_ptr<Sprite> Sprite::Create(std::string name, Vector2 size, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->size = size;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromPng(std::span<const std::uint8_t> bytes, std::string name,
                                        std::string_view source) {
    // Signature, then the IHDR chunk: length, type, width, height.
    constexpr size_t HeaderEnd = 8 + 4 + 4 + 4 + 4;
    const bool signature =
        bytes.size() >= HeaderEnd && std::equal(std::begin(PngSignature), std::end(PngSignature), bytes.begin());
    const bool header = signature && std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR");
    const std::uint32_t width = header ? BigEndian(bytes, 16) : 0, height = header ? BigEndian(bytes, 20) : 0;
    if (!header || width == 0 || height == 0 || width > (1u << 24) || height > (1u << 24)) {
        Debug::LogError("Sprite '" + std::string(source) + "': not a PNG image with a valid size");
        return nullptr;
    }
    auto sprite = Create(std::move(name), Vector2(static_cast<float>(width), static_cast<float>(height)));
    sprite->path = std::string(source);
    return sprite;
}

bool detail::RegisterSpriteLoader() {
    Resources::RegisterLoader<Sprite>({"png"}, [](const ResourceFile& file) -> std::shared_ptr<Sprite> {
        const std::optional<std::string> bytes = file.ReadAll();
        if (!bytes) return nullptr;
        // The file itself, which the drawing backend reads the pixels from.
        return Sprite::FromPng({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, file.name,
                               file.file.string());
    });
    return true;
}

} // namespace engine
