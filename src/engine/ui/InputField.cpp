/*
 * Keeps an edited string valid, displayed and announced. Text set by code and typed text both end
 * in Set, which filters through Validated and, on a real change, stores the result, refreshes the
 * display and optionally notifies. Focus gates typing: activation sets it and selects the object,
 * Update passes the frame's input to Type while it lasts, and deactivation clears it and raises
 * onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

#include <cctype>
#include <vector>

namespace engine {

namespace {

// Splits UTF-8 into characters (a stray byte is a character of its own).
std::vector<std::string_view> Characters(std::string_view s) {
    std::vector<std::string_view> out;
    for (size_t at = 0; at < s.size();) {
        size_t length = 1;
        // Continuation bytes (10xxxxxx) join the byte before them, so C3 A9 counts as one
        // character.
        while (at + length < s.size() && (static_cast<unsigned char>(s[at + length]) & 0xC0) == 0x80)
            ++length;
        out.push_back(s.substr(at, length));
        at += length;
    }
    return out;
}

bool Allowed(ContentType type, std::string_view c, const std::string& sofar) {
    // A multi-byte character passes only in the free-text types; the tests below look at a single
    // byte.
    if (c.size() != 1)
        return type == ContentType::Standard || type == ContentType::Password || type == ContentType::Name;
    const unsigned char ch = static_cast<unsigned char>(c[0]);
    switch (type) {
    case ContentType::Standard:
    case ContentType::Password:
    case ContentType::Name:
        return ch >= 0x20 || ch == '\n';
    case ContentType::IntegerNumber:
        // `sofar` holds only kept characters, so "a-5" becomes "-5": the dropped letter does not
        // stop the minus from leading.
        return std::isdigit(ch) || (ch == '-' && sofar.empty());
    case ContentType::Pin:
        return std::isdigit(ch);
    case ContentType::DecimalNumber:
        // Only the first point is kept: "1.2.3" becomes "1.23".
        return std::isdigit(ch) || (ch == '-' && sofar.empty()) || (ch == '.' && sofar.find('.') == std::string::npos);
    case ContentType::Alphanumeric:
        return std::isalnum(ch);
    case ContentType::EmailAddress:
        return std::isalnum(ch) || std::string_view("!#$%&'*+-/=?^_`{|}~.@").find(ch) != std::string_view::npos;
    }
    return false;
}

} // namespace

std::string InputField::Validated(std::string_view text) const {
    std::string kept;
    int count = 0;
    for (std::string_view c : Characters(text)) {
        // Rejected characters do not use up the limit: with a limit of 2 and digits only, "a123"
        // gives "12".
        if (characterLimit > 0 && count >= characterLimit) break;
        if (!Allowed(contentType, c, kept)) continue;
        kept += c;
        ++count;
    }
    return kept;
}

void InputField::Set(std::string_view text, bool notify) {
    std::string next = Validated(text);
    // Compared after filtering, so input that was wholly rejected neither redraws nor notifies.
    if (next == value) return;
    value = std::move(next);
    Show();
    // Runs last, so a listener finds the new text already stored and shown.
    if (notify) onValueChanged.Invoke(value);
}

void InputField::SetText(std::string_view text) {
    Set(text, true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    Set(text, false);
}

void InputField::Show() {
    if (Text* shown = textComponent.get()) {
        const bool hidden = contentType == ContentType::Password || contentType == ContentType::Pin;
        // One star per character rather than per byte.
        shown->text = hidden ? std::string(Characters(value).size(), '*') : value;
        shown->richText = false;
    }
    if (Graphic* p = placeholder.get()) p->SetEnabled(value.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused = true;
    EventSystem::Current().SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    // Cleared before the event, so a listener that deactivates the field again does not raise
    // onEndEdit twice.
    focused = false;
    onEndEdit.Invoke(value);
}

void InputField::Type(std::string_view typed) {
    if (!focused) return;
    std::string next = value;
    for (std::string_view c : Characters(typed)) {
        if (c == "\n") {
            // Commits what was typed before ending the edit, so onValueChanged comes before
            // onEndEdit.
            SetText(next);
            DeactivateInputField();
            return;
        }
        if (c == "\b") {
            const auto chars = Characters(next);
            // Takes off all bytes of the last character, leaving no broken sequence.
            if (!chars.empty()) next.resize(next.size() - chars.back().size());
        } else {
            next += c;
        }
    }
    // One commit per call means at most one onValueChanged, however many characters arrived.
    SetText(next);
}

void InputField::Update() {
    if (!focused) return;
    // A press on anything else takes the selection, and with it the edit.
    if (EventSystem::Current().currentSelectedGameObject() != gameObject()) {
        DeactivateInputField();
        return;
    }
    if (!Input::inputString().empty()) Type(Input::inputString());
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnEnable() {
    Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

} // namespace engine
