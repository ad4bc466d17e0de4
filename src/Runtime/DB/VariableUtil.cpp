/*
 * Compares cells and swaps the variable held in a member slot. Variables are compared by kind and
 * value, general cells by their written text. The table reader's search for a row with the same
 * primary key uses the text comparison.
 */
#include "Runtime/DB/VariableUtil.h"

#include "Runtime/DB/JsonConvertor.h"

#include <cmath>

namespace KesDB::Variable {

bool VariableUtil::IsEqual(const IVariable* variable1, const IVariable* variable2) {
    // Two nulls are equal; a null and a variable are not.
    if (!variable1 || !variable2) return variable1 == variable2;
    DataType type = variable1->Type();
    if (type != variable2->Type()) return false;
    switch (type) {
    case DataType::Int:
    case DataType::Enum:
        return variable1->AsInt() == variable2->AsInt();
    case DataType::Float:
        // The tolerance makes 1.0 and 1.000005 equal. A NaN equals nothing, itself included.
        return std::fabs(variable1->AsFloat() - variable2->AsFloat()) < 0.00001f;
    case DataType::Bool:
        return variable1->AsBool() == variable2->AsBool();
    case DataType::List:
    case DataType::Dictionary:
    case DataType::Record:
    case DataType::Table:
    case DataType::DataStore:
        return false;
    default:
        return variable1->AsString() == variable2->AsString();
    }
}

bool VariableUtil::IsEqual(const IDataBase* data1, const IDataBase* data2) {
    if (!data1 || !data2) return data1 == data2;
    auto& writer = KesUtil::Json::JsonConvertor::GetInstance();
    std::string text1, text2;
    // Kinds are not checked here, so cells of different kinds are equal when their texts match.
    writer.BuildFormattedString(data1, text1);
    writer.BuildFormattedString(data2, text2);
    return text1 == text2;
}

bool VariableUtil::IsVariableType(DataType type) {
    return type == DataType::Int || type == DataType::Float || type == DataType::String || type == DataType::Bool;
}

void VariableUtil::SetVariableProperty(std::shared_ptr<IVariable>& member, std::shared_ptr<IVariable> value,
                                       const std::vector<IVariableReadOnly::ChangedCallback>& callbacks) {
    if (member) {
        for (const auto& callback : callbacks)
            member->Unsubscribe(callback);
    }
    member = std::move(value);
    for (const auto& callback : callbacks)
        member->Subscribe(callback, false);
    member->NotifyChanged();
}

void VariableUtil::SetVariableProperty(std::shared_ptr<IVariable>& member, std::shared_ptr<IVariable> value,
                                       const IVariableReadOnly::ChangedCallback& callback) {
    SetVariableProperty(member, std::move(value), std::vector<IVariableReadOnly::ChangedCallback>{callback});
}

} // namespace KesDB::Variable
