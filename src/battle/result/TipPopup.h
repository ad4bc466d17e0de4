#pragma once

#include "common/CallBack.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>
#include <memory>
#include <vector>

// The battle's tips. At the start of selected campaign stages a start tip (picture, title, text)
// opens beside the card of the stage's boss, which counts as seen in the monster collection from
// then on (an entry of the collection only moves forward: a claimed one stays claimed); the battle is
// paused while it is open. After a failed campaign stage the failure tip of
// the enemy that downed the last squad unit shows inside the stage result.
class CollectionSlot;

class TipPopup : public engine::Component {
public:
    static constexpr int StartTips = 13;
    static constexpr float ShowDelay = 0.5f;
    static constexpr float ButtonDelay = 1.0f;

    // Start tip n uses picture n; the failure tips use pictures 2, 5, 6, 7, 9, 10 and 13.
    std::vector<std::shared_ptr<engine::Sprite>> tipSprites;
    // 0 the start tip's picture, 1 the failure tip's.
    std::vector<engine::Ref<engine::Image>> tipImages;
    // 0 start tip title, 1 start tip text, 2 failure tip text, 3 the word "Yes".
    std::vector<engine::Ref<engine::Text>> tiptexts;
    // 0 the start tip panel, 1 the failure tip panel.
    std::vector<engine::Ref<engine::GameObject>> tips;
    // The monster collection's card of the boss.
    engine::Ref<CollectionSlot> collectionSlot;
    engine::Ref<engine::Button> startTipBtn;
    int stage = 0;
    // The stages with a start tip; the tip number is the position in this list.
    std::array<int, StartTips> showAbleStageIndexs{0, 2, 3, 4, 5, 6, 7, 11, 12, 16, 22, 24, 25};

    // The word "Yes"; the start tip of the chosen campaign stage (the first stage's comes from the
    // control drill instead).
    void Start() override;

    void SetLanguege();
    void SetStartTip();
    void SetResultTip();
    // Shows or hides the start tip panel, holding one pause of the game clock while it is shown.
    void WaitShowCollection(bool isOn);
    void ActivateButton();
    engine::Routine InvokeDelay(CallBack::CallBackVoid action, float delay);
    // The failure tip of an enemy: the tip word key, and the picture as the result.
    static int GetEnemyIndexType(int index, int& tipIndex);

private:
    // The start tip panel holds its pause.
    bool pauseHeld = false;

    void ShowBossCard();
    static void SetPicture(const engine::Ref<engine::Image>& image,
                           const std::vector<std::shared_ptr<engine::Sprite>>& sprites, int picture);
    void SetText(int index, const std::string& text);
};
