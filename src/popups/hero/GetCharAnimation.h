#pragma once

#include "common/RewardType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <vector>

// The reveal of a newly obtained reward: a result card (its pictures, the reward's name and count)
// over an animated part whose controller plays one named state per reward type; once the state has
// played to its end the animated part hides and the card's button shows. The card is this
// component's object: a reveal shows it, the button closes it.
//
// Scene elements: images 0 to 4 the card's pictures, textBoxes 0 the name and 1 the count,
// getCharObject the animated part with its Animator, btns 0 the card's close button.
class GetCharAnimation : public engine::Component {
public:
    // The share of a state's length after which its reveal counts as played.
    static constexpr float EndTime = 0.99f;

    std::vector<engine::Ref<engine::Image>> images;
    std::vector<engine::Ref<engine::Text>> textBoxes;
    engine::Ref<engine::GameObject> getCharObject;
    std::vector<engine::Ref<engine::GameObject>> btns;
    // getCharObject's controller; looked up when the component is created unless the scene wired it.
    engine::Ref<engine::Animator> animator;
    // From the start of a reveal until its state has played.
    bool isPlaying = false;

    // Starts a reveal (restarting one that plays): `rewardKind` is the hero, unit, equipment,
    // currency or ticket kind, `rewardCount` the amount or, for a unit or an equipment piece, its
    // tier; draw type 2 plays the second variant of the states.
    void OnGetChar(RewardType rewardType, int rewardKind, int rewardCount, int drawType);
    // The card's button: hides the card.
    void Close();

    void Awake() override;
    void Update() override;

private:
    void Finish();
};
