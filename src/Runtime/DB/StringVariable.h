#pragma once

#include "Runtime/DB/VariableBase.h"

namespace KesDB::Variable {

// An observable text. Its number getters parse the text in the current locale and raise
// FormatException for text that is no number.
class StringVariable : public VariableBase {
public:
    StringVariable() = default;
    explicit StringVariable(std::string value) { SetData(std::move(value)); }

    DataType Type() const override { return DataType::String; }

    std::string AsString() const override { return data(); }
    void SetAsString(const std::string& value) override;
    int AsInt() const override;
    void SetAsInt(int value) override;
    float AsFloat() const override;
    void SetAsFloat(float value) override;
    // True exactly when the lower-cased text is "true".
    bool AsBool() const override;
    void SetAsBool(bool value) override { SetAsString(value ? "true" : "false"); }

    // Quoted text through the reader's string entry.
    void BuildVariable(std::string_view json, int& counter, Storage::IStringParser& parser) override;

    virtual std::string data() const { return stringData; }
    virtual void SetData(std::string value) { stringData = std::move(value); }

private:
    std::string stringData;
};

} // namespace KesDB::Variable
