/*
 * Collects the head images that still exist, in list order, so callers can use each pointer
 * without a null check.
 */
#include "Runtime/Developer/DeveloperFigure.h"

#include "engine/ui/Image.h"

namespace Kestor::Developer {

std::vector<engine::Image*> DeveloperFigure::Head() const {
    std::vector<engine::Image*> images;
    for (const engine::Ref<engine::Image>& image : head)
        if (engine::Image* live = image.get()) images.push_back(live);
    return images;
}

} // namespace Kestor::Developer
