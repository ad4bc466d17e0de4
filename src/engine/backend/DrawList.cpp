/*
 * Records drawing as a list of commands over shared vertex and index arrays, to be replayed on an
 * SDL renderer. SetTarget comes first, as it sets the area that shapes are culled against; then
 * come clips and shapes, then Finish, then Replay. With merging on, neighbouring shapes of one
 * texture share a call, and Finish drops what later opaque areas hide and joins the rest. Vertices
 * and indices are stored per call, so every step that moves them must keep the commands' offsets
 * in agreement.
 */
#include "engine/backend/DrawList.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// SDL's plain records compared by their bytes (they hold no padding).
template <class T> bool SameBytes(const T& a, const T& b) {
    // Compares bits, not values: 0 and -0 differ, while a NaN equals the same NaN.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The part of `box` inside the clipped area.
SDL_FRect Cut(const SDL_FRect& box, const SDL_Rect& area) {
    // A box from 10 to 110 in an area from 0 to 100 keeps a width of 90. Without overlap the size
    // is 0, which callers read as covering nothing.
    const float x0 = std::max(box.x, static_cast<float>(area.x)), y0 = std::max(box.y, static_cast<float>(area.y));
    const float x1 = std::min(box.x + box.w, static_cast<float>(area.x + area.w));
    const float y1 = std::min(box.y + box.h, static_cast<float>(area.y + area.h));
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Whether `box`, `margin` pixels wider on each side, lies inside `cover` (false with a NaN).
bool Inside(const SDL_FRect& box, float margin, const SDL_FRect& cover) {
    // With a margin of 1, a box from 10 to 30 needs a cover that reaches from 9 to 31.
    return box.x - margin >= cover.x && box.y - margin >= cover.y && box.x + box.w + margin <= cover.x + cover.w &&
           box.y + box.h + margin <= cover.y + cover.h;
}

SDL_FRect Union(const SDL_FRect& a, const SDL_FRect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// How the texture's pixels (or, without one, plain colours) meet what lies below.
void SetBlend(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode mode) {
    if (texture)
        SDL_SetTextureBlendMode(texture, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer, mode);
}

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

} // namespace

// The box, cover and shape count are left out: they serve culling, merging and counting, and
// Replay does not read them.
bool DrawList::Command::operator==(const Command& other) const {
    return kind == other.kind && texture == other.texture && SameBytes(rect, other.rect) && hasRect == other.hasRect &&
           SameBytes(area, other.area) && SameBytes(color, other.color) && flip == other.flip &&
           firstVertex == other.firstVertex && vertexCount == other.vertexCount && firstIndex == other.firstIndex &&
           indexCount == other.indexCount && indexed == other.indexed && opaque == other.opaque;
}

bool DrawList::operator==(const DrawList& other) const {
    // The sizes are compared first, so that the byte comparison stays inside both arrays.
    return commands == other.commands && indices == other.indices && vertices.size() == other.vertices.size() &&
           (vertices.empty() ||
            std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(SDL_Vertex)) == 0);
}

void DrawList::Clear() {
    split = false;
    commands.clear();
    vertices.clear();
    indices.clear();
    tally = {};
    // With an empty area Shows is false, so geometry and copies are culled until SetTarget is
    // called.
    area = targetSize = {0, 0, 0, 0};
}

void DrawList::SetTarget(SDL_Texture* target, int width, int height) {
    targetSize = {0, 0, width, height};
    // A new target starts without a clip, as it does in Replay.
    area = targetSize;
    Push({.kind = Kind::Target, .texture = target, .rect = targetSize});
}

void DrawList::SetClip(const std::optional<SDL_Rect>& clip) {
    // The same clip again changes nothing, and keeps the shapes around it in one call.
    for (auto it = commands.rbegin(); it != commands.rend(); ++it) {
        // Clips set before the last target change no longer apply, so the search ends there.
        if (it->kind == Kind::Target) break;
        if (it->kind != Kind::Clip) continue;
        if (it->hasRect == clip.has_value() && (!clip || SameBytes(it->rect, *clip))) return;
        // Only the latest clip is in force; an equal one further back has been replaced.
        break;
    }
    // The area is held to the target: a clip from 700 to 900 on a target 800 wide leaves 700 to
    // 800. The command keeps the clip as given.
    area = clip ? Intersection(targetSize, *clip) : targetSize;
    Push({.kind = Kind::Clip, .rect = clip.value_or(SDL_Rect{}), .hasRect = clip.has_value()});
}

void DrawList::ClearTarget(SDL_Color color) {
    // SDL clears the whole target whatever the clip, and replaces what is there even with a
    // transparent colour. The cover is therefore the full target at any alpha.
    const SDL_FRect whole{0, 0, static_cast<float>(targetSize.w), static_cast<float>(targetSize.h)};
    Push({.kind = Kind::Clear, .color = color, .box = whole, .cover = whole, .shapes = 1});
}

void DrawList::Fill(const SDL_FRect& to, SDL_Color color) {
    // Only the part inside the clip is really painted, so only that part can hide what lies below.
    const SDL_FRect cover = color.a == 255 ? Cut(to, area) : SDL_FRect{};
    Push({.kind = Kind::Fill,
          .area = to,
          .color = color,
          .opaque = merge && color.a == 255,
          .box = to,
          .cover = cover,
          .shapes = 1});
}

// Keeps a pixel's margin around the area: with an area starting at 0, a box ending at -0.5 is kept
// and one ending at -1 is dropped.
bool DrawList::Shows(float x0, float y0, float x1, float y1) const {
    // Not written as the negation: a box with a NaN corner is kept.
    const bool outside = x1 <= static_cast<float>(area.x - 1) || y1 <= static_cast<float>(area.y - 1) ||
                         x0 >= static_cast<float>(area.x + area.w + 1) || y0 >= static_cast<float>(area.y + area.h + 1);
    return !outside && area.w > 0 && area.h > 0;
}

// Adds one shape, either to the last call or as a new one. `picks` are indices into `shape`; when
// empty, the vertices are taken in their order.
void DrawList::Geometry(SDL_Texture* texture, std::span<const SDL_Vertex> shape, std::span<const int> picks,
                        bool opaqueTexture, bool fillsBox) {
    if (shape.empty()) return;
    // Counted before culling, so skipped shapes are part of this total.
    ++tally.shapes;
    float x0 = shape[0].position.x, x1 = x0, y0 = shape[0].position.y, y1 = y0;
    // One vertex with an alpha below 255 is enough to make the whole shape blend.
    bool solid = merge && (!texture || opaqueTexture);
    for (const SDL_Vertex& v : shape) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        solid = solid && v.color.a == 255;
    }
    if (!Shows(x0, y0, x1, y1)) {
        ++tally.skipped;
        return;
    }
    const SDL_FRect box{x0, y0, x1 - x0, y1 - y0};
    // An opaque shape that does not fill its box, such as a disc, is drawn without blending but
    // hides nothing, since its corners show what lies below.
    const SDL_FRect cover = solid && fillsBox ? Cut(box, area) : SDL_FRect{};
    Command* last = commands.empty() ? nullptr : &commands.back();
    // Only the very last command can be joined, so a clip, fill or copy in between starts a new
    // call and the drawing order stays as asked.
    bool join = merge && last && last->kind == Kind::Geometry && last->texture == texture;
    // An opaque shape starts a call of its own, so that it can hide the run before it; Finish joins
    // them again.
    if (join && cover.w > 0 && cover.h > 0) join = false, split = true;
    if (!join) {
        // With merging on every call is indexed, even for a shape without picks, so that shapes of
        // both sorts can join it later.
        Push({.kind = Kind::Geometry,
              .texture = texture,
              .firstVertex = static_cast<int>(vertices.size()),
              .firstIndex = static_cast<int>(indices.size()),
              .indexed = !picks.empty() || merge,
              .opaque = solid,
              .box = box,
              .cover = cover});
        // Taken again, as the push may have moved the commands in memory.
        last = &commands.back();
    } else {
        last->box = Union(last->box, box);
        // One blended shape makes the whole call blend. Opaque shapes in it look the same, since
        // an alpha of 255 replaces what is below.
        last->opaque = last->opaque && solid;
    }
    ++last->shapes;
    // Indices count from the call's first vertex, because Replay passes the vertices from there
    // on. In a call that holds 4 vertices, picks 0, 1, 2 become 4, 5, 6. This must be worked out
    // before the new vertices go in.
    const int base = static_cast<int>(vertices.size()) - last->firstVertex;
    vertices.insert(vertices.end(), shape.begin(), shape.end());
    last->vertexCount += static_cast<int>(shape.size());
    if (!last->indexed) return;
    if (picks.empty()) {
        for (int i = 0; i < static_cast<int>(shape.size()); ++i)
            indices.push_back(base + i);
        last->indexCount += static_cast<int>(shape.size());
    } else {
        for (const int pick : picks)
            indices.push_back(base + pick);
        last->indexCount += static_cast<int>(picks.size());
    }
}

