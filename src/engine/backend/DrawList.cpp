#include "engine/backend/DrawList.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// SDL's plain records compared by their bytes (they hold no padding).
template <class T> bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

} // namespace

bool DrawList::Command::operator==(const Command& other) const {
    return kind == other.kind && texture == other.texture && SameBytes(rect, other.rect) && hasRect == other.hasRect &&
           SameBytes(area, other.area) && SameBytes(color, other.color) && flip == other.flip &&
           firstVertex == other.firstVertex && vertexCount == other.vertexCount && firstIndex == other.firstIndex &&
           indexCount == other.indexCount && indexed == other.indexed;
}

bool DrawList::operator==(const DrawList& other) const {
    return commands == other.commands && indices == other.indices && vertices.size() == other.vertices.size() &&
           (vertices.empty() ||
            std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(SDL_Vertex)) == 0);
}

void DrawList::Clear() {
    commands.clear();
    vertices.clear();
    indices.clear();
    tally = {};
    area = targetSize = {0, 0, 0, 0};
}

void DrawList::SetTarget(SDL_Texture* target, int width, int height) {
    targetSize = {0, 0, width, height};
    area = targetSize;
    Push({.kind = Kind::Target, .texture = target, .rect = targetSize});
}

void DrawList::SetClip(const std::optional<SDL_Rect>& clip) {
    // The same clip again changes nothing, and keeps the shapes around it in one call.
    for (auto it = commands.rbegin(); it != commands.rend(); ++it) {
        if (it->kind == Kind::Target) break;
        if (it->kind != Kind::Clip) continue;
        if (it->hasRect == clip.has_value() && (!clip || SameBytes(it->rect, *clip))) return;
        break;
    }
    area = clip ? Intersection(targetSize, *clip) : targetSize;
    Push({.kind = Kind::Clip, .rect = clip.value_or(SDL_Rect{}), .hasRect = clip.has_value()});
}

void DrawList::ClearTarget(SDL_Color color) {
    Push({.kind = Kind::Clear, .color = color});
}

void DrawList::Fill(const SDL_FRect& area, SDL_Color color) {
    Push({.kind = Kind::Fill, .area = area, .color = color});
}

bool DrawList::Shows(float x0, float y0, float x1, float y1) const {
    // Not written as the negation: a box with a NaN corner is kept.
    const bool outside = x1 <= static_cast<float>(area.x - 1) || y1 <= static_cast<float>(area.y - 1) ||
                         x0 >= static_cast<float>(area.x + area.w + 1) || y0 >= static_cast<float>(area.y + area.h + 1);
    return !outside && area.w > 0 && area.h > 0;
}

void DrawList::Geometry(SDL_Texture* texture, std::span<const SDL_Vertex> shape, std::span<const int> picks) {
    if (shape.empty()) return;
    ++tally.shapes;
    float x0 = shape[0].position.x, x1 = x0, y0 = shape[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : shape) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    if (!Shows(x0, y0, x1, y1)) {
        ++tally.skipped;
        return;
    }
    Command* last = commands.empty() ? nullptr : &commands.back();
    const bool join = merge && last && last->kind == Kind::Geometry && last->texture == texture;
    if (!join) {
        Push({.kind = Kind::Geometry,
              .texture = texture,
              .firstVertex = static_cast<int>(vertices.size()),
              .firstIndex = static_cast<int>(indices.size()),
              .indexed = !picks.empty() || merge});
        last = &commands.back();
    }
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

void DrawList::Copy(SDL_Texture* texture, const SDL_FRect& to, SDL_RendererFlip flip, SDL_Color color) {
    ++tally.shapes;
    if (!Shows(to.x, to.y, to.x + to.w, to.y + to.h)) {
        ++tally.skipped;
        return;
    }
    Push({.kind = Kind::Copy, .texture = texture, .area = to, .color = color, .flip = flip});
}

void DrawList::Push(Command command) {
    const bool call = command.kind != Kind::Target && command.kind != Kind::Clip;
    if (call) ++tally.calls;
    commands.push_back(command);
}

void DrawList::Replay(SDL_Renderer* renderer) const {
    for (const Command& c : commands) {
        switch (c.kind) {
        case Kind::Target:
            SDL_SetRenderTarget(renderer, c.texture);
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
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(renderer, &c.area);
            break;
        case Kind::Geometry:
            SDL_RenderGeometry(renderer, c.texture, vertices.data() + c.firstVertex, c.vertexCount,
                               c.indexed ? indices.data() + c.firstIndex : nullptr, c.indexed ? c.indexCount : 0);
            break;
        case Kind::Copy:
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            SDL_RenderCopyExF(renderer, c.texture, nullptr, &c.area, 0.0, nullptr,
                              static_cast<SDL_RendererFlip>(c.flip));
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
            break;
        }
    }
}

} // namespace engine
