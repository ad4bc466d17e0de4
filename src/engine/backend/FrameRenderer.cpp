/*
 * Records a frame as draw calls in `list`, then hands them to SDL when the picture may differ from
 * the last one drawn. Draw gathers canvases and renderers into `found`, records the target
 * textures first, then the screen's background, world and remaining canvases. World items and
 * canvas trees turn their corners into target pixels in ToTarget and end in DrawTriangles or
 * straight in `list`. ToTarget reads `mapping`, so that must be set for a target before shapes are
 * recorded for it. The clip is state held by `list` too, so code that draws after a canvas has to
 * set or clear it first.
 */
#include "engine/backend/FrameRenderer.h"

#include "engine/backend/ImageFill.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The float properties of the dotted-line shader: dot periods along the line, the gap relative to
// the dot, and the scrolling in periods per second.
constexpr std::string_view DottedRepeatCount = "_RepeatCount";
constexpr std::string_view DottedSpacing = "_Spacing";
constexpr std::string_view DottedSpeed = "_Speed";
// Bounds the loop in DrawLine: the repeat count comes from a material, and each dot can cost one
// quad or more.
constexpr float MaxDots = 4096;

SDL_Color ToSdl(const Color& c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Keeps the alpha, so that a greyed graphic fades as the coloured one does.
Color Grey(const Color& c) {
    const float level = c.grayscale();
    return {level, level, level, c.a};
}

// Whether the text holds the (lower case) word in any case, looked for in place.
bool Contains(std::string_view text, std::string_view word) {
    // Folds only the text's ASCII capitals; a capital in `word` would never match.
    const auto same = [](char a, char b) { return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b; };
    return std::search(text.begin(), text.end(), word.begin(), word.end(), same) != text.end();
}

// The camera whose world the screen shows: the main camera, else the first one that draws onto the
// screen (not into a texture).
Camera* WorldCamera() {
    // A main camera with a target texture is passed over, since its picture goes into that texture
    // and not onto the screen.
    if (Camera* main = Camera::main(); main && !main->targetTexture) return main;
    for (Camera* camera : Camera::allCameras())
        if (!camera->targetTexture) return camera;
    // Without a camera Draw records no world, and the screen stays black behind the canvases.
    return nullptr;
}

// The camera with a target texture that draws the canvas into it, or none.
const Camera* TargetCameraOf(const Canvas& canvas) {
    // Overlay canvases are ruled out by their mode, without asking for their camera.
    const Camera* camera = canvas.renderMode == RenderMode::ScreenSpaceOverlay ? nullptr : canvas.eventCamera();
    return camera && camera->targetTexture ? camera : nullptr;
}

// FindDrawn lists sprites, lines and text meshes without looking at whether they are enabled, so
// DrawWorld asks here.
bool Drawn(const Component& component) {
    return component.enabled() && component.gameObject()->activeInHierarchy();
}

// The alignment's number indexes the table, so the table must keep the order of its enumerators.
// The block only aligns its lines against each other; DrawTextMesh applies the mesh's anchor by
// moving the finished quad.
TextBlock BlockOf(const TextMesh& mesh) {
    constexpr TextAnchor lines[] = {TextAnchor::UpperLeft, TextAnchor::UpperCenter, TextAnchor::UpperRight};
    return {mesh.runs(), mesh.font.get(), mesh.fontSize, lines[static_cast<int>(mesh.alignment)], mesh.lineSpacing};
}

// The same text with every glyph white, to be tinted.
TextBlock Whitened(TextBlock block) {
    // The block came by value, so the caller's runs keep their colours. White multiplied by a tint
    // gives the tint itself.
    for (RichTextRun& run : block.runs)
        run.style.color = Color::white;
    return block;
}

} // namespace

