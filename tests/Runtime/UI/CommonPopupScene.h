#pragma once

namespace KesUtil::UI {
class CommonPopup;
}

namespace engine {
class Transform;
}

// The common popup as a scene lays it out on a 1080 x 1920 canvas: "CommonPopup" holds the
// full-screen "Dimmed" background (its button raises OnClickDimmed) and the inner panel "Popup",
// a column that fits its shown parts: the "Header" (the "Title" and the "CloseButton"), the
// "MainMessage", the "SubMessage", the "InputField" (with its "Placeholder"), the row of the
// "LeftButton" (its "LeftButtonText" and "LeftButtonIcon") and the "RightButton" (the same), and
// the "BottomButton" with its "BottomButtonText". The popup starts hidden.
KesUtil::UI::CommonPopup* BuildCommonPopup(engine::Transform* canvas);
