/*
 * Keeps named cells in an ordered map and moves them to and from text through the JSON convertor,
 * which serves as both parser and formatter. ParseJson and MergeCopyBy both end in BuildVariable,
 * which lets the parser fill the columns and then notifies once. Adding, replacing or removing a
 * column directly notifies nobody, so a caller who wants subscribers told must call NotifyChanged
 * afterwards.
 */
#include "Runtime/DB/RecordContainer.h"

#include "Runtime/DB/Exceptions.h"
#include "Runtime/DB/IRecordContainerParent.h"
#include "Runtime/DB/IStringFormatter.h"
#include "Runtime/DB/IStringParser.h"
#include "Runtime/DB/JsonConvertor.h"

namespace KesDB::Container {

RecordContainer::RecordContainer(const std::vector<std::pair<std::string, CellPtr>>& defaults) {
    // A name given twice keeps its first position and takes the later cell.
    for (const auto& [name, cell] : defaults)
        AddManagedColumn(name, cell);
}

void RecordContainer::AddManagedColumn(const std::string& key, CellPtr cell) {
    int at = columns.Find(key);
    if (at >= 0) {
        columns.SetAt(at, std::move(cell));
    } else {
        columns.Append(key, std::move(cell));
    }
}

CellPtr RecordContainer::Get(const std::string& key) const {
    int at = columns.Find(key);
    // A missing column is an error here, while TryGetValue and FindColumn report it through their
    // results.
    if (at < 0) throw KeyNotFoundException(key);
    return columns.ValueAt(at);
}

void RecordContainer::Add(const std::string& key, CellPtr cell) {
    if (columns.Find(key) >= 0) throw ArgumentException("An item with the same key has already been added.");
    columns.Append(key, std::move(cell));
}

bool RecordContainer::Remove(const std::string& key) {
    int at = columns.Find(key);
    if (at < 0) return false;
    columns.EraseAt(at);
    return true;
}

bool RecordContainer::Remove(const std::string& key, const CellPtr& cell) {
    int at = columns.Find(key);
    // Cells are compared by identity, so a column whose cell was replaced in the meantime is left
    // alone even if the values are equal.
    if (at < 0 || columns.ValueAt(at) != cell) return false;
    columns.EraseAt(at);
    return true;
}

IDataBase* RecordContainer::FindColumn(const std::string& key, bool& present) const {
    int at = columns.Find(key);
    // The flag tells a missing column from one that holds no cell, since both return null. The
    // returned pointer carries no ownership and must not be kept beyond the life of the cell.
    present = at >= 0;
    return present ? columns.ValueAt(at).get() : nullptr;
}

bool RecordContainer::TryGetValue(const std::string& key, CellPtr& cell) const {
    int at = columns.Find(key);
    // On a miss the caller's cell keeps its former value.
    if (at < 0) return false;
    cell = columns.ValueAt(at);
    return true;
}

bool RecordContainer::Contains(const std::string& key, const CellPtr& cell) const {
    int at = columns.Find(key);
    return at >= 0 && columns.ValueAt(at) == cell;
}

std::vector<std::string> RecordContainer::Keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : columns.Entries())
        keys.push_back(entry.first);
    return keys;
}

std::vector<CellPtr> RecordContainer::Values() const {
    std::vector<CellPtr> values;
    for (const auto& entry : columns.Entries())
        values.push_back(entry.second);
    return values;
}

void RecordContainer::NotifyChanged(const std::string& message) {
    if (!OnChangedValueActions()) return;
    // A copy, since a subscriber may replace the property while it runs.
    auto actions = OnChangedValueActions();
    actions(*this, message);
}

void RecordContainer::NotifyChangedWithChild() {
    NotifyChanged("");
    // Copied after the record's own subscribers have run, so columns they add are included.
    // Changes made by the cells' callbacks do not disturb the loop, and the copy keeps each cell
    // alive until its turn.
    auto entries = columns.Entries();
    for (const auto& entry : entries)
        INotifyWithChild::NotifyChild(entry.second.get());
}

void RecordContainer::ClearNotifyAndBinding() {
    SetOnChangedValueActions(ChangedActions());
}

bool RecordContainer::ParseJson(const std::string& text) {
    try {
        int counter = 0;
        BuildVariable(text, counter, KesUtil::Json::JsonConvertor::GetInstance());
        return true;
    } catch (const std::exception&) {
        // Reached for an error from the parser and equally for one thrown by a subscriber during
        // the closing notification. Nothing is rolled back here, so false does not mean that the
        // columns are unchanged.
        return false;
    }
}

void RecordContainer::MergeCopyBy(const IRecordContainer& model) {
    std::string text;
    // The model is written out completely before the first column is read back, so the text cannot
    // change under the reader.
    model.BuildFormattedString(text, KesUtil::Json::JsonConvertor::GetInstance());
    int counter = 0;
    BuildVariable(text, counter, KesUtil::Json::JsonConvertor::GetInstance());
}

void RecordContainer::Commit() {
    // The parent is a plain pointer that this record does not own, so it has to stay valid for as
    // long as it is set.
    if (parent) parent->Commit(*this);
}

std::string RecordContainer::ToString() const {
    std::string builder;
    BuildFormattedString(builder, KesUtil::Json::JsonConvertor::GetInstance());
    return builder;
}

void RecordContainer::BuildVariable(std::string_view json, int& counter, Storage::IStringParser& parser) {
    parser.BuildModelContainer(*this, json, counter);
    // Skipped when the parser throws, so subscribers hear only of a read that finished.
    NotifyChanged("");
}

void RecordContainer::BuildFormattedString(std::string& builder, Storage::IStringFormatter& formatter) const {
    formatter.BuildFormattedString(static_cast<const IRecordContainer&>(*this), builder);
}

} // namespace KesDB::Container