namespace {

// A renderer that cannot be asked counts as software, which under Auto turns off both merging and
// pages.
bool Software(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Paged implies merging: shapes on a shared page gain from it when their calls can be joined.
bool MergesCalls(SDL_Renderer* renderer, FrameRenderer::Calls calls) {
    using Calls = FrameRenderer::Calls;
    return calls == Calls::Auto ? !Software(renderer) : calls == Calls::Merged || calls == Calls::Paged;
}

// Follows MergesCalls except for Merged, which joins calls but leaves every picture its own
// texture.
TextureCache::Options TexturesFor(SDL_Renderer* renderer, FrameRenderer::Calls calls) {
    using Calls = FrameRenderer::Calls;
    // Texts unused for up to two seconds at 60 frames a second, in up to 32 MB, stay baked: a
    // damage number pops up through the same sizes as the one before it.
    return {.pages = calls == Calls::Auto ? !Software(renderer) : calls == Calls::Paged,
            .keepIdle = 120,
            .idleBytes = std::size_t{32} << 20};
}

} // namespace

// Both lists need the same merging setting, since they are compared with each other and swapped.
// `texts` is built on `textures`, so `textures` must stay declared before it in the class.
FrameRenderer::FrameRenderer(SDL_Renderer* renderer, Calls calls, PictureStore* pictures)
    : renderer(renderer), list(MergesCalls(renderer, calls)), last(MergesCalls(renderer, calls)),
      textures(renderer, pictures, TexturesFor(renderer, calls)), texts(textures), targets(renderer) {}

// A null target stands for the renderer's own output, as SDL_GetRenderTarget reports it.
SDL_Rect FrameRenderer::TargetSize(SDL_Renderer* renderer, SDL_Texture* target) {
    int width = 0, height = 0;
    if (target)
        SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
    else
        SDL_GetRendererOutputSize(renderer, &width, &height);
    return {0, 0, width, height};
}

// No material means no grey. The shader and the name are each searched for both spellings, so a
// material named "GrayIcon" is grey whatever its shader.
bool FrameRenderer::IsGrey(const Material* material) {
    return material && (Contains(material->shader, "grey") || Contains(material->shader, "gray") ||
                        Contains(material->name, "grey") || Contains(material->name, "gray"));
}

// The whole frame is recorded before it is decided whether to draw it, so an unchanged frame still
// costs the walk but no SDL draw calls from the list.
bool FrameRenderer::Draw() {
    // After the swap below, `list` holds an older frame's calls, so it starts empty here.
    list.Clear();
    intoTextures = false;
    // Whatever target the caller has set counts as the screen; list.SetTarget returns to it after
    // the cameras' textures.
    SDL_Texture* screen = SDL_GetRenderTarget(renderer);
    const SDL_Rect output = TargetSize(renderer, screen);
    // Must run before DrawTargets, as DrawWorld reads `found` for target cameras as well as for
    // the screen's camera.
    FindDrawn();
    // A copy, thinned out below as canvases are drawn elsewhere; `found` keeps the full list.
    std::vector<const Canvas*> canvases = found.canvases, seenByCamera;
    DrawTargets(canvases);
    // Drops a canvas whose camera has a target texture even if DrawTargets skipped that camera, so
    // it does not turn up on the screen instead.
    std::erase_if(canvases, [](const Canvas* canvas) { return TargetCameraOf(*canvas) != nullptr; });

    // Set after DrawTargets, which leaves `mapping` fitted to the last camera's texture.
    mapping = ScreenMapping({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                            {static_cast<float>(output.w), static_cast<float>(output.h)});
    list.SetTarget(screen, output.w, output.h);
    // Clears the whole output, bars included; the camera's background below covers just the fitted
    // screen area.
    list.ClearTarget({0, 0, 0, 255});

    Camera* camera = WorldCamera();
    if (camera) {
        SDL_Color background = ToSdl(camera->backgroundColor);
        // The screen's background is opaque whatever alpha the camera's colour has, so the black
        // beneath does not show through.
        background.a = 255;
        const Vector2 at = mapping.offset(), size = mapping.size();
        list.Fill({at.x, at.y, size.x, size.y}, background);
    }

    // Moves the canvases of the screen's camera into its world, where they sort among its
    // renderers. Camera canvases of other cameras stay and are drawn after that world.
    std::erase_if(canvases, [&](const Canvas* canvas) {
        const bool cameraCanvas =
            camera && canvas->renderMode == RenderMode::ScreenSpaceCamera && canvas->eventCamera() == camera;
        if (cameraCanvas) seenByCamera.push_back(canvas);
        return cameraCanvas;
    });
    if (camera) DrawWorld(*camera, seenByCamera);
    // Goes by the camera and not by the mode, so a canvas without an event camera counts as
    // overlay in any render mode.
    auto overlay = [](const Canvas* c) { return c->eventCamera() == nullptr; };
    // Canvases with a camera come first whatever their order: one of order 5 is drawn before an
    // overlay of order 0. The stable sort leaves ties in search order.
    std::stable_sort(canvases.begin(), canvases.end(), [&](const Canvas* a, const Canvas* b) {
        if (overlay(a) != overlay(b)) return !overlay(a);
        return a->sortingOrder() < b->sortingOrder();
    });
    for (const Canvas* canvas : canvases)
        DrawCanvas(*canvas);
    // The last canvas may have left a mask's clip set.
    list.SetClip(std::nullopt);
    list.Finish();
    // Taken before the swap, after which `list` would hold the counts of an older frame.
    frameCounts = list.counts();
    // The textures the calls use live until EndFrame, so the calls go to SDL before it.
    // A picture put on a page where another was makes the same calls show something else.
    const bool draw = redraw || intoTextures || textures.placed() != placedDrawn || !(list == last);
    // `last` changes only together with a replay, so it keeps describing what the target shows.
    // `redraw` starts true, which makes the first frame draw though there is nothing to compare it
    // with.
    if (draw) {
        list.Replay(renderer);
        std::swap(list, last);
        redraw = false;
        placedDrawn = textures.placed();
    }
    // Both caches end the frame even when nothing was replayed, because recording the frame used
    // their textures and parts all the same.
    textures.EndFrame();
    drawn.EndFrame();
    return draw;
}

// Fills `found` anew each frame. Its plain pointers are meant for this frame alone, as objects may
// be gone by the next.
void FrameRenderer::FindDrawn() {
    found.canvases.clear(), found.sprites.clear(), found.lines.clear(), found.textMeshes.clear();
    // One walk over the active objects, each type in the order FindObjectsOfType gives.
    VisitAllObjects(false, [this](GameObject& object) {
        const DrawnComponents::Parts& parts = drawn.Of(object);
        // A nested canvas that does not sort itself is left out here; DrawTree reaches it while
        // walking the canvas above it.
        for (const Canvas* canvas : parts.canvases)
            if (canvas->enabled() && canvas->sortingCanvas() == canvas) found.canvases.push_back(canvas);
        found.sprites.insert(found.sprites.end(), parts.sprites.begin(), parts.sprites.end());
        found.lines.insert(found.lines.end(), parts.lines.begin(), parts.lines.end());
        found.textMeshes.insert(found.textMeshes.end(), parts.textMeshes.begin(), parts.textMeshes.end());
        return true;
    });
}

// Runs before the screen is drawn, so a raw image there can show a picture made in this same
// frame.
void FrameRenderer::DrawTargets(const std::vector<const Canvas*>& canvases) {
    targets.Sweep();
    std::vector<const Canvas*> own;
    for (const Camera* camera : Camera::allCameras()) {
        if (!camera->targetTexture || !camera->gameObject()->activeInHierarchy()) continue;
        SDL_Texture* target = targets.Target(camera->targetTexture);
        if (!target) continue;
        // Makes Draw replay this frame even if its calls equal the last frame's.
        intoTextures = true;
        const SDL_Rect pixels = TargetSize(renderer, target);
        // The mapping gets the camera's size on both sides, so the picture fills the texture
        // without bars.
        const Vector2 size(static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()));
        mapping = ScreenMapping(size, size);
        list.SetTarget(target, pixels.w, pixels.h);
        // The background keeps its alpha here, unlike on the screen, so a texture can have
        // see-through parts.
        list.ClearTarget(ToSdl(camera->backgroundColor));
        own.clear();
        for (const Canvas* canvas : canvases)
            if (TargetCameraOf(*canvas) == camera) own.push_back(canvas);
        DrawWorld(*camera, own);
        list.SetClip(std::nullopt);
    }
}

// Puts the canvases, sprites, lines and text meshes this camera sees into one list, sorts it by
// order and draws it from back to front.
void FrameRenderer::DrawWorld(const Camera& camera, const std::vector<const Canvas*>& cameraCanvases) {
    using Kind = WorldItem::Kind;
    // The member's storage is reused between cameras and frames. Nothing drawn below calls
    // DrawWorld again, so the list does not change while it is walked.
    std::vector<WorldItem>& items = worldItems;
    items.clear();
    // A camera canvas sits on its plane among the camera's renderers, behind those of its order.
    const auto seen = [&camera](const Component& component) { return camera.Sees(component.gameObject()->layer); };
    // Canvases are added first because the sort is stable: at equal order they stay behind
    // sprites, which stay behind lines, then text meshes. A canvas and a sprite of order 0 with a
    // line of order -1 are drawn as line, canvas, sprite.
    for (const Canvas* canvas : cameraCanvases)
        if (seen(*canvas)) items.push_back({canvas->sortingOrder(), Kind::Canvas, canvas});
    for (const SpriteRenderer* sprite : found.sprites)
        if (Drawn(*sprite) && sprite->sprite && seen(*sprite))
            items.push_back({sprite->sortingOrder, Kind::Sprite, sprite});
    // A line needs two points to have a stretch to draw.
    for (const LineRenderer* line : found.lines)
        if (Drawn(*line) && line->positionCount() >= 2 && seen(*line))
            items.push_back({line->sortingOrder, Kind::Line, line});
    for (const TextMesh* mesh : found.textMeshes)
        if (Drawn(*mesh) && !mesh->text.empty() && seen(*mesh)) items.push_back({mesh->sortingOrder, Kind::Mesh, mesh});
    std::stable_sort(items.begin(), items.end(),
                     [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
    // The casts below are unchecked and rely on `kind` having been set beside the matching pointer
    // above.
    for (const WorldItem& item : items) {
        switch (item.kind) {
        case Kind::Canvas:
            DrawCanvas(static_cast<const Canvas&>(*item.what));
            // A mask in the canvas may have left its clip set, which would cut off the next
            // renderer.
            SetClip(std::nullopt);
            break;
        case Kind::Sprite:
            DrawSprite(static_cast<const SpriteRenderer&>(*item.what), camera);
            break;
        case Kind::Line:
            DrawLine(static_cast<const LineRenderer&>(*item.what), camera);
            break;
        case Kind::Mesh:
            DrawTextMesh(static_cast<const TextMesh&>(*item.what), camera);
            break;
        }
    }
}

// Keeps the order of the corners. Without a camera the world positions are taken as screen pixels
// already, which is how overlay canvases are placed.
FrameRenderer::Corners FrameRenderer::ToTarget(const std::array<Vector3, 4>& world, const Camera* camera) const {
    Corners out;
    for (size_t i = 0; i < 4; ++i) {
        const Vector3 screen = camera ? camera->WorldToScreenPoint(world[i]) : world[i];
        out[i] = mapping.ScreenToTarget({screen.x, screen.y});
    }
    return out;
}

// `renderer` is the sprite renderer here and hides the SDL renderer member. Its sprite must be
// set, which DrawWorld checks before listing it.
void FrameRenderer::DrawSprite(const SpriteRenderer& renderer, const Camera& camera) {
    const Sprite& sprite = *renderer.sprite;
    const Vector2 size = sprite.worldSize();
    // The pivot is a fraction of the size and lies at the object's origin: a sprite of 2 by 1
    // units with pivot (0.5, 0) runs from -1 to 1 across and from 0 to 1 up.
    const float left = -sprite.pivot.x * size.x, bottom = -sprite.pivot.y * size.y;
    const Transform& t = *renderer.transform();
    const std::array<Vector3, 4> world{
        t.TransformPoint({left, bottom, 0}), t.TransformPoint({left, bottom + size.y, 0}),
        t.TransformPoint({left + size.x, bottom + size.y, 0}), t.TransformPoint({left + size.x, bottom, 0})};
    // Grey goes into both the picture and the tint; a coloured tint would colour a grey picture
    // again.
    const bool grey = IsGrey(renderer.material.get());
    DrawTriangles(textures.SpriteTexture(sprite, grey), ImageFill::Whole(), ToTarget(world, &camera),
                  grey ? Grey(renderer.color) : renderer.color, renderer.flipX, renderer.flipY);
}

// Measures the line, then draws it whole or as dots. Both go through drawPiece, which bends a
// stretch around the line's points, and width and colour follow the distance along the whole line.
void FrameRenderer::DrawLine(const LineRenderer& line, const Camera& camera) {
    std::vector<Vector3> points = line.GetPositions();
    if (!line.useWorldSpace)
        for (Vector3& p : points)
            p = line.transform()->TransformPoint(p);
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i)
        total += Vector3::Distance(points[i - 1], points[i]);
    // Points that all coincide give no length, and the shares of `total` below would divide by
    // zero.
    if (total <= 0) return;
    // A piece of the line from `from` to `to` along it (distances from its start).
    const auto drawPiece = [&](float from, float to) {
        float along = 0;
        // Cuts the piece at every point it passes. With points at distances 0, 3 and 5, the piece
        // from 2 to 4 becomes quads from 2 to 3 and from 3 to 4, at shares 0.4 to 0.6 and 0.6 to
        // 0.8 of the line.
        for (size_t i = 1; i < points.size(); ++i) {
            const Vector3 a = points[i - 1], b = points[i];
            const float length = Vector3::Distance(a, b);
            const float start = std::max(from, along), end = std::min(to, along + length);
            // Moved on before the skip, so that skipped segments still count; from here on the
            // segment starts at `along - length`.
            along += length;
            // Repeated points give a segment of no length, which the division below could not
            // take.
            if (length <= 0 || end <= start) continue;
            DrawLineQuad(line, camera, a + (b - a) * ((start - (along - length)) / length),
                         a + (b - a) * ((end - (along - length)) / length), start / total, end / total);
        }
    };
    const Material* material = line.material.get();
    const float periods = material ? material->GetFloat(DottedRepeatCount) : 0;
    // A line without a material has no periods and ends here as well, so `material` is not null
    // further down.
    if (periods <= 0) {
        drawPiece(0, total);
        return;
    }
    // More dots than a screen has pixels draw as a solid line anyway.
    const float period = total / std::min(periods, MaxDots);
    // One period is a dot and its gap: a line of length 10 with 5 periods and spacing 1 has
    // periods of 2, each a dot of 1 and a gap of 1. Negative spacing counts as none.
    const float dot = period / (1 + std::max(0.0f, material->GetFloat(DottedSpacing)));
    // fmod keeps the sign of the time term, so the shift lies within one period either way and
    // does not grow with time.
    const float shift = std::fmod(Time::time() * material->GetFloat(DottedSpeed) * period, period);
    // Starts a period early so that a dot can slide in over the line's start. With period 2, dot 1
    // and shift 1.5, the first dot would run from -0.5 to 0.5 and is drawn from 0 to 0.5. Pieces
    // that end before 0 come out empty and draw nothing.
    for (float at = shift - period; at < total; at += period)
        drawPiece(std::max(0.0f, at), std::min(total, at + dot));
}

void FrameRenderer::DrawLineQuad(const LineRenderer& line, const Camera& camera, const Vector3& a, const Vector3& b,
                                 float t0, float t1) {
    // The width is spread at right angles to the stretch in the world's x-y plane; z is carried
    // over from the ends.
    const Vector2 normal = Vector2(-(b.y - a.y), b.x - a.x).normalized();
    // Half the width goes to each side: a line narrowing from 0.4 to 0.2 is 0.3 wide at its
    // middle, so 0.15 a side.
    const float w0 = Mathf::Lerp(line.startWidth, line.endWidth, t0) / 2;
    const float w1 = Mathf::Lerp(line.startWidth, line.endWidth, t1) / 2;
    const std::array<Vector3, 4> world{
        Vector3(a.x - normal.x * w0, a.y - normal.y * w0, a.z), Vector3(a.x + normal.x * w0, a.y + normal.y * w0, a.z),
        Vector3(b.x + normal.x * w1, b.y + normal.y * w1, b.z), Vector3(b.x - normal.x * w1, b.y - normal.y * w1, b.z)};
    const Corners c = ToTarget(world, &camera);
    // Colours are set per end, and SDL blends them across the quad, so neighbouring quads meet in
    // the same colour.
    const SDL_Color start = ToSdl(Color::Lerp(line.startColor, line.endColor, t0));
    const SDL_Color end = ToSdl(Color::Lerp(line.startColor, line.endColor, t1));
    const SDL_Vertex vertices[4] = {{{c[0].x, c[0].y}, start, {0, 0}},
                                    {{c[1].x, c[1].y}, start, {0, 0}},
                                    {{c[2].x, c[2].y}, end, {0, 0}},
                                    {{c[3].x, c[3].y}, end, {0, 0}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    list.Geometry(nullptr, vertices, indices);
}

// Bakes the text at the size it has on the target, then places the picture in the object's space
// so that it turns and scales with the object.
void FrameRenderer::DrawTextMesh(const TextMesh& mesh, const Camera& camera) {
    // Target pixels per unit of the object's space, measured along its up axis.
    const Transform& t = *mesh.transform();
    // Just the first two corners are used, the origin and the point one unit up; the others fill
    // up the quad ToTarget takes.
    const Corners axis = ToTarget({t.TransformPoint({0, 0, 0}), t.TransformPoint({0, 1, 0}),
                                   t.TransformPoint({1, 1, 0}), t.TransformPoint({1, 0, 0})},
                                  &camera);
    const float pixels = Vector2::Distance(axis[0], axis[1]);
    // At character size 1 a point is a tenth of a unit: 50 pixels a unit give 5 pixels a point.
    const float pixelsPerPoint = pixels * mesh.characterSize / 10;
    // An object scaled to nothing has no size to bake at, and the widths below divide by `pixels`.
    if (pixels <= 0 || pixelsPerPoint <= 0) return;
    // The values BlockOf makes the block from.
    textKey.Clear().Add('M').Add(std::string_view(mesh.text)).Add(mesh.richText).Add(mesh.color).Add(mesh.fontSize);
    textKey.Add(mesh.fontStyle).AddFont(mesh.font.get()).Add(mesh.alignment).Add(mesh.lineSpacing);
    const TextureCache::Part* baked = texts.Bake(
        textKey, [&] { return BlockOf(mesh); }, {0, 0}, pixelsPerPoint);
    if (!baked) return;
    // Back from baked pixels to units, so the picture lands at the size it was baked for: 200
    // pixels at 50 a unit are 4 units.
    const float width = static_cast<float>(baked->width) / pixels, height = static_cast<float>(baked->height) / pixels;
    // The fractions say which part of the text lies on the object's origin: at 0 its left or top
    // edge, while a horizontal 0.5 with width 4 puts the left edge at -2.
    const float left = -HorizontalFraction(mesh.anchor) * width, top = VerticalFraction(mesh.anchor) * height;
    const std::array<Vector3, 4> world{t.TransformPoint({left, top - height, 0}), t.TransformPoint({left, top, 0}),
                                       t.TransformPoint({left + width, top, 0}),
                                       t.TransformPoint({left + width, top - height, 0})};
    // White leaves the baked colours as they are.
    DrawTriangles(*baked, ImageFill::Whole(), ToTarget(world, &camera), Color::white);
}

// Scales, turns and moves the point at each level, innermost first; another order would give a
// different place under a turned or unevenly scaled parent.
Vector3 FrameRenderer::Level::Place(Vector3 p) const {
    // Transform::TransformPoint's arithmetic, level by level up to the root.
    for (const Level* level = this; level; level = level->parent)
        p = level->position + level->rotation * Vector3::Scale(level->scale, p);
    return p;
}

// Keeps a pointer to the parent's level, which must stay where it is for as long as this one is
// used.
FrameRenderer::Level FrameRenderer::LevelOf(const Transform& transform, const Level* parent) {
    return {transform.localPosition(), transform.localRotation(), transform.localScale(), parent};
}

void FrameRenderer::DrawCanvas(const Canvas& canvas) {
    if (!canvas.gameObject()->activeInHierarchy()) return;
    // DrawWorld has checked the layer for the canvases it lists; this also covers those Draw hands
    // over directly.
    if (const Camera* camera = canvas.eventCamera(); camera && !camera->Sees(canvas.gameObject()->layer)) return;
    // The placements of the canvas's parents, root first, each read once.
    std::vector<const Transform*> above;
    for (const Transform* t = canvas.transform()->parent(); t; t = t->parent())
        above.push_back(t);
    std::vector<Level> levels;
    // Needed for more than speed: each level points at the one before it in this vector, and
    // growing it would move them.
    levels.reserve(above.size());
    // `above` runs from the nearest parent to the root, so it is walked backwards to have each
    // parent's level ready before its child's.
    for (auto it = above.rbegin(); it != above.rend(); ++it)
        levels.push_back(LevelOf(**it, levels.empty() ? nullptr : &levels.back()));
    DrawTree(*canvas.transform(), canvas, canvas.eventCamera(), std::nullopt,
             levels.empty() ? nullptr : &levels.back());
}

// Draws an object's graphics, then its children with the clip narrowed by its masks. The clip
// comes by value, so a mask narrows it for its own subtree and not for its siblings.
void FrameRenderer::DrawTree(const Transform& transform, const Canvas& canvas, const Camera* camera,
                             std::optional<Clip> clip, const Level* parent) {
    const GameObject& object = *transform.gameObject();
    if (!object.activeInHierarchy()) return;
    const DrawnComponents::Parts& parts = drawn.Of(object);
    const Canvas* own = parts.canvas;
    // The starting canvas has to be let through, or it would skip itself. A disabled nested canvas
    // does not stop the walk, and its children are drawn as part of this one.
    if (own && own != &canvas && own->enabled() && own->sortingCanvas() == own) return; // drawn on its own
    const RectTransform* rect = object.rectTransform();
    const Mask* mask = parts.mask;
    const RectMask2D* rectMask = parts.rectMask;
    const bool masking = rect && ((mask && mask->enabled()) || (rectMask && rectMask->enabled()));
    // Lives on the stack while the recursion below points at it from the children's levels.
    const Level level = LevelOf(transform, parent);
    Corners corners{};
    if (rect) {
        // The world corners as RectTransform::GetWorldCorners gives them, from one look at the rect.
        const Rect area = rect->rect();
        corners =
            ToTarget({level.Place({area.xMin(), area.yMin(), 0.0f}), level.Place({area.xMin(), area.yMax(), 0.0f}),
                      level.Place({area.xMax(), area.yMax(), 0.0f}), level.Place({area.xMax(), area.yMin(), 0.0f})},
                     camera);
        // A mask that hides its graphic still clips the children further down.
        const bool hideGraphic = mask && mask->enabled() && !mask->showMaskGraphic;
        // Set anew for each rectangle, since the subtree drawn before may have left another clip.
        // It is the clip from above: an object's own mask does not cut its own graphics.
        SetClip(clip);
        const Outline* outline = parts.outline;
        if (outline && !outline->enabled()) outline = nullptr;
        // Every shape of the object's graphics lies within its corners, an outline's copies within
        // their distance around them: what lies wholly off the clipped target is not made at all
        // (no text is laid out or baked for it).
        float margin = 0;
        // Turns the outline's distance into target pixels and adds both axes, which covers the
        // copies at any rotation. A rect 100 units wide on 200 pixels and 50 high on 100, with
        // distance (3, -2), gives 6 + 4 = 10.
        if (outline && area.width > 0 && area.height > 0)
            margin = Vector2::Distance(corners[3], corners[0]) / area.width * std::abs(outline->effectDistance.x) +
                     Vector2::Distance(corners[1], corners[0]) / area.height * std::abs(outline->effectDistance.y);
        float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
        for (const Vector2& p : corners) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        // Asked after SetClip, because the answer depends on the clip in force.
        const bool shows = list.Shows(minX - margin, minY - margin, maxX + margin, maxY + margin);
        if (!hideGraphic) {
            for (const DrawnComponents::DrawnGraphic& graphic : parts.graphics) {
                if (!graphic.graphic->enabled()) continue;
                if (!shows) {
                    // Reports the left out graphic to the list, whose counts Draw passes on.
                    list.Skip();
                    continue;
                }
                // Drawn first, so that the copies lie beneath the graphic itself.
                if (outline) DrawOutline(graphic, *outline, corners, area);
                DrawGraphic(graphic, corners, area);
            }
        }
    }
    // Comes after the object's own graphics, so the narrowed clip holds for its children alone.
    if (masking) {
        float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
        for (const Vector2& p : corners) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        Clip own{static_cast<int>(std::lround(minX)), static_cast<int>(std::lround(minY)),
                 static_cast<int>(std::lround(maxX - minX)), static_cast<int>(std::lround(maxY - minY))};
        // Keeps what both clips share: x from 0 to 100 within 60 to 160 leaves x 60, width 40.
        // Clips that do not meet get size 0 and stay set, which is different from having no clip.
        if (clip) {
            const int x0 = std::max(own.x, clip->x), y0 = std::max(own.y, clip->y);
            const int x1 = std::min(own.x + own.w, clip->x + clip->w), y1 = std::min(own.y + own.h, clip->y + clip->h);
            own = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
        clip = own;
    }
    for (const Transform* child : transform.children())
        DrawTree(*child, canvas, camera, clip, &level);
}

void FrameRenderer::SetClip(const std::optional<Clip>& clip) {
    list.SetClip(clip ? std::optional<SDL_Rect>(SDL_Rect{clip->x, clip->y, clip->w, clip->h}) : std::nullopt);
}

// The casts rely on `kind` matching the graphic's type. Other kinds draw nothing, and texts are
// handled after the switch.
void FrameRenderer::DrawGraphic(const DrawnComponents::DrawnGraphic& drawnGraphic, const Corners& corners,
                                const Rect& area, const std::optional<Color>& solid) {
    using Kind = DrawnComponents::GraphicKind;
    switch (drawnGraphic.kind) {
    case Kind::Image:
        DrawImage(static_cast<const Image&>(*drawnGraphic.graphic), corners, solid);
        return;
    case Kind::RawImage:
        DrawRawImage(static_cast<const RawImage&>(*drawnGraphic.graphic), corners, solid);
        return;
    case Kind::Text:
        break;
    case Kind::Other:
        return;
    }
    const auto& text = static_cast<const Text&>(*drawnGraphic.graphic);
    const float height = Vector2::Distance(corners[0], corners[1]);
    // Also keeps the division by the area's height below from meeting a zero.
    if (area.height <= 0 || area.width <= 0 || text.text.empty()) return;
    // The values Text::block makes the block from; an outline's copy is the text whitened.
    textKey.Clear().Add('T').Add(std::string_view(text.text)).Add(text.richText).Add(text.color).Add(text.fontSize);
    textKey.Add(text.fontStyle)
        .AddFont(text.font.get())
        .Add(text.alignment)
        .Add(text.lineSpacing)
        .Add(solid.has_value());
    const auto block = [&] { return solid ? Whitened(text.block()) : text.block(); };
    // The box is given in the text's own units with the pixels per unit: 50 units high on 100
    // pixels bakes at scale 2.
    if (const TextureCache::Part* baked = texts.Bake(textKey, block, {area.width, area.height}, height / area.height))
        DrawTriangles(*baked, ImageFill::Whole(), corners, solid.value_or(Color::white));
}

void FrameRenderer::DrawImage(const Image& image, const Corners& corners, const std::optional<Color>& solid) {
    const bool grey = IsGrey(image.material.get());
    // A part without a texture makes DrawTriangles draw plain colour, which is how an image
    // without a sprite shows.
    static const TextureCache::Part plain;
    const TextureCache::Part& texture = image.sprite ? textures.SpriteTexture(*image.sprite, grey) : plain;
    const std::vector<Vector2> unit =
        image.type == ImageType::Filled
            ? ImageFill::Triangles(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount())
            : ImageFill::Whole();
    // An outline's colour wins and is not greyed, though its picture still comes from the grey
    // texture.
    DrawTriangles(texture, unit, corners, solid ? *solid : grey ? Grey(image.color) : image.color);
}

void FrameRenderer::DrawRawImage(const RawImage& image, const Corners& corners, const std::optional<Color>& solid) {
    // Find gives no texture until a camera has drawn one, and the image is then left out along
    // with its outline.
    SDL_Texture* texture = image.texture ? targets.Find(*image.texture) : nullptr;
    if (!texture) return;
    if (solid) {
        // A raw image's outline copies are plain rectangles, whereas those of an image keep its
        // sprite's shape.
        DrawTriangles({}, ImageFill::Whole(), corners, *solid);
        return;
    }
    DrawTriangles({.texture = texture}, ImageFill::Whole(), corners, image.color);
}

// Draws the graphic four more times in the outline's colour, each moved along one diagonal.
void FrameRenderer::DrawOutline(const DrawnComponents::DrawnGraphic& graphic, const Outline& outline,
                                const Corners& corners, const Rect& area) {
    if (area.width <= 0 || area.height <= 0) return;
    // One unit of the rectangle across and up, in target pixels.
    const Vector2 across = (corners[3] - corners[0]) / area.width, up = (corners[1] - corners[0]) / area.height;
    Color tint = outline.effectColor;
    // Lets the outline fade together with its graphic.
    if (outline.useGraphicAlpha) tint.a *= graphic.graphic->color.a;
    const Vector2 d = outline.effectDistance;
    for (const Vector2 sign : {Vector2(1, 1), Vector2(1, -1), Vector2(-1, 1), Vector2(-1, -1)}) {
        // Moves along the rectangle's own axes, so the outline turns with it. At 2 pixels a unit,
        // a distance of (1, -1) puts the copies 2 pixels off on both axes.
        const Vector2 offset = across * (sign.x * d.x) + up * (sign.y * d.y);
        Corners moved = corners;
        for (Vector2& corner : moved)
            corner = corner + offset;
        // The area stays the same while the corners move, so text copies are baked at the same
        // scale.
        DrawGraphic(graphic, moved, area, tint);
    }
}

// Takes a whole upright textured picture through a copy and everything else through triangles. The
// quad is taken as a parallelogram: the top right corner follows from the other three and is not
// read.
void FrameRenderer::DrawTriangles(const TextureCache::Part& picture, const std::vector<Vector2>& unit,
                                  const Corners& corners, Color tint, bool flipX, bool flipY) {
    if (unit.empty()) return;
    const SDL_Color color = ToSdl(tint);
    if (color.a == 0) return;
    SDL_Texture* texture = picture.texture;
    const Vector2 origin = corners[0], across = corners[3] - corners[0], up = corners[1] - corners[0];
    // An exact test: the slightest turn sends the picture through the triangles.
    const bool upright = across.y == 0 && up.x == 0;
    // The software renderer's triangle fill misplaces texels of tall textures (stray glyphs at the
    // right edge of large text boxes): a whole upright picture goes through the plain copy.
    if (texture && upright && unit == ImageFill::Whole()) {
        // A mirrored object has a negative side, but the target needs its least corner and
        // positive sizes.
        const SDL_FRect target{std::min(origin.x, origin.x + across.x), std::min(origin.y, origin.y + up.y),
                               std::abs(across.x), std::abs(up.y)};
        // Textures run from the top, so an upward `up` is the upright picture.
        const bool mirrorX = (across.x < 0) != flipX, mirrorY = (up.y > 0) != flipY;
        // list.Copy takes no source area and so would show the whole page; a paged picture needs
        // texture coordinates.
        if (picture.paged) {
            DrawPagedCopy(picture, target, mirrorX, mirrorY, color);
            return;
        }
        const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
        list.Copy(texture, target, static_cast<SDL_RendererFlip>(flip), color, picture.opaque);
        return;
    }
    const SDL_FRect& part = picture.area;
    scratch.clear();
    for (const Vector2& p : unit) {
        const Vector2 at = origin + across * p.x + up * p.y;
        // Maps the unit square into the picture's part of its texture: with part.x 0.5 and part.w
        // 0.25, p.x 0.2 reads at 0.55, or at 0.7 when flipped.
        const float u = flipX ? 1 - p.x : p.x, v = flipY ? p.y : 1 - p.y; // textures run from the top
        scratch.push_back({{at.x, at.y}, color, {part.x + u * part.w, part.y + v * part.h}});
    }
    list.Geometry(texture, scratch, {}, texture && picture.opaque, upright && unit == ImageFill::Whole());
}

void FrameRenderer::DrawPagedCopy(const TextureCache::Part& picture, const SDL_FRect& target, bool mirrorX,
                                  bool mirrorY, SDL_Color color) {
    // The corners in the order of SDL's own copy (top left, top right, bottom left, bottom right,
    // mirrored by swapping the places), drawn as the two triangles of its strip, so the pixels come
    // out as a copy of the picture's own texture gives them.
    float left = target.x, right = target.x + target.w, top = target.y, bottom = target.y + target.h;
    // Swaps the places and leaves the texture coordinates alone, which mirrors the picture within
    // the same target area.
    if (mirrorX) std::swap(left, right);
    if (mirrorY) std::swap(top, bottom);
    const SDL_FRect& part = picture.area;
    const float u0 = part.x, u1 = part.x + part.w, v0 = part.y, v1 = part.y + part.h;
    const SDL_Vertex corners[4] = {{{left, top}, color, {u0, v0}},
                                   {{right, top}, color, {u1, v0}},
                                   {{left, bottom}, color, {u0, v1}},
                                   {{right, bottom}, color, {u1, v1}}};
    // The two triangles share the diagonal from top right to bottom left; splitting along the
    // other one could change which pixels they fill.
    static constexpr int strip[6] = {0, 1, 2, 2, 1, 3};
    // The last argument can be a plain true, because DrawTriangles comes here only with whole
    // upright pictures.
    list.Geometry(picture.texture, corners, strip, picture.opaque, true);
}

} // namespace engine