void DrawList::Copy(SDL_Texture* texture, const SDL_FRect& to, SDL_RendererFlip flip, SDL_Color color, bool opaque) {
    ++tally.shapes;
    if (!Shows(to.x, to.y, to.x + to.w, to.y + to.h)) {
        ++tally.skipped;
        return;
    }
    // Both the texture and its tint have to be opaque before blending can be left out.
    const bool solid = merge && opaque && color.a == 255;
    Push({.kind = Kind::Copy,
          .texture = texture,
          .area = to,
          .color = color,
          .flip = flip,
          .opaque = solid,
          .box = to,
          .cover = solid ? Cut(to, area) : SDL_FRect{},
          .shapes = 1});
}

void DrawList::Finish() {
    if (!merge) return;
    std::vector<bool>& hidden = scratchHidden;
    // MarkHidden has to run first in any case, as it fills the flags that Compact reads. Without
    // hidden commands, `split` alone still asks for a pass, to join calls that Geometry kept
    // apart.
    if (MarkHidden(hidden) || split) Compact(hidden);
    split = false;
}

// Flags each command whose box lies inside one single cover drawn after it; several covers that
// hide it only together do not count. Returns whether any was flagged.
bool DrawList::MarkHidden(std::vector<bool>& hidden) const {
    // The largest opaque areas drawn later onto the same target, going back from the end.
    constexpr size_t MostCovers = 8;
    std::vector<SDL_FRect> covers;
    hidden.assign(commands.size(), false);
    bool any = false;
    for (size_t i = commands.size(); i-- > 0;) {
        const Command& c = commands[i];
        if (c.kind == Kind::Target) {
            // What is drawn on one target hides nothing on another.
            covers.clear();
            continue;
        }
        if (c.kind == Kind::Clip) continue;
        // A clear stays: drivers clear a whole target at almost no cost. The box keeps a pixel's
        // margin, as culling does.
        const auto under = [&](const SDL_FRect& cover) { return Inside(c.box, 1.0f, cover); };
        if (c.kind != Kind::Clear && std::any_of(covers.begin(), covers.end(), under)) {
            hidden[i] = any = true;
            // A hidden command adds no cover of its own: its cover lies inside the one that hides
            // it.
            continue;
        }
        if (c.cover.w <= 0 || c.cover.h <= 0) continue;
        covers.push_back(c.cover);
        // Sorted from the largest down, so the ninth cover to go is the smallest. Dropping it can
        // only leave a hidden command in the list, never remove a visible one.
        std::sort(covers.begin(), covers.end(),
                  [](const SDL_FRect& a, const SDL_FRect& b) { return a.w * a.h > b.w * b.h; });
        if (covers.size() > MostCovers) covers.pop_back();
    }
    return any;
}

