/*
 * Sorts an object's components by type with dynamic_casts and caches the outcome under the
 * object's address. Lookups enter through Of, which tests the cached entry with Holds, rebuilds it
 * with Refresh when the test fails, and marks it seen. EndFrame drops the entries left unmarked
 * and resets the marks, so it belongs after a frame's last lookup.
 */
#include "engine/backend/DrawnComponents.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

#include <iterator>
#include <utility>

namespace engine {

namespace {

// The component's place in the parts, when it has one; false when the renderer does not read it.
bool Sort(const Component& component, DrawnComponents::Parts& parts) {
    using Kind = DrawnComponents::GraphicKind;
    if (const auto* graphic = dynamic_cast<const Graphic*>(&component)) {
        const Kind kind = dynamic_cast<const Image*>(graphic)      ? Kind::Image
                          : dynamic_cast<const RawImage*>(graphic) ? Kind::RawImage
                          : dynamic_cast<const Text*>(graphic)     ? Kind::Text
                                                                   : Kind::Other;
        parts.graphics.push_back({graphic, kind});
    } else if (const auto* canvas = dynamic_cast<const Canvas*>(&component)) {
        // The first canvas in slot order stays in `canvas`, while the list takes them all.
        if (!parts.canvas) parts.canvas = canvas;
        parts.canvases.push_back(canvas);
    } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&component)) {
        parts.sprites.push_back(sprite);
    } else if (const auto* line = dynamic_cast<const LineRenderer*>(&component)) {
        parts.lines.push_back(line);
    } else if (const auto* mesh = dynamic_cast<const TextMesh*>(&component)) {
        parts.textMeshes.push_back(mesh);
    } else if (const auto* mask = dynamic_cast<const Mask*>(&component)) {
        if (!parts.mask) parts.mask = mask;
    } else if (const auto* rectMask = dynamic_cast<const RectMask2D*>(&component)) {
        if (!parts.rectMask) parts.rectMask = rectMask;
    } else if (const auto* outline = dynamic_cast<const Outline*>(&component)) {
        if (!parts.outline) parts.outline = outline;
    } else {
        return false;
    }
    return true;
}

} // namespace

// The address alone does not identify an object, since a new one can be allocated where a
// destroyed one stood; the id tells them apart. Kept pointers are compared, not dereferenced, so a
// component that is gone merely fails the match.
bool DrawnComponents::Holds(const Entry& entry, const GameObject& object) {
    if (entry.id != object.GetInstanceID() || entry.slotCount != object.componentSlotCount()) return false;
    for (const auto& [component, slot] : entry.kept)
        if (object.ComponentAt(slot) != component) return false;
    return true;
}

void DrawnComponents::Refresh(Entry& entry, const GameObject& object) {
    entry.id = object.GetInstanceID();
    entry.slotCount = object.componentSlotCount();
    entry.kept.clear();
    entry.parts = {};
    for (int slot = 0; slot < entry.slotCount; ++slot) {
        const Component* component = object.ComponentAt(slot);
        // Empty slots and types Sort rejects are not kept, so removing a component the renderer
        // does not read leaves the entry valid.
        if (component && Sort(*component, entry.parts)) entry.kept.emplace_back(component, slot);
    }
}

const DrawnComponents::Parts& DrawnComponents::Of(const GameObject& object) {
    Entry& entry = entries[&object];
    // A slot count of 0 marks an entry just created by the lookup above. An object without slots
    // looks the same, so it is sorted, and counted, on every call.
    if (entry.slotCount == 0 || !Holds(entry, object)) {
        Refresh(entry, object);
        ++refreshCount;
    }
    entry.seen = true;
    // The reference survives later insertions into the map, but not EndFrame erasing the entry.
    return entry.parts;
}

void DrawnComponents::EndFrame() {
    for (auto it = entries.begin(); it != entries.end();)
        it = std::exchange(it->second.seen, false) ? std::next(it) : entries.erase(it);
}

} // namespace engine
