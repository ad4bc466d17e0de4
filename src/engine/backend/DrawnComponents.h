#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class LineRenderer;
class Mask;
class Outline;
class RectMask2D;
class SpriteRenderer;
class TextMesh;

// The components of each object that the frame renderer draws or clips with, sorted out by type
// once and kept while the object keeps the same components. The objects' components only ever get
// new slots at the end and a removed one leaves its slot empty, so an entry still holds when the
// object (same instance) has as many slots as when the entry was made and each kept component is
// still in its slot. Whether a component is enabled, and what it shows, is read anew every frame.
class DrawnComponents {
public:
    // The kinds of graphics the renderer draws in their own way (Other: a graphic that draws nothing).
    enum class GraphicKind : std::uint8_t { Image, RawImage, Text, Other };
    struct DrawnGraphic {
        const Graphic* graphic;
        GraphicKind kind;
    };
    // An object's components of each kind in the order of its slots; for a kind the renderer reads
    // one of (canvas, mask, rect mask, outline), the first.
    struct Parts {
        const Canvas* canvas = nullptr;
        const Mask* mask = nullptr;
        const RectMask2D* rectMask = nullptr;
        const Outline* outline = nullptr;
        std::vector<const Canvas*> canvases;
        std::vector<DrawnGraphic> graphics;
        std::vector<const SpriteRenderer*> sprites;
        std::vector<const LineRenderer*> lines;
        std::vector<const TextMesh*> textMeshes;
    };

    // The object's parts, sorted out again when its components changed.
    const Parts& Of(const GameObject& object);
    // Forgets the objects not looked at since the last call (destroyed or no longer drawn).
    void EndFrame();
    // How many times parts were sorted out (for tests: a kept entry costs none).
    int refreshes() const { return refreshCount; }

private:
    struct Entry {
        std::uint32_t id = 0;
        int slotCount = 0;
        bool seen = false;
        std::vector<std::pair<const Component*, int>> kept; // each kept component and its slot
        Parts parts;
    };
    static bool Holds(const Entry& entry, const GameObject& object);
    static void Refresh(Entry& entry, const GameObject& object);

    std::unordered_map<const GameObject*, Entry> entries;
    int refreshCount = 0;
};

} // namespace engine