// Builds the list again without the hidden commands. Clips are held back until a call needs them,
// and geometry that has become adjacent is joined, with offsets worked out for the new arrays.
void DrawList::Compact(const std::vector<bool>& hidden) {
    std::vector<Command> kept;
    std::vector<SDL_Vertex> keptVertices;
    std::vector<int> keptIndices;
    kept.reserve(commands.size());
    // A clip without a rectangle, the state that Replay starts each target with.
    const Command none{.kind = Kind::Clip};
    Command wanted = none, set = none; // the clip asked for and the one the kept calls have set
    const auto sameClip = [](const Command& a, const Command& b) {
        return a.hasRect == b.hasRect && (!a.hasRect || SameBytes(a.rect, b.rect));
    };
    // Counted afresh, since hidden and joined calls are no longer made.
    tally.calls = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        const Command& c = commands[i];
        if (hidden[i]) {
            // Counts shapes, not calls: a hidden call of three shapes adds 3.
            tally.hidden += c.shapes;
            continue;
        }
        if (c.kind == Kind::Target) {
            kept.push_back(c);
            // The target change drops the clip in Replay, so a clip wanted after it must be set
            // again even when it equals the one before.
            wanted = set = none;
            continue;
        }
        if (c.kind == Kind::Clip) {
            // Only noted here. A clip with nothing drawn under it disappears, and going from A to
            // B and back to A without drawing sets nothing.
            wanted = c;
            continue;
        }
        if (!sameClip(wanted, set)) {
            // This also stops a join across a change of clip, because the last kept command is
            // then no longer geometry.
            kept.push_back(wanted);
            set = wanted;
        }
        Command* last = kept.empty() ? nullptr : &kept.back();
        if (c.kind == Kind::Geometry && last && last->kind == Kind::Geometry && last->texture == c.texture &&
            last->indexed && c.indexed) {
            // The last kept call ends where the new arrays end, so its vertices stay in one run.
            // If it holds 4 vertices, index 2 of the joined call becomes 6.
            const int base = last->vertexCount;
            keptVertices.insert(keptVertices.end(), vertices.begin() + c.firstVertex,
                                vertices.begin() + c.firstVertex + c.vertexCount);
            for (int k = 0; k < c.indexCount; ++k)
                keptIndices.push_back(base + indices[c.firstIndex + k]);
            last->vertexCount += c.vertexCount;
            last->indexCount += c.indexCount;
            last->box = Union(last->box, c.box);
            last->opaque = last->opaque && c.opaque;
            last->shapes += c.shapes;
            continue;
        }
        Command moved = c;
        if (c.kind == Kind::Geometry) {
            // Only the starting offsets change. The indices count from the call's own first
            // vertex, so they are copied as they are.
            moved.firstVertex = static_cast<int>(keptVertices.size());
            moved.firstIndex = static_cast<int>(keptIndices.size());
            keptVertices.insert(keptVertices.end(), vertices.begin() + c.firstVertex,
                                vertices.begin() + c.firstVertex + c.vertexCount);
            keptIndices.insert(keptIndices.end(), indices.begin() + c.firstIndex,
                               indices.begin() + c.firstIndex + c.indexCount);
        }
        kept.push_back(moved);
        ++tally.calls;
    }
    // All three are exchanged together, as the kept offsets fit only the new arrays.
    commands.swap(kept);
    vertices.swap(keptVertices);
    indices.swap(keptIndices);
}

