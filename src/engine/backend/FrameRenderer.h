#pragma once

#include "engine/backend/DrawList.h"
#include "engine/backend/DrawnComponents.h"
#include "engine/backend/RenderTargets.h"
#include "engine/backend/ScreenMapping.h"
#include "engine/backend/TextRenderer.h"
#include "engine/backend/TextureCache.h"
#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"

#include <array>
#include <optional>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

class Camera;
class Canvas;
class Component;
class Graphic;
class Image;
class LineRenderer;
class Material;
class Outline;
class PictureStore;
class RawImage;
class SpriteRenderer;
class TextMesh;
class Transform;

// Draws the current engine's frame onto an SDL renderer, the screen fitted into the renderer's
// output with bars where the aspects differ:
// 0. every camera with a target texture, into that texture: cleared to the camera's background,
//    then its world (as in step 2) with the camera and world canvases that it is the camera of;
// 1. the main camera's background (the main camera is the one tagged "MainCamera", else the first
//    camera without a target texture; without one: black);
// 2. through that camera, sprite renderers, line renderers, text meshes and the camera canvases that
//    camera sees, of active objects by ascending sorting order (ties in search order, a canvas
//    behind the renderers of its own order), sprites with their colour, alpha and flips;
// 3. the other UI canvases back to front (world canvases and camera canvases of other cameras, then
//    overlay ones; by ascending sorting order, ties in search order).
// A camera draws only the objects (renderers, canvases) whose layer its culling mask holds. A raw
// image shows the last picture drawn into its render texture (nothing before the first).
// A canvas draws its graphics in hierarchy order, parents before children: images (sprite or plain
// colour, fill, grey material) and texts, each above the outline of its object's Outline effect. A
// nested canvas that overrides sorting is drawn as a canvas of its own. Masks and rect masks clip
// what is below them to their rectangle's bounds.
// A material whose shader or name says "grey" or "gray" draws in grey levels. A line whose material
// has a "_RepeatCount" above 0 (the dotted-line shader) is drawn as that many dots along its length,
// each followed by a gap "_Spacing" times its length, scrolling "_Speed" periods a second.
// What would not show (off the target or its clip, or fully transparent) is not drawn (a text off
// it is not even laid out), and on a renderer other than SDL's software one, small sprite pictures
// and baked texts share page textures, consecutive triangle shapes of one texture (turned sprites,
// fills, lines, and whole pictures of a page, drawn as the two triangles of SDL's copy) go to SDL
// as one call, shapes wholly under a later opaque picture or plain colour are left out, and opaque
// pictures are drawn without blending (DrawList). A frame that would draw exactly what the last one
// drew is not drawn again. What each object holds to draw is sorted out once while its components
// stay the same (DrawnComponents), each transform's placement is read once a frame, and texts are
// baked once while what they are made from stays the same (and kept a while after their last use).
class FrameRenderer {
public:
    // Whether shapes of one texture that follow each other are drawn in one call, and whether small
    // sprite pictures and texts share page textures (TextureCache) so that shapes of different
    // pictures can join: both on every renderer but SDL's software one (Auto), neither (OneByOne), joined calls
    // without pages (Merged) or with them (Paged).
    enum class Calls { Auto, OneByOne, Merged, Paged };

    // `pictures`: where sprite pictures are decoded once for the renderers sharing it (see
    // TextureCache); none decodes them for this renderer alone.
    explicit FrameRenderer(SDL_Renderer* renderer, Calls calls = Calls::Auto, PictureStore* pictures = nullptr);

