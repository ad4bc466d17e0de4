/*
 * Keeps a list of hole images over a dimming image and animates both. Open hides all holes, so
 * holes are placed with SetMask after it and before ShowSpotAnimation, which takes their scales at
 * that moment as full size. Both hole animations save the scales first and then write multiples of
 * them, one step per frame.
 */
#include "Runtime/SpotlightView/SpotlightView.h"

#include "Runtime/Tween/CoroutineTween.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"

#include <string>
#include <utility>

namespace KesUtil {

using Tween::CoroutineTween;

void SpotlightView::Awake() {
    Holes();
}

std::vector<engine::Ref<engine::Image>>& SpotlightView::Holes() {
    // The template is added only to an empty list, so a list that was already filled keeps its own
    // hole 0.
    if (maskList.empty() && maskImage) maskList.push_back(maskImage);
    return maskList;
}

void SpotlightView::SetBackImage(engine::Image* image) {
    backImage = image;
}

void SpotlightView::SetMask(int maskIndex, engine::Vector2 position, engine::Vector2 size) {
    std::vector<engine::Ref<engine::Image>>& holes = Holes();
    const int count = static_cast<int>(holes.size());
    // With 1 hole, index 0 moves it, index 1 adds a second one, and index 2 is refused because it
    // would leave a gap.
    if (maskIndex < 0 || maskIndex > count || !maskImage) {
        engine::Debug::LogError("[SpotlightView] no hole " + std::to_string(maskIndex) + " to place; holes are added " +
                                "one index past the last (" + std::to_string(count) + ")");
        return;
    }
    if (maskIndex == count) {
        engine::GameObject* copy = engine::Instantiate(maskImage->gameObject(), maskImage->transform()->parent());
        holes.push_back(copy->GetComponent<engine::Image>());
    }
    engine::Image* hole = holes[maskIndex].get();
    if (!hole) return;
    // A copy takes over the template's active state, and Open hides existing holes, so the hole is
    // switched on here.
    hole->gameObject()->SetActive(true);
    engine::RectTransform* rect = hole->rectTransform();
    rect->SetPosition({position.x, position.y, 0});
    rect->SetSizeDelta(size);
    const engine::Vector3 scale = rect->localScale();
    // Undoes the scale an earlier animation left behind, such as 0 after a shrink; z is kept.
    rect->SetLocalScale({1, 1, scale.z});
}

void SpotlightView::SetEnableMask(int number, bool isEnabled) {
    std::vector<engine::Ref<engine::Image>>& holes = Holes();
    if (number < 0 || number >= static_cast<int>(holes.size())) return;
    if (engine::Image* hole = holes[number].get()) hole->gameObject()->SetActive(isEnabled);
}

void SpotlightView::DisableAllMask() {
    for (const engine::Ref<engine::Image>& hole : Holes())
        if (hole) hole->gameObject()->SetActive(false);
}

void SpotlightView::Open(Callback callback, float dimmedAlpha, float animationTime) {
    gameObject()->SetActive(true);
    DisableAllMask();
    CoroutineTween::Alpha(backImage.get(), 0, dimmedAlpha, animationTime, std::move(callback));
}

void SpotlightView::Close(float animationTime, Callback callback) {
    HideSpotAnimation(nullptr);
    engine::Image* back = backImage.get();
    const engine::Ref<SpotlightView> self(this);
    // The fade starts from the present alpha, so closing during the opening fade does not jump.
    // The caller's callback runs even when the view is gone by then.
    CoroutineTween::Alpha(back, back ? back->color.a : 0, 0, animationTime, [self, callback = std::move(callback)] {
        if (SpotlightView* view = self.get()) view->gameObject()->SetActive(false);
        if (callback) callback();
    });
}

void SpotlightView::ShowSpotAnimation() {
    // Two show routines at once would both write the same scales each frame.
    showRoutine.Stop();
    showRoutine = StartCoroutine(showSpotAnimation());
}

void SpotlightView::HideSpotAnimation(Callback callback) {
    // The pulse never ends by itself and would overwrite the shrinking scales.
    showRoutine.Stop();
    StartCoroutine(hideSpotAnimation(std::move(callback)));
}

void SpotlightView::SaveSizes() {
    sizeList.clear();
    for (const engine::Ref<engine::Image>& hole : Holes()) {
        // An empty reference still gets an entry, so that sizeList and maskList share their
        // indices.
        const engine::Vector3 scale = hole ? hole->transform()->localScale() : engine::Vector3::one;
        sizeList.push_back({scale.x, scale.y});
    }
}

void SpotlightView::ScaleHoles(float factor) {
    // Scales from the saved sizes, not the present ones, so factors do not multiply up from frame
    // to frame. Holes added after the save have no entry and are left alone.
    for (std::size_t i = 0; i < maskList.size() && i < sizeList.size(); ++i) {
        engine::Image* hole = maskList[i].get();
        if (!hole) continue;
        const engine::Vector3 scale = hole->transform()->localScale();
        hole->transform()->SetLocalScale({sizeList[i].x * factor, sizeList[i].y * factor, scale.z});
    }
}

engine::Routine SpotlightView::showSpotAnimation() {
    SaveSizes();
    // Takes 23 frames, with factors 0, 0.05 and so on up to 1.1, where the pulse takes over.
    for (int r = 0; r <= 110; r += 5) {
        ScaleHoles(r / 100.0f);
        co_await engine::WaitForEndOfFrame{};
    }
    for (;;) {
        for (int r = 30; r >= 0; --r) {
            // r = 30 gives (10 + 100) / 100 = 1.1 and r = 0 gives 1, so each direction takes 31
            // frames.
            ScaleHoles((r / 3.0f + 100.0f) / 100.0f);
            co_await engine::WaitForEndOfFrame{};
        }
        for (int r = 0; r <= 30; ++r) {
            ScaleHoles((r / 3.0f + 100.0f) / 100.0f);
            co_await engine::WaitForEndOfFrame{};
        }
    }
}

engine::Routine SpotlightView::hideSpotAnimation(Callback callback) {
    SaveSizes();
    // Takes 11 frames from the scale just saved: a hole caught at 1.05 goes to 1.05, 0.945 and so
    // on down to 0.
    for (int r = 100; r >= 0; r -= 10) {
        ScaleHoles(r / 100.0f);
        co_await engine::WaitForEndOfFrame{};
    }
    if (callback) callback();
}

} // namespace KesUtil