void DrawList::Push(Command command) {
    // Targets and clips set state and draw nothing, so they are not counted as calls.
    const bool call = command.kind != Kind::Target && command.kind != Kind::Clip;
    if (call) ++tally.calls;
    commands.push_back(command);
}

// Sends the commands in order and leaves the list unchanged, so it can be replayed again. Calls
// that turn blending off turn it on again, because later blended geometry and copies rely on
// finding it on.
void DrawList::Replay(SDL_Renderer* renderer) const {
    for (const Command& c : commands) {
        switch (c.kind) {
        case Kind::Target:
            SDL_SetRenderTarget(renderer, c.texture);
            // Matches SetTarget, which took the whole target as the area for culling.
            SDL_RenderSetClipRect(renderer, nullptr);
            break;
        case Kind::Clip:
            if (!c.hasRect) {
                SDL_RenderSetClipRect(renderer, nullptr);
            } else if (c.rect.w > 0 && c.rect.h > 0) {
                SDL_RenderSetClipRect(renderer, &c.rect);
            } else {
                // SDL takes an empty clip rectangle as none: one pixel off the picture cuts all.
                const SDL_Rect away{-2, -2, 1, 1};
                SDL_RenderSetClipRect(renderer, &away);
            }
            break;
        case Kind::Clear:
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderClear(renderer);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            break;
        case Kind::Fill:
            // At full alpha both modes give the same pixels; without blending, the old ones need
            // not be read.
            SDL_SetRenderDrawBlendMode(renderer, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(renderer, &c.area);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            break;
        case Kind::Geometry:
            if (c.opaque) SetBlend(renderer, c.texture, SDL_BLENDMODE_NONE);
            // Without indices SDL takes the vertices in order, three to a triangle.
            SDL_RenderGeometry(renderer, c.texture, vertices.data() + c.firstVertex, c.vertexCount,
                               c.indexed ? indices.data() + c.firstIndex : nullptr, c.indexed ? c.indexCount : 0);
            if (c.opaque) SetBlend(renderer, c.texture, SDL_BLENDMODE_BLEND);
            break;
        case Kind::Copy:
            // Colour and alpha modulation stay with the texture, so both are put back to 255 after
            // the copy; otherwise the next copy made from it elsewhere could come out tinted.
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            if (c.opaque) SetBlend(renderer, c.texture, SDL_BLENDMODE_NONE);
            SDL_RenderCopyExF(renderer, c.texture, nullptr, &c.area, 0.0, nullptr,
                              static_cast<SDL_RendererFlip>(c.flip));
            if (c.opaque) SetBlend(renderer, c.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
            break;
        }
    }
}

} // namespace engine
