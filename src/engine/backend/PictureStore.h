#pragma once

#include "engine/backend/FileStamp.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Surface;

namespace engine {

// Decoded sprite pictures shared by the renderers of one process that each live for one picture
// (screenshots), so a file a renderer decoded is not decoded again by the next one. A picture is
// found by its file's path and checked against the file's size and modification time, so a file
// replaced on disk (as a patch does) is read again. The pixels held are bounded in bytes, the least
// recently used picture dropped first; one still in use by a renderer lives on until it is let go.
// The window's renderer does not use the store: it keeps its textures for its whole life, and a
// second copy of every picture beside them would only take memory.
class PictureStore {
public:
    // An ARGB8888 picture, in colour or in grey levels, and whether every pixel of it is opaque.
    class Picture {
    public:
        explicit Picture(SDL_Surface* surface); // takes the surface
        ~Picture();
        Picture(const Picture&) = delete;
        Picture& operator=(const Picture&) = delete;

        // Decoded from a PNG file, or from its bytes in memory; none when unreadable (IMG_GetError
        // says why).
        static std::shared_ptr<const Picture> FromFile(const std::string& file);
        static std::shared_ptr<const Picture> FromBytes(std::string_view bytes);
        // The same picture in grey levels (luma weights of Color::grayscale; alpha kept).
        std::shared_ptr<const Picture> Grey() const;

        SDL_Surface* surface() const { return pixels; }
        bool solid() const { return opaque; }
        std::size_t bytes() const;

    private:
        SDL_Surface* pixels;
        bool opaque;
    };

    explicit PictureStore(std::size_t capacity) : capacity(capacity) {}
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // The store the screenshots' renderers share.
    static PictureStore& Shared();

    // The picture of the file (a resolved path), decoded when the store does not hold it as the file
    // now stands; none when it cannot be read (not kept, so a file that appears later is found).
    std::shared_ptr<const Picture> Get(const std::filesystem::path& file, bool grey);

    // The pixel bytes held now (never above the capacity), and how many pictures were decoded.
    std::size_t bytes() const;
    std::size_t decoded() const;

private:
    struct Entry {
        std::string key;
        FileStamp stamp; // the file as it was when decoded
        std::shared_ptr<const Picture> picture;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };

    // The entry under the key when it was made from the file as stamped, moved to the front.
    std::shared_ptr<const Picture> Find(const std::string& key, const FileStamp& stamp);
    void Keep(std::string key, const FileStamp& stamp, std::shared_ptr<const Picture> picture);
    void Drop(std::list<Entry>::iterator entry);

    const std::size_t capacity;
    mutable std::mutex mutex;
    std::list<Entry> recent; // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator, KeyHash, std::equal_to<>> byKey;
    std::size_t held = 0;
    std::size_t decodes = 0;
};

} // namespace engine
