#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
} // namespace engine

namespace KesUtil::UI {

// One day of the check-in row: the day's reward (picture and text, filled by the host), the day's
// label, a background coloured by whether the day is past, today or to come, and a check mark.
class CheckInRewardIcon : public engine::Component {
public:
    void SetRewardIcon(std::shared_ptr<engine::Sprite> sprite, engine::Vector2 size);
    void SetRewardText(const std::string& text);
    void EnableCheck(bool enabled);
    void SetColor(const engine::Color& color);
    engine::Image* RewardIconImage() const { return rewardIcon.get(); }
    std::string RewardString() const;

    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> dayText;
    engine::Ref<engine::GameObject> check;
};

} // namespace KesUtil::UI
