#pragma once

#include <SDL.h>

#include <optional>
#include <span>
#include <vector>

namespace engine {

// The draw calls of one frame, written first and handed to an SDL renderer at its end, so that a
// frame can be compared with the last one before anything is drawn. On the way in:
// - a shape that lies wholly outside the area it is drawn in (the target, cut to the clip
//   rectangle) is left out: nothing of it would show (the test is on the box around its vertices,
//   a pixel wider on each side, so that no pixel a rasteriser would touch is lost);
// - with `merge`, triangles of the same texture under the same clip that follow each other join
//   one geometry call, which keeps the order in which they cover each other and every pixel they
//   give. A picture copied whole stays a copy of its own: drawn as triangles it could take the
//   neighbouring texel where a pixel's centre falls exactly between two (and SDL's software
//   renderer draws a copy texel-exact, where its triangle fill does not).
// - with `merge`, at the end (Finish) a shape wholly under an opaque picture or fill drawn later
//   onto the same target is left out (nothing of it would show: the box around it, a pixel wider,
//   lies inside the opaque one's area cut to its clip), and an opaque picture is drawn without
//   blending (the same pixels: blending a fully opaque texel keeps it as it is).
// Without `merge` every shape is its own call, as it was asked for (SDL's software renderer places
// copies by whole pixels, so what an opaque picture covers is not what its area says there).
class DrawList {
public:
    // What was asked for and what was left out or joined, for a frame.
    struct Counts {
        int shapes = 0;  // asked for
        int skipped = 0; // left out: off the area
        int calls = 0;   // draw calls handed to SDL (geometry, copies, fills and clears)
        int hidden = 0;  // shapes left out: under an opaque shape drawn later
    };

    explicit DrawList(bool merge) : merge(merge) {}

    // Empties the list for a new frame.
    void Clear();

    // Draws from here on into `target` (none: the renderer's own output) of that size in pixels,
    // without a clip.
    void SetTarget(SDL_Texture* target, int width, int height);
    // Cuts what follows to the rectangle (none: the whole target). An empty rectangle cuts away
    // everything.
    void SetClip(const std::optional<SDL_Rect>& clip);
    // The whole target set to the colour, alpha included (no blending).
    void ClearTarget(SDL_Color color);
    // The area filled with the colour, blended.
    void Fill(const SDL_FRect& area, SDL_Color color);
    // Triangles of the texture (none: plain colours), three vertices each, or as `indices` pick them.
    // `opaqueTexture`: every texel of the texture is fully opaque; `fillsBox`: the triangles cover
    // the whole box around their vertices (an upright rectangle).
    void Geometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices = {},
                  bool opaqueTexture = false, bool fillsBox = false);
    // The whole texture copied into the area, mirrored as `flip` says and tinted by `color`;
    // `opaque`: every texel of the texture is fully opaque.
    void Copy(SDL_Texture* texture, const SDL_FRect& area, SDL_RendererFlip flip, SDL_Color color, bool opaque = false);
    // Ends the frame's list: leaves out what lies under opaque shapes drawn later (with `merge`).
    void Finish();

    // Whether anything of the box from (x0, y0) to (x1, y1) can show in the clipped target.
    bool Shows(float x0, float y0, float x1, float y1) const;
    // Counts a shape left out before it was asked for (the caller found it would not show).
    void Skip() { ++tally.shapes, ++tally.skipped; }

    // Hands the calls to the renderer in order.
    void Replay(SDL_Renderer* renderer) const;

    const Counts& counts() const { return tally; }
    // The same calls with the same data, so the same picture from the same textures.
    bool operator==(const DrawList& other) const;

private:
    enum class Kind { Target, Clip, Clear, Fill, Geometry, Copy };
    struct Command {
        Kind kind;
        SDL_Texture* texture = nullptr;
        SDL_Rect rect{};                                                      // Target: its size; Clip: the rectangle
        bool hasRect = false;                                                 // Clip: a rectangle rather than none
        SDL_FRect area{};                                                     // Fill, Copy
        SDL_Color color{};                                                    // Clear, Fill, Copy
        int flip = 0;                                                         // Copy
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0; // Geometry
        bool indexed = false;
        bool opaque = false; // Fill, Geometry, Copy: every pixel drawn opaque: drawn without blending
        SDL_FRect box{};     // Clear, Fill, Geometry, Copy: the box around what it draws
        SDL_FRect cover{};   // what it covers with opaque pixels, cut to its clip (none: empty)
        int shapes = 0;      // the shapes it draws
        bool operator==(const Command& other) const;
    };

    void Push(Command command);
    // Marks the shapes under later opaque ones; false when there is none.
    bool MarkHidden(std::vector<bool>& hidden) const;
    // The list again without the hidden commands, clips set only where a call follows, and shapes
    // that come to follow each other joined.
    void Compact(const std::vector<bool>& hidden);

    bool merge;
    std::vector<Command> commands;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<bool> scratchHidden;
    bool split = false;        // a run of one texture was split before an opaque shape, to be joined again
    SDL_Rect area{0, 0, 0, 0}; // the target cut to the clip
    SDL_Rect targetSize{0, 0, 0, 0};
    Counts tally;
};

} // namespace engine
