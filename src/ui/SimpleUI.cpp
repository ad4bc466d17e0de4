/*
 * Gives screens their common behaviour: control events become virtual calls, texts are registered
 * for language changes, list slots are pooled and laid out, and small effects run as routines.
 * StartUp wires the controls; a button press then passes through ButtonClicked and TouchButton to
 * ButtonFuntion, with istouch blocking another press in between, while a toggle change is handled
 * in the same call. The list methods share scrollslots, currentScrollNum and the layout fields
 * stored by CreateScrollView. Where they place a slot, SizeContent has to come before PlaceSlot,
 * because the position depends on the content's size.
 */
#include "ui/SimpleUI.h"

#include "common/GameStatic.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/render/Animation.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ScrollRect.h"
#include "ui/SoundSystem.h"

#include <algorithm>

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;

// A missing object or one without a rect transform counts as size zero, so callers need no test of
// their own.
Vector2 SizeOf(const GameObject* object) {
    const engine::RectTransform* rect = object ? object->rectTransform() : nullptr;
    return rect ? rect->rect().size() : Vector2();
}

engine::RectTransform::Axis ScrollAxis(SCROLLTYPE type) {
    return type == SCROLLTYPE::vritical_scroll ? engine::RectTransform::Axis::Vertical
                                               : engine::RectTransform::Axis::Horizontal;
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

// A record without word types keeps its text, just like one whose first type is END.
void SimpleUI::TextBoxes::SetFont() {
    if (textBoxes && !wordType.empty() && wordType.front() != GlobalData::WORDNAME::END) textBoxes->text.clear();
}

// The three lists are rebuilt together and stay equally long: entry i of wordType, wordIndex and
// line describes the same word line, and lineCount is their common length.
void SimpleUI::TextBoxes::SetLanguage(const std::vector<Word>& words) {
    if (textBoxes) textBoxes->text.clear();
    lineCount = static_cast<int>(words.size());
    wordType.clear();
    wordIndex.clear();
    line.clear();
    for (const auto& [table, index, key] : words) {
        wordType.push_back(table);
        wordIndex.push_back(index);
        line.push_back(key);
    }
}

bool SimpleUI::popupActive() const {
    return popuppanel && popuppanel->activeInHierarchy();
}

engine::Button* SimpleUI::GetButton(std::string_view buttonName) const {
    // The map's transparent comparator lets a string_view be looked up without building a
    // std::string.
    auto found = btnsDict.find(buttonName);
    return found == btnsDict.end() ? nullptr : found->second.get();
}

void SimpleUI::ButtonFuntion(const std::string&, const std::string&) {}
void SimpleUI::ToggleFuntion(const std::string&, const std::string&, bool) {}
void SimpleUI::SetLanguage() {}
void SimpleUI::CheckNotice() {}
void SimpleUI::EnterPointer() {}
void SimpleUI::ExitPointer() {}
void SimpleUI::ResetSlot() {}

void SimpleUI::Start() {
    StartUp();
}

void SimpleUI::OnDisable() {
    istouch = false;
}

void SimpleUI::StartUp() {
    if (!myRectTransform) myRectTransform = gameObject()->rectTransform();
    // The listeners hold handles, so a copy of the screen's objects calls its own copy.
    const Ref<SimpleUI> self(this);
    for (const Ref<engine::Button>& button : btns) {
        if (!button) continue;
        const Ref<GameObject> object(button->gameObject());
        button->onClick.AddListener([self, object] {
            if (self && object) self->ButtonClicked(object.get());
        });
        // The key is the name at start-up. A later rename of the object does not move it here,
        // though ButtonFuntion receives the name held at the press.
        btnsDict[object->name] = button;
    }
    for (const Ref<engine::Toggle>& toggle : toggles) {
        if (!toggle) continue;
        const Ref<GameObject> object(toggle->gameObject());
        toggle->onValueChanged.AddListener([self, object](bool) {
            if (self && object) self->ToggleClicked(object.get());
        });
    }
    // This calls the derived SetLanguage, so that override runs before whatever a derived StartUp
    // does after its base call and must not depend on it.
    SetFontLanguage();
}

void SimpleUI::ButtonClicked(GameObject* btnobj) {
    if (istouch || !btnobj) return;
    PlayClickSound();
    // The mark goes up before the routine is started, since TouchButton is what takes it down
    // again.
    istouch = true;
    // A screen whose own object is hidden cannot run the dispatch; the press is lost, not the screen.
    if (!StartCoroutine(TouchButton(btnobj->name, btnobj->tag, 0.0f)).IsRunning()) istouch = false;
}

void SimpleUI::PlayClickSound() const {
    const auto group = GameStatic::effectSoundNames.find(EffectSoundTypes::Interface);
    // With no interface sound group, or an empty one, the press goes on silently.
    if (group == GameStatic::effectSoundNames.end() || group->second.empty()) return;
    SoundSystem::Instance().PlayUISound(group->second.front());
}

// The strings are taken by value because the routine outlives the call that started it; references
// to the button object's name and tag could dangle after the wait.
engine::Routine SimpleUI::TouchButton(std::string btnname, std::string tagname, float delaytime) {
    co_await engine::WaitForSeconds{delaytime};
    // Has to come before the dispatch: a handler that closes its popup goes through SetClosePopUp,
    // which does nothing while the mark is set.
    istouch = false;
    ButtonFuntion(btnname, tagname);
}

void SimpleUI::ToggleClicked(GameObject* toggleobj) {
    if (!toggleobj) return;
    const engine::Toggle* toggle = toggleobj->GetComponent<engine::Toggle>();
    // An object without a toggle component is reported as off.
    const bool on = toggle && toggle->isOn();
    ToggleFuntion(toggleobj->name, toggleobj->tag, on);
    if (engine::Transform* checkpic = toggleobj->transform()->Find("Background/Checkmark/checkpic"))
        checkpic->gameObject()->SetActive(on);
}

void SimpleUI::SetFontLanguage() {
    GlobalData& words = GlobalData::Instance();
    // Taken by reference because the record's own address is registered; a copy would leave the
    // registry pointing at a dead local.
    for (TextBoxes& record : textBoxes) {
        words.AddUi(this);
        words.AddTexts(&record, this);
        // Emptying comes before SetLanguage fills the texts, so a bound text that the override
        // does not cover stays blank instead of showing what the scene wrote.
        record.SetFont();
    }
    SetLanguage();
}

// The listeners test their handle first, so a pointer event arriving after the screen is gone
// calls nothing.
void SimpleUI::SetHoverOnEventTrigger() {
    auto* trigger = gameObject()->AddComponent<engine::EventTrigger>();
    const Ref<SimpleUI> self(this);
    trigger->On(engine::EventTriggerType::PointerEnter).AddListener([self](engine::PointerEventData&) {
        if (self) self->EnterPointer();
    });
    trigger->On(engine::EventTriggerType::PointerExit).AddListener([self](engine::PointerEventData&) {
        if (self) self->ExitPointer();
    });
}

void SimpleUI::SetOpenPopUp() {
    SetShown(popuppanel, true);
    if (scrollcontent) scrollcontent->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void SimpleUI::SetClosePopUp(int) {
    if (istouch) return;
    SetShown(popuppanel, false);
    istouch = false;
}

engine::Routine SimpleUI::ActiveObject(Ref<GameObject> obj, float seconds) {
    SetShown(obj, true);
    for (float elapsed = 0.0f; elapsed < seconds; elapsed += engine::Time::deltaTime())
        co_await engine::NextFrame{};
    // The handle is tested again here, since the object may have been destroyed during the wait.
    SetShown(obj, false);
}

void SimpleUI::OpenText(GameObject* obj) {
    if (!obj) return;
    obj->SetActive(true);
    if (auto* animation = obj->GetComponent<engine::Animation>()) animation->Play("OpenUI");
}

void SimpleUI::CloseText(GameObject* obj) {
    if (!obj) return;
    if (auto* animation = obj->GetComponent<engine::Animation>()) animation->Play("CloseUI");
}

// Interpolates by elapsed share: from 0 to 100 over 2 seconds, it writes 25 at 0.5 seconds. The
// exact end value is written after the loop, because frame times seldom land on the duration. The
// loop also ends when the text is destroyed.
engine::Routine SimpleUI::TextLerf(Ref<engine::Text> text, int start, int end, float seconds) {
    const auto written = [](float value) { return engine::FormatNumber(value, "F0"); };
    for (float elapsed = engine::Time::deltaTime(); text; elapsed += engine::Time::deltaTime()) {
        // Leaving before the division also covers a duration of zero, which goes straight to the
        // end value.
        if (elapsed >= seconds) break;
        text->text = written(static_cast<float>(start) + static_cast<float>(end - start) * (elapsed / seconds));
        co_await engine::NextFrame{};
    }
    if (text) text->text = written(static_cast<float>(end));
}

// Follows the same steps as TextLerf but sets the start value first. A fill from 0 to 1 over 2
// seconds stands at 0.25 after 0.5 seconds.
engine::Routine SimpleUI::ImageLerf(Ref<engine::Image> image, int start, int end, float seconds) {
    if (image) image->SetFillAmount(static_cast<float>(start));
    for (float elapsed = engine::Time::deltaTime(); image; elapsed += engine::Time::deltaTime()) {
        if (elapsed >= seconds) break;
        image->SetFillAmount(static_cast<float>(start) + static_cast<float>(end - start) * (elapsed / seconds));
        co_await engine::NextFrame{};
    }
    if (image) image->SetFillAmount(static_cast<float>(end));
}

engine::Routine SimpleUI::WaitNextTime(float seconds, CallBack::CallBackVoid callback) {
    // The inclusive test makes even zero seconds wait at least one frame, so the callback never
    // runs before the first suspension.
    for (float elapsed = 0.0f; elapsed <= seconds; elapsed += engine::Time::deltaTime())
        co_await engine::NextFrame{};
    if (callback) callback();
}

engine::Routine SimpleUI::ShakeObject(Ref<engine::Transform> transform, float seconds) {
    constexpr float JoltInterval = 0.05f;
    constexpr float JoltRadius = 16.0f;
    if (!transform) co_return;
    // Each jolt is measured from this point and not from the last position, so the object cannot
    // drift away. Run one shake at a time on a transform, as the resting place is read only at the
    // start.
    const engine::Vector3 rest = transform->localPosition();
    float sinceJolt = 0.0f;
    for (float elapsed = 0.0f; elapsed <= seconds && transform; co_await engine::NextFrame{}) {
        const float step = engine::Time::deltaTime();
        elapsed += step;
        sinceJolt += step;
        // The timer restarts from zero, so the real spacing is rounded up to whole frames: with
        // frames of 0.02 s, a jolt comes at 0.06 s.
        if (sinceJolt > JoltInterval) {
            transform->SetLocalPosition(rest + engine::Random::insideUnitSphere() * JoltRadius);
            sinceJolt = 0.0f;
        }
    }
    if (transform) transform->SetLocalPosition(rest);
}

// Built anew from the fields for each use, so a changed gap or direction takes effect at the next
// placement.
ScrollLayout SimpleUI::Layout() const {
    return {sctype, starray, scrollxgap, scrollygap, firstgapy, static_cast<float>(contentAddSize)};
}

// Reads scrollcontent without a test, as PlaceSlot does; callers must have checked it.
void SimpleUI::SizeContent(int count, Vector2 reference) {
    scrollcontent->SetSizeWithCurrentAnchors(ScrollAxis(sctype), Layout().ContentLength(count, reference));
}

void SimpleUI::PlaceSlot(GameObject* slot, int index, Vector2 reference, float extraX) {
    // Owner and index are handed over before the rect test, so a slot that cannot be placed still
    // learns both.
    if (auto* slotScreen = slot->GetComponent<SimpleUI>()) {
        slotScreen->scrollparent = scpa;
        slotScreen->slotindex = index;
    }
    engine::RectTransform* rect = slot->rectTransform();
    if (!rect) return;
    Vector2 position = Layout().SlotPosition(index, scrollcontent->rect().size(), reference, rect->rect().size());
    position.x += extraX;
    rect->SetAnchoredPosition(position);
}

// Expects an empty list: new slots are appended to scrollslots, but their names and positions
// count from 0. The settings are stored before the content check, so they hold even when no slot
// can be made.
void SimpleUI::CreateScrollView(SCROLLTYPE scrolltype, GameObject* pa, int slotnum, int slotarray, float xgap,
                                float ygap, float verticalGap) {
    scpa = pa;
    sctype = scrolltype;
    starray = slotarray;
    scrollxgap = xgap;
    scrollygap = ygap;
    if (scrolltype == SCROLLTYPE::vritical_scroll) firstgapy = verticalGap;
    if (!scrollcontent) {
        engine::Debug::LogError("CreateScrollView on '" + gameObject()->name + "': the screen has no scroll content");
        return;
    }
    // Climbs from content to viewport to scroll view. If a step is missing, only the scroll
    // direction is left unset and the slots are still made.
    engine::Transform* viewport = scrollcontent->parent();
    if (auto* view = viewport && viewport->parent()
                         ? viewport->parent()->gameObject()->GetComponent<engine::ScrollRect>()
                         : nullptr) {
        view->vertical = scrolltype == SCROLLTYPE::vritical_scroll;
        view->horizontal = !view->vertical;
    }
    for (int i = 0; i < slotnum && slotpre; ++i) {
        GameObject* slot = engine::Instantiate(slotpre, scrollcontent.get());
        // Copies are all alike, so the first one gives the template's size.
        if (i == 0) SizeContent(slotnum, SizeOf(slot));
        slot->name = std::to_string(i);
        PlaceSlot(slot, i, SizeOf(slot));
        scrollslots.emplace_back(slot);
        ++currentScrollNum;
    }
}

void SimpleUI::AddScrollSlot(float) {
    if (!scrollcontent || !slotpre) {
        engine::Debug::LogError("AddScrollSlot on '" + gameObject()->name + "': no scroll content or slot template");
        return;
    }
    // The count serves both as the new slot's index and as the place to look for a spare. With 3
    // slots shown among 5 children, child 3 is tried; with 3 among 3, a new copy is made.
    const int k = currentScrollNum;
    engine::Transform* content = scrollcontent.get();
    // The shown slots lead the child order, so the child at the count's position is the first spare
    // when it is hidden. Its own flag decides: a hidden screen must not take a shown slot for a spare.
    engine::Transform* spare = k < content->childCount() ? content->GetChild(k) : nullptr;
    GameObject* slot =
        spare && !spare->gameObject()->activeSelf() ? spare->gameObject() : engine::Instantiate(slotpre, content);
    scrollslots.emplace_back(slot);
    // Keeps the shown slots ahead of the hidden ones, which the spare lookup of the next call
    // relies on. With A and B shown and spare S behind them, the order becomes S, A, B.
    slot->transform()->SetAsFirstSibling();
    slot->SetActive(true);
    slot->name = std::to_string(k);
    currentScrollNum = k + 1;
    SizeContent(k + 1, SizeOf(slot));
    PlaceSlot(slot, k, SizeOf(slot));
}

void SimpleUI::ClearScollSlot() {
    for (const Ref<GameObject>& slot : scrollslots)
        SetShown(slot, false);
    // Only the handles go. The hidden objects remain children of the content, and with the count
    // at 0 the next add looks for its spare at child 0.
    scrollslots.clear();
    currentScrollNum = 0;
}

void SimpleUI::DelScrollSlot(GameObject* obj) {
    auto listed = std::find(scrollslots.begin(), scrollslots.end(), obj);
    if (!obj || listed == scrollslots.end()) return;
    obj->SetActive(false);
    scrollslots.erase(listed);
    currentScrollNum = std::max(currentScrollNum - 1, 0);
    if (!scrollcontent) return;
    // With no slot left there is none to measure, so the content length is set to zero directly.
    if (currentScrollNum == 0) {
        scrollcontent->SetSizeWithCurrentAnchors(ScrollAxis(sctype), 0.0f);
        return;
    }
    // The first remaining slot's size stands for the whole list here, whereas SortScroll measures
    // each slot by itself.
    const Vector2 reference = SizeOf(scrollslots.front().get());
    SizeContent(currentScrollNum, reference);
    // The layout after a deletion sits 6 units further right in a vertical list, as the lists
    // always have; callers lay out again with SortScroll when they need the plain grid.
    const float extraX = sctype == SCROLLTYPE::vritical_scroll ? 6.0f : 0.0f;
    // The smaller of the two numbers keeps the index inside the list should the count and the list
    // differ.
    const int count = std::min(currentScrollNum, static_cast<int>(scrollslots.size()));
    for (int i = 0; i < count; ++i) {
        GameObject* slot = scrollslots[i].get();
        if (!slot) continue;
        // Names follow the new indexes: after slot 1 of 0, 1 and 2 is removed, the old slot 2 is
        // called "1".
        slot->name = std::to_string(i);
        PlaceSlot(slot, i, reference, extraX);
    }
}

void SimpleUI::SortScollSlot() {
    // A handle whose object is gone is not taken for hidden and stays in the list. One call drops
    // at most one slot, so several hidden slots need several calls.
    auto hidden = std::find_if(scrollslots.begin(), scrollslots.end(),
                               [](const Ref<GameObject>& slot) { return slot && !slot->activeSelf(); });
    if (hidden != scrollslots.end()) {
        scrollslots.erase(hidden);
        currentScrollNum = std::max(currentScrollNum - 1, 0);
    }
    SortScroll(10.0f);
}

void SimpleUI::SortScroll(float) {
    if (!scrollcontent) return;
    const int count = std::min(currentScrollNum, static_cast<int>(scrollslots.size()));
    for (int i = 0; i < count; ++i) {
        GameObject* slot = scrollslots[i].get();
        if (!slot || !slot->activeSelf()) continue;
        // Moving each slot to the front in turn reverses the child order, so slots 0, 1, 2 end as
        // children 2, 1, 0, ahead of the hidden ones.
        slot->transform()->SetAsFirstSibling();
        // The last shown slot decides the final length: with slots 0 and 2 shown and 1 and 3
        // hidden, the content ends up sized for three.
        SizeContent(i + 1, SizeOf(slot));
        PlaceSlot(slot, i, SizeOf(slot));
    }
}

// Runs over the whole list whatever the count says, hidden slots included, and leaves the child
// order alone.
void SimpleUI::SetCurrentScrollInfo() {
    if (!scrollcontent) return;
    for (int i = 0; i < static_cast<int>(scrollslots.size()); ++i) {
        GameObject* slot = scrollslots[i].get();
        if (!slot) continue;
        SizeContent(i + 1, SizeOf(slot));
        PlaceSlot(slot, i, SizeOf(slot));
    }
}

// Changes slotindex only; object names and positions stay as they are.
void SimpleUI::OnResetScrollIndex() {
    const int count = std::min(currentScrollNum, static_cast<int>(scrollslots.size()));
    for (int i = 0; i < count; ++i) {
        if (scrollslots[i])
            if (auto* slotScreen = scrollslots[i]->GetComponent<SimpleUI>()) slotScreen->slotindex = i;
    }
}

void SimpleUI::DelayShowScrollSlot(float waitDelay) {
    drawRoutine = StartCoroutine(DrawSlots(waitDelay));
}

engine::Routine SimpleUI::DrawSlots(float waitDelay) {
    if (scrollslots.empty()) co_return;
    // The index is tested on each use because the list may shrink between two frames of the
    // reveal.
    const auto shownSlot = [this](int i) -> GameObject* {
        return i < static_cast<int>(scrollslots.size()) ? scrollslots[i].get() : nullptr;
    };
    for (int i = 0; i < currentScrollNum; ++i)
        if (GameObject* slot = shownSlot(i)) slot->SetActive(false);
    // Starting with the full delay already waited makes the first slot appear on the first pass.
    float waiting = waitDelay;
    // The frame wait sits in the loop header so that `continue` passes through it too, which also
    // limits the reveal to one slot per frame. With a delay of 0.1 s and frames of 0.04 s, the
    // next slot appears after three frames.
    for (int c = 0; c < currentScrollNum; co_await engine::NextFrame{}) {
        waiting += engine::Time::deltaTime();
        if (waiting < waitDelay) continue;
        if (GameObject* slot = shownSlot(c)) slot->SetActive(true);
        waiting = 0.0f;
        ++c;
    }
}

// Works with the slot's distance from the content's origin. With a viewport 400 high, a slot at
// 300 puts the content back at 0 and a slot at 900 moves it to 500. Without a viewport the height
// counts as 0, so the offset is the whole distance.
void SimpleUI::SetVerticalSlotToContentPosition(engine::RectTransform* slot) {
    if (!slot || !scrollcontent) return;
    const auto* viewport = dynamic_cast<const engine::RectTransform*>(scrollcontent->parent());
    const float view = viewport ? engine::Mathf::Abs(viewport->rect().height) : 0.0f;
    const float y = engine::Mathf::Abs(slot->anchoredPosition().y);
    scrollcontent->SetLocalPosition({0.0f, view > y ? 0.0f : y - view, 0.0f});
}

void SimpleUI::SetHorizontalSlotToContentPosition(engine::RectTransform* slot) {
    if (!slot || !scrollcontent) return;
    const auto* viewport = dynamic_cast<const engine::RectTransform*>(scrollcontent->parent());
    const float view = viewport ? engine::Mathf::Abs(viewport->rect().width) : 0.0f;
    const float x = engine::Mathf::Abs(slot->anchoredPosition().x);
    const float width = slot->rect().width;
    scrollcontent->SetLocalPosition({view > x ? 0.0f : view - x + width + 50.0f, 0.0f, 0.0f});
}
