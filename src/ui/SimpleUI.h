#pragma once

#include "common/CallBack.h"
#include "common/GlobalData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/LanguegeFont.h"
#include "ui/SCROLLTYPE.h"
#include "ui/ScrollLayout.h"

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

// The base of every screen, popup, heads-up display and list slot. The scene wires its control
// arrays and the derived screen addresses them by index. The base gives each screen:
// - presses of its buttons: the interface click sound at once, then ButtonFuntion one frame later
//   with the button object's name; while one press is pending, further presses of the screen are
//   dropped without sound and its closes are ignored;
// - value changes of its toggles: ToggleFuntion at once (program writes too);
// - its texts registered with the word registry and refilled by SetLanguage at start-up and on
//   every language change;
// - opening and closing of its popup panel;
// - the lists of slots in its scroll view, and a few timed routines.
//
// Derived screens override StartUp (never Start) and call the base first; an override of OnDisable
// calls the base too. The timed routines and TouchButton are started on this screen
// (StartCoroutine of this component), whose life they share.
class SimpleUI : public engine::Component {
public:
    // One text of a screen and the word lines it shows.
    struct TextBoxes {
        engine::Ref<engine::Text> textBoxes;
        LanguegeFont languegeFont = LanguegeFont::Regular;
        // Only the first entry is read: END marks a text that keeps what the scene wrote.
        std::vector<GlobalData::WORDNAME> wordType;
        std::vector<int> wordIndex;
        int lineCount = 0;
        std::vector<std::string> line;

        using Word = std::tuple<GlobalData::WORDNAME, int, std::string>;

        // Clears the text of a record bound to words; changes no font.
        void SetFont();
        // Clears the text and binds the record to the given lines (table, index, key), in order.
        void SetLanguage(const std::vector<Word>& words);
    };

    engine::Ref<engine::RectTransform> myRectTransform;
    std::vector<engine::Ref<engine::RectTransform>> uiObjs;
    std::vector<std::shared_ptr<engine::Sprite>> pics;
    std::vector<engine::Ref<engine::Image>> images;
    std::vector<engine::Ref<engine::Button>> btns;
    std::vector<engine::Ref<engine::Toggle>> toggles;
    // Fixed once the screen has started: the word registry keeps the address of each record.
    std::vector<TextBoxes> textBoxes;
    std::vector<engine::Ref<engine::GameObject>> noticeObject;
    engine::Ref<engine::GameObject> popuppanel;
    // The content of the screen's scroll view: its parent is the viewport, whose parent carries the
    // ScrollRect. The viewport's pivot sits at its top left, so the content's origin is the list's top.
    engine::Ref<engine::RectTransform> scrollcontent;
    // The slot template; each copy carries a SimpleUI-derived component.
    engine::Template slotpre;
    std::map<std::string, engine::Ref<engine::Button>, std::less<>> btnsDict;
    std::vector<engine::Ref<engine::GameObject>> scrollslots;
    // On a slot: its owner screen's object and its index at the last layout.
    engine::Ref<engine::GameObject> scrollparent;
    int slotindex = 0;
    SCROLLTYPE sctype = SCROLLTYPE::vritical_scroll;
    engine::Ref<engine::GameObject> scpa;
    int starray = 1;
    float scrollxgap = 10.0f;
    float scrollygap = 10.0f;
    // A press of this screen is pending: accepted, not yet dispatched.
    bool istouch = false;
    int contentAddSize = 0;
    int currentScrollNum = 0;
    engine::RoutineHandle drawRoutine;
    float firstgapy = 0.0f;

    const std::vector<engine::Ref<engine::GameObject>>& Scrollslots() const { return scrollslots; }
    // The popup panel exists and is shown with all its parents.
    bool popupActive() const;
    // The wired button of that object name (the later one of two with the same name); none for a
    // name that no wired button carries.
    engine::Button* GetButton(std::string_view buttonName) const;

    virtual void ButtonFuntion(const std::string& btnname, const std::string& tagname);
    virtual void ToggleFuntion(const std::string& togglename, const std::string& tagname, bool ison);
    virtual void SetLanguage();
    // Runs once, before the screen's first frame: wires the buttons and toggles and fills the texts.
    virtual void StartUp();
    // Shows the panel and puts the list back at its top.
    virtual void SetOpenPopUp();
    // Hides the panel, unless a press is pending; `state` means what each override makes of it.
    virtual void SetClosePopUp(int state);
    virtual void CheckNotice();
    virtual void EnterPointer();
    virtual void ExitPointer();
    // Resets a slot's content before it is reused.
    virtual void ResetSlot();

