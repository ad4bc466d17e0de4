/*
 * Keeps a colour in four dictionary cells and converts it to and from HTML colour text. Writes go
 * through SetChannel, which notifies the cell first and the colour's own subscribers afterwards if
 * asked. Whole-colour writes hold that second step back until the four cells are done.
 */
#include "Runtime/DB/ColorVariable.h"

#include "engine/core/Mathf.h"

namespace KesDB::Variable {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#" followed by 3, 4, 6 or 8 hexadecimal digits; the short forms repeat each digit, and without
// an alpha pair the colour is opaque.
bool TryParseHtmlColor(const std::string& text, engine::Color& color) {
    // A refused text returns before color is written, so the caller's value stays as it was.
    if (text.empty() || text[0] != '#') return false;
    size_t digits = text.size() - 1;
    if (digits != 3 && digits != 4 && digits != 6 && digits != 8) return false;
    int values[8];
    for (size_t at = 0; at < digits; ++at) {
        values[at] = HexDigit(text[at + 1]);
        if (values[at] < 0) return false;
    }
    bool shortForm = digits <= 4;
    int channels = shortForm ? static_cast<int>(digits) : static_cast<int>(digits / 2);
    float parts[4] = {1, 1, 1, 1};
    for (int channel = 0; channel < channels; ++channel) {
        // Multiplying by 17 repeats a hexadecimal digit: "8" gives 8 * 17 = 136, the same as "88",
        // which is 8 * 16 + 8.
        int byte = shortForm ? values[channel] * 17 : values[channel * 2] * 16 + values[channel * 2 + 1];
        parts[channel] = static_cast<float>(byte) / 255.0f;
    }
    color = engine::Color(parts[0], parts[1], parts[2], parts[3]);
    return true;
}

} // namespace

ColorVariable::ColorVariable() : ColorVariable(1, 1, 1, 1) {}

ColorVariable::ColorVariable(float r, float g, float b, float a) {
    // The channel getters and SetChannel use the result of Get without a check, so these four keys
    // must stay in the dictionary.
    Set("r", std::make_shared<FloatVariable>(r));
    Set("g", std::make_shared<FloatVariable>(g));
    Set("b", std::make_shared<FloatVariable>(b));
    Set("a", std::make_shared<FloatVariable>(a));
}

ColorVariable::ColorVariable(const engine::Color& color) : ColorVariable(color.r, color.g, color.b, color.a) {}

void ColorVariable::SetChannel(const char* key, float value, bool notifyColor) {
    auto cell = Get(key);
    cell->SetData(value);
    cell->NotifyChanged();
    if (notifyColor) onChangedValueActions.Invoke(*this);
}

void ColorVariable::SetAsColorWithoutNotify(const engine::Color& color) {
    // The cells change one after another, so a subscriber of "r" that runs here still sees the old
    // green, blue and alpha.
    SetChannel("r", color.r, false);
    SetChannel("g", color.g, false);
    SetChannel("b", color.b, false);
    SetChannel("a", color.a, false);
}

void ColorVariable::SetAsColor(const engine::Color& color) {
    SetAsColorWithoutNotify(color);
    onChangedValueActions.Invoke(*this);
}

std::string ColorVariable::AsString() const {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text = "#";
    for (float channel : {R(), G(), B(), A()}) {
        // Only the text is clamped; the cell keeps its value. A channel of 0.2 gives 51, written
        // as "33", and 1.5 is written as "FF".
        int byte = engine::Mathf::RoundToInt(engine::Mathf::Clamp01(channel) * 255.0f);
        text += Digits[byte / 16];
        text += Digits[byte % 16];
    }
    return text;
}

void ColorVariable::SetAsString(const std::string& value) {
    engine::Color color;
    if (TryParseHtmlColor(value, color)) SetAsColor(color);
}

} // namespace KesDB::Variable
