/*
 * Walks and edits trees of nested dictionaries, where a key path names one key per level and every
 * key but the last must lead to another dictionary. The functions keep no state and change the
 * caller's dictionary in place. They differ in how they treat a broken path: removal reports
 * false, while lookup raises an exception.
 */
#include "Runtime/DB/DictionaryUtil.h"

#include "Runtime/DB/MutableDictionaryContainer.h"

namespace KesDB::Container {

namespace {

// Lists a parent before its children: with a dot as separator, {a:{b:1}, c:2} gives a, a.b, c.
void CollectKeyPaths(const IDictionary<IDataBase>& dictionary, const std::string& head, char separator,
                     std::vector<std::string>& result) {
    for (const auto& key : dictionary.Keys()) {
        std::string path = head.empty() ? key : head + separator + key;
        result.push_back(path);
        if (auto* nested = dynamic_cast<IDictionary<IDataBase>*>(dictionary.Get(key).get()))
            CollectKeyPaths(*nested, path, separator, result);
    }
}

} // namespace

std::vector<std::string> DictionaryUtil::GetKeyPathList(const CellDictionary& dictionary, char separator) {
    std::vector<std::string> result;
    CollectKeyPaths(dictionary, "", separator, result);
    return result;
}

// Only the last key is removed; a parent dictionary left empty stays.
bool DictionaryUtil::RemoveByKeyPath(CellDictionary& dictionary, const KeyPath& keyPath) {
    if (keyPath.empty()) return false;
    CellDictionary* level = &dictionary;
    for (size_t at = 0; at + 1 < keyPath.size(); ++at) {
        CellPtr cell;
        if (!level->TryGetValue(keyPath[at], cell)) return false;
        level = Nested(cell.get());
        if (!level) return false;
    }
    return level->Remove(keyPath.back());
}

CellPtr DictionaryUtil::FindValue(const CellDictionary& dictionary, const KeyPath& pathList) {
    if (pathList.empty()) return nullptr;
    const CellDictionary* level = &dictionary;
    // Stops one short of the end, since the last key's cell may be of any kind.
    for (size_t at = 0; at + 1 < pathList.size(); ++at) {
        level = Nested(level->Get(pathList[at]).get());
        if (!level) throw NullReferenceException();
    }
    return level->Get(pathList.back());
}

// Keys found only in the new values are ignored: {a:1, b:{c:2}} updated with {b:{c:5, d:6}, e:7}
// becomes {a:1, b:{c:5}}.
void DictionaryUtil::UpdateExistingFields(CellDictionary& dictionary, const CellDictionary& newValue) {
    for (const auto& key : dictionary.Keys()) {
        CellPtr update;
        if (!newValue.TryGetValue(key, update)) continue;
        CellPtr present = dictionary.Get(key);
        if (!present || !update) throw NullReferenceException();
        auto* presentLevel = Nested(present.get());
        auto* updateLevel = Nested(update.get());
        if (present->Type() == update->Type() && presentLevel && updateLevel) {
            UpdateExistingFields(*presentLevel, *updateLevel);
        } else {
            // Stores the very cell object of the other dictionary, so both then share it.
            dictionary.Set(key, update);
        }
    }
}

bool DictionaryUtil::AreKeysEqual(const CellDictionary* dictionary, const CellDictionary* targetDict) {
    // Keys are unique, so equal counts plus one-way containment prove equal key sets. Two null
    // dictionaries count as unequal, and nested levels are not compared.
    if (!dictionary || !targetDict || dictionary->Count() != targetDict->Count()) return false;
    for (const auto& key : dictionary->Keys()) {
        if (!targetDict->ContainsKey(key)) return false;
    }
    return true;
}

// With path a, b, {a:{b:1, c:2}, d:3} becomes {a:{b:1}}. An empty path removes nothing.
void DictionaryUtil::RemoveAllExceptAt(CellDictionary& dictionary, const KeyPath& paths) {
    CellDictionary* level = &dictionary;
    for (const auto& key : paths) {
        for (const auto& other : level->Keys()) {
            if (other != key) level->Remove(other);
        }
        CellPtr cell = level->Get(key);
        auto* next = dynamic_cast<MutableDictionaryContainer*>(cell.get());
        // A cell that is not a mutable dictionary ends the walk, and the remaining keys are
        // ignored.
        if (!next) return;
        level = next;
    }
}

// Compares written JSON text, so distinct objects with the same text do not differ. Only the
// origin is checked to be a list.
bool DictionaryUtil::ListTextDiffers(const CellPtr& target, const CellPtr& origin) {
    if (!dynamic_cast<IListContainer<IDataBase>*>(origin.get())) throw NullReferenceException();
    auto& writer = KesUtil::Json::JsonConvertor::GetInstance();
    return writer.ToFormattedString(*target) != writer.ToFormattedString(*origin);
}

// Kinds are not compared: two variables of different kinds with the same text count as equal.
bool DictionaryUtil::VariableTextDiffers(const CellPtr& target, const CellPtr& origin) {
    auto* targetVariable = target ? target->AsVariable() : nullptr;
    auto* originVariable = origin ? origin->AsVariable() : nullptr;
    if (!targetVariable || !originVariable) throw NullReferenceException();
    return targetVariable->AsString() != originVariable->AsString();
}

} // namespace KesDB::Container