    // The press entry of every wired button.
    void ButtonClicked(engine::GameObject* btnobj);
    // The deferred dispatch of a press: after `delaytime` seconds (0: the next frame) the pending
    // mark is cleared, then ButtonFuntion runs.
    engine::Routine TouchButton(std::string btnname, std::string tagname, float delaytime);
    // The value-change entry of every wired toggle: ToggleFuntion, then the toggle's
    // "Background/Checkmark/checkpic" follows the value when it exists.
    void ToggleClicked(engine::GameObject* toggleobj);
    // Registers the screen and its texts for the language refresh, clears the texts bound to words
    // and calls SetLanguage.
    void SetFontLanguage();
    // Pointer enter and exit of the screen's own object reach EnterPointer and ExitPointer.
    void SetHoverOnEventTrigger();

    // Shows the object, then hides it once `seconds` of frame time have passed (0: in the same call).
    engine::Routine ActiveObject(engine::Ref<engine::GameObject> obj, float seconds);
    // Shows the object and plays its legacy clip "OpenUI" when it has one.
    static void OpenText(engine::GameObject* obj);
    // Plays the object's legacy clip "CloseUI" when it has one; does not hide it.
    static void CloseText(engine::GameObject* obj);
    // Counts the text from `start` to `end` over `seconds`, written without decimals.
    engine::Routine TextLerf(engine::Ref<engine::Text> text, int start, int end, float seconds);
    // Fills the image from `start` to `end` over `seconds`.
    engine::Routine ImageLerf(engine::Ref<engine::Image> image, int start, int end, float seconds);
    // Calls `callback` (when given) once more than `seconds` of frame time have passed.
    engine::Routine WaitNextTime(float seconds, CallBack::CallBackVoid callback);
    // Jolts the transform within a sphere of 16 units every 0.05 s for `seconds`, then puts it back.
    engine::Routine ShakeObject(engine::Ref<engine::Transform> transform, float seconds);

    // The list operations. The content's children double as the slot pool: every slot ever made
    // stays a child, hidden ones are the spares that adding reuses.
    //
    // Stores the owner handed to the slots, the direction, the slots per line and the gaps, then
    // makes `slotnum` slots (`verticalGap` leads a vertical list).
    void CreateScrollView(SCROLLTYPE scrolltype, engine::GameObject* pa, int slotnum, int slotarray, float xgap,
                          float ygap, float verticalGap);
    // Appends one slot, reusing the hidden child at the slot count's position when there is one.
    // The argument is not used.
    void AddScrollSlot(float vertical = 0.0f);
    // Hides every slot and empties the list; the objects stay for reuse.
    void ClearScollSlot();
    // Removes one listed slot and lays the rest out again; a slot that is not listed changes nothing.
    void DelScrollSlot(engine::GameObject* obj);
    // Drops the first hidden slot from the list and lays out again.
    void SortScollSlot();
    // Lays out again the shown slots in list order (hidden ones keep their place as a gap). The
    // argument is not used.
    void SortScroll(float vertical = 10.0f);
    // Gives every listed slot its owner and index and lays it out again.
    void SetCurrentScrollInfo();
    // Renumbers the shown slots in list order.
    void OnResetScrollIndex();
    // Hides the shown slots and reveals them one by one, `waitDelay` seconds apart, the first at once.
    void DelayShowScrollSlot(float waitDelay);
    // Scrolls the content so that the slot is in view.
    void SetVerticalSlotToContentPosition(engine::RectTransform* slot);
    void SetHorizontalSlotToContentPosition(engine::RectTransform* slot);

    // array[start] .. array[endExclusive - 1] as a new array; nothing for an empty, inverted or
    // out-of-range range.
    template <class T>
    static std::optional<std::vector<T>> GetArrData(int startIndex, int endIndexExclusive, std::span<const T> array) {
        if (endIndexExclusive - startIndex < 1 || startIndex < 0 || endIndexExclusive > static_cast<int>(array.size()))
            return std::nullopt;
        return std::vector<T>(array.begin() + startIndex, array.begin() + endIndexExclusive);
    }
    template <class T>
    static std::optional<std::vector<T>> GetArrData(int startIndex, int endIndexExclusive,
                                                    const std::vector<T>& array) {
        return GetArrData(startIndex, endIndexExclusive, std::span<const T>(array));
    }

    // On a slot: the owner screen's component of type T; none without an owner or such a component.
    template <class T> T* ScrollParentScript() const {
        engine::GameObject* owner = scrollparent.get();
        return owner ? owner->GetComponent<T>() : nullptr;
    }

    void Start() override;
    // The pending press dies with the dispatch routine, so the mark goes too.
    void OnDisable() override;

private:
    engine::Routine DrawSlots(float waitDelay);
    ScrollLayout Layout() const;
    // Sizes the content along the scroll direction for `count` slots of the reference size.
    void SizeContent(int count, engine::Vector2 reference);
    // The slot learns its owner and index and is placed by the grid table at `index`, with its own
    // size against the reference size.
    void PlaceSlot(engine::GameObject* slot, int index, engine::Vector2 reference, float extraX = 0.0f);
    void PlayClickSound() const;
};