    // Draws the frame; false when it is the picture the target already holds from the last Draw
    // (nothing drawn then, and nothing needs showing). A camera drawing into a texture, and the
    // first frame after Invalidate, always draw.
    bool Draw();
    // The next Draw draws even when nothing changed (the window's picture was lost or resized).
    void Invalidate() { redraw = true; }
    // What the last Draw asked for, left out and handed to SDL.
    const DrawList::Counts& counts() const { return frameCounts; }
    // The page textures small pictures and texts share (none without pages).
    int pages() const { return textures.pages(); }

private:
    using Corners = std::array<Vector2, 4>; // target pixels: bottom left, top left, top right, bottom right
    struct Clip {
        int x, y, w, h;
    };
    // A transform's local placement, read once a frame, below its parent's.
    struct Level {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        const Level* parent;
        // The point of the transform's space in world space, as Transform::TransformPoint gives it.
        Vector3 Place(Vector3 p) const;
    };
    // A renderer or camera canvas of a camera's world, drawn in the order of `order`.
    struct WorldItem {
        enum class Kind { Canvas, Sprite, Line, Mesh };
        int order;
        Kind kind;
        const Component* what;
    };
    // The active objects' canvases that sort their own drawing, sprites, lines and text meshes, in
    // search order.
    struct Found {
        std::vector<const Canvas*> canvases;
        std::vector<const SpriteRenderer*> sprites;
        std::vector<const LineRenderer*> lines;
        std::vector<const TextMesh*> textMeshes;
    };

    void FindDrawn();
    static Level LevelOf(const Transform& transform, const Level* parent);

    // Step 0: each camera with a target texture draws into it.
    void DrawTargets(const std::vector<const Canvas*>& canvases);
    void DrawWorld(const Camera& camera, const std::vector<const Canvas*>& cameraCanvases);
    void DrawSprite(const SpriteRenderer& sprite, const Camera& camera);
    void DrawLine(const LineRenderer& line, const Camera& camera);
    // The stretch of the line from a to b, at t0 to t1 of its length for width and colour.
    void DrawLineQuad(const LineRenderer& line, const Camera& camera, const Vector3& a, const Vector3& b, float t0,
                      float t1);
    void DrawTextMesh(const TextMesh& mesh, const Camera& camera);
    void DrawCanvas(const Canvas& canvas);
    void DrawTree(const Transform& transform, const Canvas& canvas, const Camera* camera, std::optional<Clip> clip,
                  const Level* parent);
    // `solid`: draws the graphic's shape in that colour instead of its own (an outline's copies).
    // `area`: the graphic's rectangle in its own units (its RectTransform's rect).
    void DrawGraphic(const DrawnComponents::DrawnGraphic& graphic, const Corners& corners, const Rect& area,
                     const std::optional<Color>& solid = {});
    void DrawImage(const Image& image, const Corners& corners, const std::optional<Color>& solid);
    void DrawRawImage(const RawImage& image, const Corners& corners, const std::optional<Color>& solid);
    void DrawOutline(const DrawnComponents::DrawnGraphic& graphic, const Outline& outline, const Corners& corners,
                     const Rect& area);
    // Triangles given in the unit square of the quad, textured (or plain) and tinted.
    void DrawTriangles(const TextureCache::Part& picture, const std::vector<Vector2>& unit, const Corners& corners,
                       Color tint, bool flipX = false, bool flipY = false);
    // A whole upright picture of a page copied into the target area, mirrored as asked.
    void DrawPagedCopy(const TextureCache::Part& picture, const SDL_FRect& target, bool mirrorX, bool mirrorY,
                       SDL_Color color);
    void SetClip(const std::optional<Clip>& clip);
    // The size in pixels of what the renderer draws into now (its target texture or its output).
    static SDL_Rect TargetSize(SDL_Renderer* renderer, SDL_Texture* target);

    Corners ToTarget(const std::array<Vector3, 4>& world, const Camera* camera) const;
    static bool IsGrey(const Material* material);

    SDL_Renderer* renderer;
    DrawList list, last; // this frame's calls and the last frame's
    DrawList::Counts frameCounts;
    bool redraw = true;
    long long placedDrawn = 0; // the pictures put on pages when the last frame was drawn
    bool intoTextures = false; // this frame draws into a camera's texture
    std::vector<SDL_Vertex> scratch;
    DrawnComponents drawn;
    Found found;
    std::vector<WorldItem> worldItems;
    TextRenderer::Key textKey;
    TextureCache textures;
    TextRenderer texts;
    RenderTargets targets;
    ScreenMapping mapping{{1080, 1920}, {1080, 1920}};
};

} // namespace engine
