#pragma once

namespace engine {
class Transform;
}

namespace KesUtil::UI {
class ReviewPopupBase;
}

// The rating prompt as a scene lays it out on a 1080 x 1920 canvas: "ReviewPopup" holds the dimmed
// background and the "Panel" with the "Message", the "LeftButton" and "RightButton" (their
// "LeftText" and "RightText", wired to the prompt's click handlers) and the mascots "Developer":
// "Mabbet" and "Tavik", each with its "Body", "Head", "LeftHand" and "RightHand" images.
KesUtil::UI::ReviewPopupBase* BuildReviewPopup(engine::Transform* canvas);
