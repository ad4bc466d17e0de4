#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace engine {

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };

// A text entry. Whatever reaches `text` (typed or set by code) is cut to `characterLimit`
// characters (0: no limit) and, for the restricted content types, keeps only the characters that
// type allows. A tap (or `ActivateInputField`) focuses and selects it; while focused, the frame's
// typed text (`Input::inputString`) is typed into it; the return key, deactivating or a press that
// selects something else ends the edit. The text component
// shows the text (dots for Password and Pin); the placeholder shows while it is empty.
class InputField : public Selectable, public IPointerClickHandler {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;

    const std::string& text() const { return value; }
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    bool isFocused() const { return focused; }

    void ActivateInputField();
    void DeactivateInputField();
    // Typing while focused (UTF-8): a backspace character (\b) removes the last character, a line
    // break (\n) ends the edit and drops what follows it.
    void Type(std::string_view typed);

    void OnPointerClick(PointerEventData& eventData) override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string Validated(std::string_view text) const;
    void Set(std::string_view text, bool notify);
    void Show();

    std::string value;
    bool focused = false;
};

} // namespace engine
