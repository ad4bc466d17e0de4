#include "engine/render/Sprite.h"

#include "engine/core/Debug.h"
#include "engine/io/Resources.h"
#include "engine/render/PngHead.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string_view>

namespace engine {

namespace {

// The bytes of a PNG file's head: enough for the header and the text chunks before the image data; a
// chunk that runs past them is not searched.
constexpr size_t PngHeadBytes = 1024;

constexpr std::uint8_t PngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, size_t at) {
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
           std::uint32_t(bytes[at + 3]);
}

// The density a picture states for itself: a "PixelsPerUnit" text chunk among the chunks before the
// image data, as a picture drawn at a finer resolution than its layout size carries it; 0 when there
// is none or it is no positive number.
float StatedPixelsPerUnit(std::span<const std::uint8_t> bytes) {
    constexpr std::string_view Keyword{"PixelsPerUnit\0", 14};
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t length = BigEndian(bytes, at);
        if (length > bytes.size() - at - 12) return 0;
        const auto* type = reinterpret_cast<const char*>(bytes.data() + at + 4);
        const std::string_view kind(type, 4);
        if (kind == "IDAT" || kind == "IEND") return 0;
        const std::string_view text(type + 4, length);
        if (kind == "tEXt" && text.starts_with(Keyword)) {
            const std::string_view value = text.substr(Keyword.size());
            float density = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), density);
            return error == std::errc{} && end == value.data() + value.size() && density > 0 ? density : 0;
        }
        at += 12 + length;
    }
    return 0;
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
    if (const float density = StatedPixelsPerUnit(bytes); density > 0) sprite->pixelsPerUnit = density;
    return sprite;
}

std::optional<std::string> ReadPngHead(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(PngHeadBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    if (in.bad() || in.gcount() <= 0) {
        Debug::LogError("Sprite '" + file.string() + "': the file cannot be read");
        return std::nullopt;
    }
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
}

bool detail::RegisterSpriteLoader() {
    Resources::RegisterLoader<Sprite>({"png"}, [](const ResourceFile& file) -> std::shared_ptr<Sprite> {
        const std::optional<std::string> head = ReadPngHead(file.file);
        if (!head) return nullptr;
        return Sprite::FromPng({reinterpret_cast<const std::uint8_t*>(head->data()), head->size()}, file.name,
                               file.file.string());
    });
    return true;
}

} // namespace engine
