#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <vector>

// Keeps the tutorial frame's skip control off what a step needs: while the control is shown, its
// place (this object's rectangle) stands at the first of its spots that covers no control and no
// text the player sees on the screens below, else at the spot that covers the fewest. The spots are
// looked at again every few frames, as screens open and close under the control.
class TutorialSkipPlace : public engine::Component {
public:
    static constexpr int FramesBetweenLooks = 10;

    // The skip control, under this object.
    engine::Ref<engine::GameObject> control;
    // The tutorial frame, whose own controls and texts (the dialogue, the hand) do not count.
    engine::Ref<engine::Transform> frame;
    // Anchored positions of this object's rectangle, by preference.
    std::vector<engine::Vector2> spots;

    void LateUpdate() override;
    // Moves this object to the best spot now.
    void Place();

private:
    int framesToLook = 0;
    bool wasShown = false;
};
