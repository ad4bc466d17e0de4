/*
 * Writes one day's reward, check mark and background colour into the linked UI objects and reads
 * the reward text back. Each setter resolves its reference first and does nothing when it is
 * unset, so a partly wired icon can be used.
 */
#include "Runtime/CheckInReward/CheckInRewardIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace KesUtil::UI {

void CheckInRewardIcon::SetRewardIcon(std::shared_ptr<engine::Sprite> sprite, engine::Vector2 size) {
    if (engine::Image* image = rewardIcon.get()) {
        image->sprite = std::move(sprite);
        image->rectTransform()->SetSizeDelta(size);
    }
}

void CheckInRewardIcon::SetRewardText(const std::string& text) {
    if (engine::Text* label = rewardText.get()) label->text = text;
}

void CheckInRewardIcon::EnableCheck(bool enabled) {
    if (engine::GameObject* mark = check.get()) mark->SetActive(enabled);
}

void CheckInRewardIcon::SetColor(const engine::Color& color) {
    if (engine::Image* back = background.get()) back->color = color;
}

std::string CheckInRewardIcon::RewardString() const {
    const engine::Text* label = rewardText.get();
    // A missing label and an empty one give the same result.
    return label != nullptr ? label->text : "";
}

} // namespace KesUtil::UI
