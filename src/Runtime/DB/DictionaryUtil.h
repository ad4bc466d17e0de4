#pragma once

#include "Runtime/DB/Exceptions.h"
#include "Runtime/DB/IDataBase.h"
#include "Runtime/DB/IDictionary.h"
#include "Runtime/DB/IListContainer.h"
#include "Runtime/DB/IVariable.h"
#include "Runtime/DB/JsonConvertor.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace KesDB::Container {

// Operations over trees of dictionaries of cells (records and untyped dictionaries), addressing
// cells by key path, the outermost key first. Removals go through the dictionary's own Remove (so an
// untyped dictionary tells its removed-row subscribers); stores go through its indexer.
class DictionaryUtil {
public:
    using CellDictionary = IDictionary<IDataBase>;
    using KeyPath = std::vector<std::string>;

    // Every key path of the tree as a text joined by `separator`, depth first: a nested dictionary's
    // paths right after its own.
    static std::vector<std::string> GetKeyPathList(const CellDictionary& dictionary, char separator);
    // Whether the cell at the end of the path was removed; false when a level on the way is missing.
    static bool RemoveByKeyPath(CellDictionary& dictionary, const KeyPath& keyPath);
    // The cell at the end of the path (none for an empty path); a missing key raises
    // KeyNotFoundException. The tree is not changed.
    static CellPtr FindValue(const CellDictionary& dictionary, const KeyPath& pathList);
    // Copies into the tree the cells of `newValue` under the keys both share, recursively.
    static void UpdateExistingFields(CellDictionary& dictionary, const CellDictionary& newValue);
    // Whether both hold the same top-level keys.
    static bool AreKeysEqual(const CellDictionary* dictionary, const CellDictionary* targetDict);
    // Prunes the tree to the branch along the path, descending only into untyped dictionaries.
    static void RemoveAllExceptAt(CellDictionary& dictionary, const KeyPath& paths);

    // Stores the cell at the end of the path, creating a new T for every missing level.
    template <class T> static void SetValueByKeyPath(CellDictionary& dictionary, CellPtr cell, const KeyPath& keyPath) {
        if (keyPath.empty()) return;
        CellDictionary* level = &dictionary;
        for (size_t at = 0; at + 1 < keyPath.size(); ++at) {
            if (!level->ContainsKey(keyPath[at])) level->Set(keyPath[at], std::make_shared<T>());
            level = Nested(level->Get(keyPath[at]).get());
            if (!level) throw NullReferenceException();
        }
        level->Set(keyPath.back(), std::move(cell));
    }

    // A new T holding what in `target` differs from the dictionary: added keys and changed leaves, and
    // for changed nested levels either a new T of their differences or the target's whole level, as
    // `targetDepth` decides (0: down every changed level). The diff holds the target's own cells and is
    // finally read back from its own text.
    template <class T>
    static std::shared_ptr<T> GetDiff(const CellDictionary& dictionary, const CellDictionary& target, int targetDepth) {
        auto diff = getDiff<T>(dictionary, target, targetDepth, 0).first;
        try {
            std::string text;
            diff->BuildFormattedString(text, KesUtil::Json::JsonConvertor::GetInstance());
            int counter = 0;
            diff->BuildVariable(text, counter, KesUtil::Json::JsonConvertor::GetInstance());
        } catch (const std::exception&) {
        }
        return diff;
    }

private:
    static CellDictionary* Nested(IDataBase* cell) { return dynamic_cast<CellDictionary*>(cell); }
    static bool ListTextDiffers(const CellPtr& target, const CellPtr& origin);
    static bool VariableTextDiffers(const CellPtr& target, const CellPtr& origin);

    template <class T>
    static std::pair<std::shared_ptr<T>, int> getDiff(const CellDictionary& origin, const CellDictionary& target,
                                                      int targetDepth, int depth) {
        auto diff = std::make_shared<T>();
        int height = 0;
        for (const auto& key : target.Keys()) {
            CellPtr targetCell = target.Get(key);
            CellPtr originCell;
            if (!origin.TryGetValue(key, originCell)) {
                diff->Set(key, targetCell);
            } else if (auto* targetLevel = Nested(targetCell.get())) {
                auto* originLevel = Nested(originCell.get());
                if (!originLevel && targetLevel->Count() > 0) throw NullReferenceException();
                auto [sub, subHeight] = originLevel ? getDiff<T>(*originLevel, *targetLevel, targetDepth, depth + 1)
                                                    : std::make_pair(std::make_shared<T>(), 0);
                height = std::max(height, subHeight + 1);
                if (sub->Count() == 0) continue;
                bool takeSub = targetDepth >= 1 ? depth < targetDepth : (depth == 0 || height > -targetDepth);
                diff->Set(key, takeSub ? CellPtr(sub) : targetCell);
            } else if (dynamic_cast<IListContainer<IDataBase>*>(targetCell.get())) {
                if (ListTextDiffers(targetCell, originCell)) diff->Set(key, targetCell);
            } else if (VariableTextDiffers(targetCell, originCell)) {
                diff->Set(key, targetCell);
            }
        }
        return {diff, height};
    }
};

} // namespace KesDB::Container
