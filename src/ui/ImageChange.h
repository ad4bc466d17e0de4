#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/Image.h"

#include <memory>
#include <vector>

// A pointer-hover receiver on an image whose enter and exit change nothing; it keeps the pointer's
// enter and exit from reaching the objects above it.
class ImageChange : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    engine::Ref<engine::Image> image;
    std::vector<std::shared_ptr<engine::Sprite>> myImages;

    void OnPointerEnter(engine::PointerEventData&) override {}
    void OnPointerExit(engine::PointerEventData&) override {}
};
