/*
 * Decodes pictures to ARGB8888 and caches them by file, colour and grey versions under separate
 * keys. Get stamps the file, then under the mutex asks Find for a current entry, decodes or greys
 * on a miss, and hands the result to Keep. The list holds the entries in order of use, the map
 * points into it, and `held` must equal the sum of the listed pictures' bytes. Find, Keep and Drop
 * do not lock, so their caller must hold the mutex.
 */
#include "engine/backend/PictureStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include <utility>

namespace engine {

namespace {

// Every picture the screens of a whole test program show (about 40 MB) fits, with room to spare.
constexpr std::size_t SharedCapacity = std::size_t{128} << 20;

// The picture in ARGB8888, freeing what was read; none when nothing was.
SDL_Surface* Converted(SDL_Surface* loaded) {
    if (!loaded) return nullptr;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return surface;
}

// Whether every pixel of an ARGB8888 surface has full alpha.
bool Solid(const SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    // An empty surface has no pixel to fail the test, yet does not count as solid.
    return surface.w > 0 && surface.h > 0;
}

std::shared_ptr<const PictureStore::Picture> Made(SDL_Surface* surface) {
    return surface ? std::make_shared<const PictureStore::Picture>(surface) : nullptr;
}

} // namespace

PictureStore::Picture::Picture(SDL_Surface* surface) : pixels(surface), opaque(Solid(*surface)) {}

PictureStore::Picture::~Picture() {
    SDL_FreeSurface(pixels);
}

std::shared_ptr<const PictureStore::Picture> PictureStore::Picture::FromFile(const std::string& file) {
    return Made(Converted(IMG_Load(file.c_str())));
}

std::shared_ptr<const PictureStore::Picture> PictureStore::Picture::FromBytes(std::string_view bytes) {
    return Made(Converted(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1)));
}

std::shared_ptr<const PictureStore::Picture> PictureStore::Picture::Grey() const {
    // Works on a copy, because the original is shared and must keep its colours.
    SDL_Surface* grey = SDL_DuplicateSurface(pixels);
    if (!grey) return nullptr;
    for (int y = 0; y < grey->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(grey->pixels) + y * grey->pitch);
        for (int x = 0; x < grey->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], grey->format, &r, &g, &b, &a);
            // Adding 0.5 rounds to the nearest level: pure red gives 76.245 + 0.5, cut to 76.
            const auto level = static_cast<Uint8>(0.299f * r + 0.587f * g + 0.114f * b + 0.5f);
            row[x] = SDL_MapRGBA(grey->format, level, level, level, a);
        }
    }
    return Made(grey);
}

std::size_t PictureStore::Picture::bytes() const {
    return static_cast<std::size_t>(pixels->pitch) * static_cast<std::size_t>(pixels->h);
}

PictureStore& PictureStore::Shared() {
    static PictureStore store(SharedCapacity);
    return store;
}

std::shared_ptr<const PictureStore::Picture> PictureStore::Get(const std::filesystem::path& path, bool grey) {
    const std::optional<FileStamp> stamp = FileStamp::Of(path);
    if (!stamp) return grey ? nullptr : Picture::FromFile(path.string()); // the reader says what is wrong
    const std::string file = stamp->file.string();

    // Held through decoding as well, so two threads asking for one file decode it once, while
    // requests for other files wait.
    const std::lock_guard lock(mutex);
    const std::string colourKey = "colour " + file, greyKey = "grey " + file;
    if (grey)
        if (auto kept = Find(greyKey, *stamp)) return kept;
    // A grey miss goes through the colour picture, which stays in the store, so asking for both
    // versions takes one decode if the colour one is still held.
    std::shared_ptr<const Picture> colour = Find(colourKey, *stamp);
    if (!colour) {
        colour = Picture::FromFile(file);
        if (!colour) return nullptr;
        ++decodes;
        Keep(colourKey, *stamp, colour);
    }
    if (!grey) return colour;
    std::shared_ptr<const Picture> made = colour->Grey();
    if (made) Keep(greyKey, *stamp, made);
    return made;
}

std::shared_ptr<const PictureStore::Picture> PictureStore::Find(const std::string& key, const FileStamp& stamp) {
    const auto hit = byKey.find(key);
    if (hit == byKey.end()) return nullptr;
    if (hit->second->stamp != stamp) {
        Drop(hit->second);
        return nullptr;
    }
    // Splicing moves the node without invalidating iterators, so the one in byKey stays good.
    recent.splice(recent.begin(), recent, hit->second);
    return recent.front().picture;
}

void PictureStore::Keep(std::string key, const FileStamp& stamp, std::shared_ptr<const Picture> picture) {
    const std::size_t size = picture->bytes();
    if (size > capacity) return; // handed out, never held
    if (const auto old = byKey.find(key); old != byKey.end()) Drop(old->second);
    // Ends before the list runs out: size is at most the capacity, so the condition fails once
    // held is 0. With capacity 100, held 90 and size 30, entries go until held is at most 70.
    while (held + size > capacity)
        Drop(std::prev(recent.end()));
    recent.push_front({std::move(key), stamp, std::move(picture)});
    byKey.emplace(recent.front().key, recent.begin());
    held += size;
}

void PictureStore::Drop(std::list<Entry>::iterator entry) {
    // The size and key are read from the entry, so erasing it from the list comes last.
    held -= entry->picture->bytes();
    byKey.erase(entry->key);
    recent.erase(entry);
}

std::size_t PictureStore::bytes() const {
    const std::lock_guard lock(mutex);
    return held;
}

std::size_t PictureStore::decoded() const {
    const std::lock_guard lock(mutex);
    return decodes;
}

} // namespace engine
