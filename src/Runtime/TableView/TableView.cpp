/*
 * Shows a long list in a scroll rect while filling row objects only for the part in view. A reload
 * asks the data source for the row count and heights, sizes the content to hold them all and fills
 * the rows in range; two padding elements stand in for the rows outside it. Scrolling records a
 * distance and raises m_requiresRefresh, and LateUpdate then hides and adds rows to match. Rows
 * that leave go to a pool keyed by reuse identifier. Init must run before rows can be made, and
 * m_changingRows holds back reloads requested while rows change.
 */
#include "Runtime/TableView/TableView.h"

#include "Runtime/DB/NotImplementedException.h"
#include "Runtime/DB/SystemException.h"
#include "Runtime/TableView/EventControlledScrollRect.h"
#include "Runtime/TableView/InvalidOperationException.h"
#include "Runtime/TableView/RangeExtensions.h"
#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace KesUtil::TableView {

using Tween::KesTween;

namespace {

// Raises a flag for the length of a scope, also when the scope is left by an error.
class ChangingRows {
public:
    // A plain flag, not a count: a second guard on the same flag inside the first would lower it
    // too early, so guarded passes must not nest.
    explicit ChangingRows(bool& flag) : flag(flag) { flag = true; }
    ~ChangingRows() { flag = false; }
    ChangingRows(const ChangingRows&) = delete;
    ChangingRows& operator=(const ChangingRows&) = delete;

private:
    bool& flag;
};

} // namespace

// Takes over the settings and the event, but not the data source, the visible rows or the pool, so
// a copy does not hold rows that belong to the original.
TableView::TableView(const TableView& other)
    : Component(other), onRowVisibilityChanged(other.onRowVisibilityChanged),
      defaultReusableRowId(other.defaultReusableRowId), tableRowDefault(other.tableRowDefault),
      tableRows(other.tableRows), centerPositionMagnet(other.centerPositionMagnet), magnetSpeed(other.magnetSpeed),
      magnetEaseType(other.magnetEaseType), OnMargnetControl(other.OnMargnetControl) {}

TableView::~TableView() {
    // Releases the source while the other members still exist: if this view is its last owner the
    // source is destroyed here, and its destructor may reach back into the view's listeners, as
    // that of TableInfiniteDataSourceAuto does.
    m_dataSource.reset();
}

// ---- Start-up ----

void TableView::Awake() {
    Init();
}

void TableView::SetDataSource(std::shared_ptr<ITableViewDataSource> dataSource) {
    m_dataSource = std::move(dataSource);
    Init();
}

void TableView::Init() {
    // Awake, SetDataSource and ReloadData all come through here and the first of them does the
    // work, so a source can be set before the view has awoken.
    if (isInit) return;
    isInit = true;
    m_isVertical = true;
    m_isEmpty = true;
    // Reads m_dataSource at each call, so the function stays valid when the source is replaced.
    cellDataFunc = [this](int index, int rowIndex, int cellOrder) {
        return m_dataSource ? m_dataSource->GetCellData(index, rowIndex, cellOrder) : nullptr;
    };

    m_scrollRect = GetComponent<EventControlledScrollRect>();
    engine::RectTransform* content = Content();
    engine::HorizontalOrVerticalLayoutGroup* group = nullptr;
    if (content) {
        // A vertical group wins when both kinds are present; the view is horizontal only if a
        // horizontal group alone is found.
        group = content->GetComponentInChildren<engine::VerticalLayoutGroup>();
        if (!group) {
            group = content->GetComponentInChildren<engine::HorizontalLayoutGroup>();
            m_isVertical = group == nullptr;
        }
    }
    if (!group) throw std::runtime_error("m_verticalLayoutGroup is null");
    m_LayoutGroup = group;

    ReadTemplates();

    // Top first, then bottom: AddRow counts on the top padding being the first child of the
    // content and the bottom one the last.
    m_topPadding = CreatePadding("TopPadding");
    m_bottomPadding = CreatePadding("Bottom");
    m_visibleRows.clear();
    engine::GameObject* holder = engine::GameObject::CreateRect("ReusableRows", transform());
    // Parked rows are not deactivated themselves; they stay unseen because their holder is
    // inactive, so a reused row needs no activation.
    holder->SetActive(false);
    m_reusableRowContainer = holder->rectTransform();
    m_reusableRows.clear();
}

void TableView::ReadTemplates() {
    // Stays in force when there is no default template or the template has no rect.
    m_defaultRowHeight = 100;
    if (tableRowDefault && tableRows.empty()) tableRows.push_back(tableRowDefault);
    // Without templates the view can still run a source that makes its own rows.
    if (tableRows.empty()) return;
    if (!tableRowDefault) tableRowDefault = tableRows.front();
    std::vector<TableRow*> templates;
    for (const auto& row : tableRows) {
        if (row) templates.push_back(row.get());
    }
    // The default row may stand outside the list; it is added here so that it is hidden and given
    // its cells like the others.
    if (std::find(templates.begin(), templates.end(), tableRowDefault.get()) == templates.end()) {
        templates.push_back(tableRowDefault.get());
    }
    for (TableRow* row : templates) {
        row->gameObject()->SetActive(false);
        row->InitializeCells();
    }
    if (TableRow* row = tableRowDefault.get()) {
        if (const engine::RectTransform* rect = row->gameObject()->rectTransform()) {
            m_defaultRowHeight = Along(rect->sizeDelta());
        }
    }
}

engine::LayoutElement* TableView::CreatePadding(const char* name) {
    engine::GameObject* padding = engine::GameObject::CreateRect(name, Content());
    return padding->AddComponent<engine::LayoutElement>();
}

// ---- Geometry along the scroll axis ----

engine::RectTransform* TableView::Content() const {
    const EventControlledScrollRect* scroll = m_scrollRect.get();
    return scroll ? scroll->content.get() : nullptr;
}

float TableView::Spacing() const {
    const engine::HorizontalOrVerticalLayoutGroup* group = m_LayoutGroup.get();
    return group ? group->spacing : 0.0f;
}

float TableView::PaddingStart() const {
    const engine::HorizontalOrVerticalLayoutGroup* group = m_LayoutGroup.get();
    if (!group) return 0;
    return static_cast<float>(m_isVertical ? group->padding.top : group->padding.left);
}

float TableView::PaddingEnd() const {
    const engine::HorizontalOrVerticalLayoutGroup* group = m_LayoutGroup.get();
    if (!group) return 0;
    return static_cast<float>(m_isVertical ? group->padding.bottom : group->padding.right);
}

float TableView::ViewSize() const {
    const engine::RectTransform* own = gameObject()->rectTransform();
    return own ? Along(own->rect().size()) : 0.0f;
}

float TableView::ContentSize() const {
    const engine::RectTransform* content = Content();
    return content ? Along(content->rect().size()) : 0.0f;
}

float TableView::scrollableDistance() const {
    return std::max(0.0f, ContentSize() - ViewSize());
}

void TableView::SetPreferredSize(engine::LayoutElement& element, float size) const {
    if (m_isVertical) {
        element.preferredHeightValue = size;
    } else {
        element.preferredWidthValue = size;
    }
}

engine::LayoutElement* TableView::RowLayoutElement(TableRow& row) const {
    // The element assigned on the row goes before one found on its object. The result is null when
    // the row has neither, and callers then leave the size alone.
    if (engine::LayoutElement* element = row.LayoutElement.get()) return element;
    return row.GetComponent<engine::LayoutElement>();
}

// ---- Templates and the pool ----

TableRow* TableView::FindTemplate(const std::string& reuseIdentifier) const {
    // An empty identifier means the default row; an unknown one gives null here and an error in
    // RequireTemplate.
    if (reuseIdentifier.empty()) return tableRowDefault.get();
    for (const auto& row : tableRows) {
        if (row && row->ReuseIdentifier == reuseIdentifier) return row.get();
    }
    return nullptr;
}

TableRow* TableView::RequireTemplate(const std::string& reuseIdentifier) const {
    TableRow* found = FindTemplate(reuseIdentifier);
    if (!found) throw KesDB::SystemException("[TableView] NotFound TableRow " + reuseIdentifier);
    return found;
}

TableRow* TableView::CreateTableRow(const std::string& reuseIdentifier) {
    // A parked row has been through the steps below already, so only a fresh copy needs them.
    // Either way the row still holds old or no data until AddRow fills it and puts it in the
    // content.
    if (TableRow* parked = GetReusableRow(reuseIdentifier)) return parked;
    TableRow* copy = engine::Instantiate(RequireTemplate(reuseIdentifier), Content());
    copy->BindOnClickedEvent(clickedCellActions);
    copy->gameObject()->name = "RowInstance";
    copy->gameObject()->SetActive(true);
    return copy;
}

TableRow* TableView::GetReusableRow(const std::string& reuseIdentifier) {
    auto pool = m_reusableRows.find(reuseIdentifier);
    return pool == m_reusableRows.end() ? nullptr : pool->second.Pop();
}

void TableView::StoreRowForReuse(TableRow& row) {
    // Done first, also for a row about to be destroyed, so that the row no longer counts among the
    // content's children, by whose number AddRow places rows.
    row.transform()->SetParent(m_reusableRowContainer.get(), false);
    if (row.ReuseIdentifier.empty()) {
        engine::Destroy(row.gameObject());
        return;
    }
    auto pool = m_reusableRows.find(row.ReuseIdentifier);
    if (pool == m_reusableRows.end()) pool = m_reusableRows.emplace(row.ReuseIdentifier, ReusableRowQueue()).first;
    pool->second.Push(&row);
}

TableRow* TableView::GetRow(int rowIndex) const {
    auto visible = FindVisible(rowIndex);
    return visible == m_visibleRows.end() ? nullptr : visible->object.get();
}

TableRow* TableView::GetHeadRow() {
    if (TableRow* row = GetRow(0)) return row;
    const std::string name = m_dataSource ? m_dataSource->HeadRowName() : std::string();
    if (TableRow* parked = GetReusableRow(name)) return parked;
    return FindTemplate(name);
}

int TableView::GetTableSize() const {
    return m_dataSource ? m_dataSource->GetNumberOfCellsForTableView() : 0;
}

float TableView::GetRowHeight(const std::string& rowName) const {
    const engine::RectTransform* rect = RequireTemplate(rowName)->gameObject()->rectTransform();
    return rect ? rect->sizeDelta().y : 0.0f;
}

int TableView::CellCountInRowDefault() const {
    const TableRow* row = tableRowDefault.get();
    return row ? static_cast<int>(row->Cells.size()) : 0;
}

// The map is the one CreateTableRow hands to every fresh row, so an action can be added after rows
// exist. A second action under the same name replaces the first.
void TableView::AddClickCellEvent(const std::string& buttonName, TableCell::ClickedAction action) {
    (*clickedCellActions)[buttonName] = std::move(action);
}

// ---- Reload ----

void TableView::ReloadData() {
    if (!m_dataSource) throw InvalidOperationException("[TableView] ReloadData without a data source");
    Init();
    // Adding or hiding a row raises events, and a listener may ask for a reload in the middle of
    // it, as TableInfiniteDataSourceAuto can when its load finishes without waiting. Rebuilding
    // the lists then would change them under the running loop, so the request is noted and served
    // once the pass has ended.
    if (m_changingRows) {
        m_reloadRequested = true;
        return;
    }
    bool shown = false;
    do {
        m_reloadRequested = false;
        const ChangingRows changing(m_changingRows);
        shown = ReloadRows();
    } while (m_reloadRequested);
    // Raised once after the last pass, however many were needed, and not when that pass found no
    // rows.
    if (shown) onReloadData();
}

// One full pass, in a fixed order. The source refreshes first because the count and heights come
// from it; sizes and content length must be known before rows are placed; and the old rows go back
// to the pool before new ones are asked for, so that their objects can serve again. A negative row
// count is taken as zero.
bool TableView::ReloadRows() {
    m_dataSource->ReloadData();
    const int rowCount = std::max(0, m_dataSource->GetRowCount());
    m_rowSizes.assign(static_cast<size_t>(rowCount), 0.0f);
    m_isEmpty = rowCount == 0;
    if (m_isEmpty) {
        ClearAllRows();
        return false;
    }
    m_cumulativeRowSizes.assign(static_cast<size_t>(rowCount), 0.0f);
    m_cleanCumulativeIndex = -1;
    for (int row = 0; row < rowCount; ++row) {
        // Each stored size includes the spacing before the row, so running totals give positions
        // directly. AddRow takes the spacing off again for the row's own layout element.
        m_rowSizes[static_cast<size_t>(row)] = m_dataSource->GetHeightForRowInTableView(row) + SpacingBefore(row);
    }
    RecalculateContentSize();
    ClearAllRows();
    SetInitialVisibleRows();
    return true;
}

// Running totals are built on demand: entries up to m_cleanCumulativeIndex are valid, -1 meaning
// none, and only the gap up to `row` is summed. Sizes 100, 110 and 110 give 100, 210 and 320. The
// row must lie inside m_rowSizes, as there is no check here.
float TableView::GetCumulativeRowHeight(int row) {
    if (row > m_cleanCumulativeIndex) {
        for (int i = m_cleanCumulativeIndex + 1; i <= row; ++i) {
            const size_t at = static_cast<size_t>(i);
            m_cumulativeRowSizes[at] = m_rowSizes[at] + (i > 0 ? m_cumulativeRowSizes[at - 1] : 0.0f);
        }
        m_cleanCumulativeIndex = row;
    }
    return m_cumulativeRowSizes[static_cast<size_t>(row)];
}

// Binary search for the first row whose running total reaches y. With totals 100, 210 and 320, y =
// 210 gives row 1 and y = 211 gives row 2; a negative y gives row 0 and one past the end gives the
// last row.
int TableView::FindIndexOfRowAtY(float y) {
    int lo = 0;
    int hi = static_cast<int>(m_rowSizes.size()) - 1;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (y <= GetCumulativeRowHeight(mid)) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return std::max(lo, 0);
}

// With no rows both searches return 0 and the range claims one row, so an empty table must be
// dealt with beforehand, as ReloadRows and RefreshVisibleRows do.
Range TableView::CalculateCurrentVisibleRowRange() {
    const int first = FindIndexOfRowAtY(m_scrollDistance - PaddingStart());
    const int last = FindIndexOfRowAtY(m_scrollDistance + ViewSize() + PaddingEnd());
    return {first, last - first + 1};
}

void TableView::RecalculateContentSize() {
    engine::RectTransform* content = Content();
    if (!content || m_rowSizes.empty()) return;
    const float total = GetCumulativeRowHeight(static_cast<int>(m_rowSizes.size()) - 1) + PaddingStart() + PaddingEnd();
    engine::Vector2 size = content->sizeDelta();
    (m_isVertical ? size.y : size.x) = total;
    content->SetSizeDelta(size);
}

// ---- Showing and hiding rows ----

std::vector<TableView::VisibleRow>::iterator TableView::FindVisible(int row) {
    // The search needs m_visibleRows sorted by row index; AddRow keeps it so by inserting at the
    // sorted place.
    auto at = std::lower_bound(m_visibleRows.begin(), m_visibleRows.end(), row,
                               [](const VisibleRow& v, int r) { return v.row < r; });
    return at != m_visibleRows.end() && at->row == row ? at : m_visibleRows.end();
}

std::vector<TableView::VisibleRow>::const_iterator TableView::FindVisible(int row) const {
    auto at = std::lower_bound(m_visibleRows.begin(), m_visibleRows.end(), row,
                               [](const VisibleRow& v, int r) { return v.row < r; });
    return at != m_visibleRows.end() && at->row == row ? at : m_visibleRows.end();
}

void TableView::SetInitialVisibleRows() {
    const Range range = CalculateCurrentVisibleRowRange();
    for (int row = range.from; row < range.from + range.count; ++row)
        AddRow(row, true);
    // AddRow does not touch the range, so it is set here, before the paddings that are computed
    // from it.
    m_visibleRowRange = range;
    UpdatePaddingElements();
}

void TableView::ClearAllRows() {
    // HideRow lowers the count even when it finds no object for the row, so this loop comes to an
    // end.
    while (m_visibleRowRange.count > 0)
        HideRow(false);
    m_visibleRowRange = {0, 0};
}

void TableView::AddRow(int row, bool atEnd) {
    TableRow* object = m_dataSource->GetCellForRowInTableView(row);
    if (!object)
        throw InvalidOperationException("[TableView] The data source gave no row for row " + std::to_string(row));
    const int start = m_dataSource->GetStartDataIndex(row);
    object->SetData(start, cellDataFunc, *m_dataSource);
    engine::RectTransform* content = Content();
    object->transform()->SetParent(content, false);
    if (engine::LayoutElement* element = RowLayoutElement(*object)) {
        SetPreferredSize(*element, m_rowSizes[static_cast<size_t>(row)] - SpacingBefore(row));
    }
    auto at = std::lower_bound(m_visibleRows.begin(), m_visibleRows.end(), row,
                               [](const VisibleRow& v, int r) { return v.row < r; });
    // A row still listed under this index gets its object replaced, so that an index is listed
    // only once.
    if (at != m_visibleRows.end() && at->row == row) {
        at->object = object;
    } else {
        m_visibleRows.insert(at, VisibleRow{row, object});
    }
    // The row is already a child at this point. At the end it goes just before the bottom padding:
    // with two paddings and four rows the child count is 6, so the row takes index 4 and the
    // padding keeps 5. At the start it takes index 1, right after the top padding.
    if (content) object->transform()->SetSiblingIndex(atEnd ? content->childCount() - 2 : 1);
    onRowVisibilityChanged.Invoke(row, true);
}

void TableView::HideRow(bool last) {
    const int row = last ? RangeExtensions::Last(m_visibleRowRange) : m_visibleRowRange.from;
    auto visible = FindVisible(row);
    if (visible != m_visibleRows.end()) {
        if (TableRow* object = visible->object.get()) {
            object->OnRemove();
            StoreRowForReuse(*object);
        }
        // Looked up again because listeners of the removal may have changed the list, which would
        // leave the earlier iterator invalid.
        visible = FindVisible(row);
        if (visible != m_visibleRows.end()) m_visibleRows.erase(visible);
    }
    --m_visibleRowRange.count;
    if (!last) ++m_visibleRowRange.from;
    // Raised when neither the list nor the range holds the row any more, so a listener sees the
    // state after the change.
    onRowVisibilityChanged.Invoke(row, false);
}

void TableView::RefreshVisibleRows() {
    // Lowered first, so that a request raised while the rows are being updated is kept for the
    // next late update.
    m_requiresRefresh = false;
    if (m_isEmpty) return;
    {
        const ChangingRows changing(m_changingRows);
        UpdateVisibleRows();
    }
    // Runs after the guard's scope has closed; with the flag still up, ReloadData would only note
    // the request again.
    if (m_reloadRequested) ReloadData();
}

void TableView::UpdateVisibleRows() {
    const Range next = CalculateCurrentVisibleRowRange();
    Range& current = m_visibleRowRange;
    // Without a row in common, the step loops below would also walk through the gap between the
    // two ranges, so everything is replaced instead.
    if (current.count == 0 || next.from > RangeExtensions::Last(current) ||
        RangeExtensions::Last(next) < current.from) {
        ClearAllRows();
        SetInitialVisibleRows();
        return;
    }
    // Saved before hiding, since HideRow changes `current`. Going from rows 2 to 6 to rows 4 to 8
    // hides 2 and 3, then adds 7 and 8. Hiding comes first so that the objects just parked can
    // serve the new rows.
    const int oldLast = RangeExtensions::Last(current);
    const int nextLast = RangeExtensions::Last(next);
    for (int hide = next.from - current.from; hide > 0; --hide)
        HideRow(false);
    for (int hide = oldLast - nextLast; hide > 0; --hide)
        HideRow(true);
    for (int row = current.from - 1; row >= next.from; --row)
        AddRow(row, false);
    for (int row = oldLast + 1; row <= nextLast; ++row)
        AddRow(row, true);
    current = next;
    UpdatePaddingElements();
}

// Sizes the two paddings so that the visible rows stand where they would if all rows existed. Take
// six rows of sizes 100, then 110 each, with spacing 10, no group padding and rows 2 and 3
// visible: the content is 650, the top padding 210, and the bottom one 650 - 430 - 10 = 210. The
// 10 comes off because the group itself puts a spacing between the last row and the bottom
// padding.
void TableView::UpdatePaddingElements() {
    engine::LayoutElement* top = m_topPadding.get();
    engine::LayoutElement* bottom = m_bottomPadding.get();
    if (!top || !bottom || m_rowSizes.empty()) return;
    const Range& range = m_visibleRowRange;
    const float before = range.from > 0 ? GetCumulativeRowHeight(range.from - 1) : 0.0f;
    SetPreferredSize(*top, before);
    // A padding with nothing to fill is switched off, or the group would still put its spacing
    // next to it.
    top->gameObject()->SetActive(before > 0);
    const float through = range.count > 0 ? GetCumulativeRowHeight(RangeExtensions::Last(range)) : 0.0f;
    const float after = ContentSize() - through - Spacing() - PaddingStart() - PaddingEnd();
    SetPreferredSize(*bottom, after);
    bottom->gameObject()->SetActive(after > 0);
}

// ---- Scroll position ----

void TableView::OnScrollValueChanged(engine::Vector2 normalized) {
    const float scrollable = scrollableDistance();
    // The vertical position runs from 1 at the top to 0 at the bottom, so it is turned round: a
    // scrollable distance of 600 and y = 0.75 give 150. The horizontal one already grows with the
    // distance.
    m_scrollDistance = m_isVertical ? (1 - normalized.y) * scrollable : normalized.x * scrollable;
    m_requiresRefresh = true;
}

void TableView::SetScrollDistance(float value) {
    if (m_isEmpty) return;
    EventControlledScrollRect* scroll = m_scrollRect.get();
    if (scroll && scroll->movementType != engine::MovementType::Unrestricted) {
        // Unless movement is unrestricted, the distance stays between zero and the start of the
        // last row. The empty check above matters here, because GetScrollYForRow throws when there
        // is no such row.
        value = std::clamp(value, 0.0f, GetScrollYForRow(static_cast<int>(m_rowSizes.size()) - 1, true));
    }
    if (value == m_scrollDistance) return;
    m_scrollDistance = value;
    m_requiresRefresh = true;
    const float scrollable = scrollableDistance();
    // Content no longer than the view leaves nothing to scroll: the distance is kept, but the
    // divisions below would be by zero.
    if (!scroll || scrollable == 0) return;
    if (m_isVertical) {
        scroll->SetVerticalNormalizedPosition(1 - value / scrollable);
    } else {
        scroll->SetHorizontalNormalizedPosition(value / scrollable);
    }
}

// Gives the start of the row when `above` is set, otherwise its end. With sizes 100, 110 and 110,
// row 1 starts at 100 and ends at 210; the start is the end of the row before, so it lies ahead of
// the row's own spacing.
float TableView::GetScrollYForRow(int rowIndex, bool above) {
    if (rowIndex < 0 || rowIndex >= static_cast<int>(m_rowSizes.size())) {
        throw std::out_of_range("[TableView] No row " + std::to_string(rowIndex));
    }
    const float through = GetCumulativeRowHeight(rowIndex);
    return above ? through - m_rowSizes[static_cast<size_t>(rowIndex)] : through;
}

float TableView::GetScrollYForCell(int cellIndex, bool above) {
    const int rowCount = static_cast<int>(m_rowSizes.size());
    int total = 0;
    for (int row = 0; row < rowCount; ++row) {
        total += m_dataSource->GetCellCountInRow(row);
        if (total >= cellIndex) return GetScrollYForRow(row, above);
    }
    // Past the last cell: the end of the rows.
    return rowCount > 0 ? GetCumulativeRowHeight(rowCount - 1) : 0.0f;
}

void TableView::ScrollToRow(int rowIndex, float scrollOffset, bool above) {
    if (m_isEmpty) return;
    // The offset leaves room before the row: a row starting at 500 with offset 50 scrolls to 450,
    // and a result below zero becomes zero.
    SetScrollDistance(std::max(0.0f, GetScrollYForRow(rowIndex, above) - scrollOffset));
}

void TableView::ScrollToRowCenter(int index) {
    if (m_isEmpty) return;
    const float height = m_dataSource->GetHeightForRowInTableView(index);
    // Half of the room left over goes before the row: start 900, view 400 and height 100 give 900
    // - 150 = 750.
    SetScrollDistance(GetScrollYForRow(index, true) - (ViewSize() - height) / 2);
}

// ---- Row sizes ----

void TableView::NotifyRowDimensionsChanged(int rowIndex) {
    if (rowIndex < 0 || rowIndex >= static_cast<int>(m_rowSizes.size())) return;
    const size_t at = static_cast<size_t>(rowIndex);
    const float old = m_rowSizes[at];
    m_rowSizes[at] = m_dataSource->GetHeightForRowInTableView(rowIndex) + SpacingBefore(rowIndex);
    // Totals from this row on are stale, while those before it still hold: if they were valid
    // through row 9, a change in row 5 leaves them valid through row 4.
    m_cleanCumulativeIndex = std::min(m_cleanCumulativeIndex, rowIndex - 1);
    if (TableRow* row = GetRow(rowIndex)) {
        if (engine::LayoutElement* element = RowLayoutElement(*row)) {
            SetPreferredSize(*element, m_rowSizes[at] - SpacingBefore(rowIndex));
        }
    }
    // The content changes by the difference alone, so a row going from 110 to 150 adds 40 without
    // summing all the rows again.
    if (engine::RectTransform* content = Content()) {
        engine::Vector2 size = content->sizeDelta();
        (m_isVertical ? size.y : size.x) += m_rowSizes[at] - old;
        content->SetSizeDelta(size);
    }
    m_requiresRefresh = true;
}

void TableView::ChangeRowSize(int rowIndex, float size) {
    if (rowIndex < 0 || rowIndex >= static_cast<int>(m_rowSizes.size())) return;
    m_rowSizes[static_cast<size_t>(rowIndex)] = size;
    if (TableRow* row = GetRow(rowIndex)) {
        if (engine::LayoutElement* element = row->LayoutElement.get()) SetPreferredSize(*element, size);
    }
    UpdatePaddingElements();
    m_cleanCumulativeIndex = -1;
    RecalculateContentSize();
}

// ---- Magnet ----

void TableView::MagnetControl() {
    if (m_isVertical) throw KesDB::NotImplementedException("not support magnet control for vertical table");
    if (m_visibleRows.empty()) {
        // Nothing to snap yet: try again at the late update after next.
        const engine::Ref<TableView> self(this);
        // LateUpdate raised isControlled before calling here, so it has to be lowered for another
        // try. The view may be gone by the time the callbacks run, which is why they test `self`.
        KesTween::DelayOneFrame().SubscribeComplete([self] {
            KesTween::DelayOneFrame().SubscribeComplete([self] {
                if (self) self->isControlled = false;
            });
        });
        return;
    }
    // Rows made or moved in this frame's refresh stand where the layout will put them only after
    // the layout step; the magnet must look at them there, even at the first late update.
    if (engine::RectTransform* content = Content()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    const float x = transform()->position().x;
    for (const VisibleRow& visible : m_visibleRows) {
        const TableRow* row = visible.object.get();
        if (!row) continue;
        const float c = row->transform()->position().x;
        const float half = m_rowSizes[static_cast<size_t>(visible.row)] / 2;
        // The span is half-open, so a point on the border between two adjoining spans falls to one
        // of them. With the view at x = 0, a row at 40 of size 100 and a scroll distance of 300,
        // the span runs from -10 to 90 and the target is 340.
        if (c - half <= x && x < c + half) {
            RunMagnetTween(visible.row, m_scrollDistance - (x - c));
            return;
        }
    }
    int fallback = 0;
    float target = 0;
    try {
        // No row lies under the view's position: the first row is chosen at or before the start of
        // the scroll, otherwise the last. Its position is read from its object, so it must be
        // visible; if it is not, the attempt is logged and dropped.
        fallback = m_scrollDistance <= 0 ? 0 : static_cast<int>(m_rowSizes.size()) - 1;
        const TableRow* row = GetRow(fallback);
        if (!row) throw InvalidOperationException("row not visible");
        target = m_scrollDistance - (x - row->transform()->position().x);
    } catch (const std::exception&) {
        engine::Debug::LogWarning("[TableView] MagnetControl error");
        return;
    }
    RunMagnetTween(fallback, target);
}

void TableView::RunMagnetTween(int row, float target) {
    // A new movement takes the place of a running one. Its time follows from distance and speed:
    // 300 to 340 at speed 200 takes 0.2, and a speed of zero or less gives time 0.
    scrollTracker.Cancel();
    const float from = m_scrollDistance;
    const float time = magnetSpeed > 0 ? std::fabs(target - from) / magnetSpeed : 0.0f;
    const engine::Ref<TableView> self(this);
    KesTween::Value(from, target, time)
        .SetEase(magnetEaseType)
        .SubscribeUpdate([self](const engine::Vector4& value) {
            if (self) self->SetScrollDistance(value.x);
        })
        .SubscribeComplete([self, row] {
            if (self && self->OnMargnetControl) self->OnMargnetControl(row);
        })
        .SetTracker(scrollTracker);
}

void TableView::StopScrollMovement() {
    if (EventControlledScrollRect* scroll = m_scrollRect.get()) scroll->StopMovement();
}

void TableView::EnableScroll(bool isEnable) {
    if (EventControlledScrollRect* scroll = m_scrollRect.get()) scroll->SetEnabled(isEnable);
}

// Each entry holds a row index and its number of cells, as in {3:2/4:2/}; a row whose object is
// gone shows 0.
std::string TableView::PrintVisibleRows() const {
    std::string text = "{";
    for (const VisibleRow& visible : m_visibleRows) {
        const TableRow* row = visible.object.get();
        text += std::to_string(visible.row) + ":" + std::to_string(row ? row->Cells.size() : 0) + "/";
    }
    return text + "}";
}

// ---- Life cycle ----

void TableView::OnEnable() {
    EventControlledScrollRect* scroll = m_scrollRect.get();
    if (!scroll) return;
    // The scroll rect is found by Init, so that must have run. The listener ids are kept so that
    // OnDisable removes exactly these; otherwise each new enabling would add another set.
    valueChangedListener = scroll->onValueChanged.AddListener([this](engine::Vector2 v) { OnScrollValueChanged(v); });
    // A drag takes over from a running magnet movement; once it ends, isControlled drops and the
    // next late update may snap again.
    beginDragListener = scroll->OnBeginDragActions.AddListener([this] {
        isControlled = true;
        scrollTracker.Cancel();
    });
    endDragListener = scroll->OnEndDragActions.AddListener([this] { isControlled = false; });
}

void TableView::OnDisable() {
    EventControlledScrollRect* scroll = m_scrollRect.get();
    if (!scroll) return;
    scroll->onValueChanged.RemoveListener(valueChangedListener);
    scroll->OnBeginDragActions.RemoveListener(beginDragListener);
    scroll->OnEndDragActions.RemoveListener(endDragListener);
}

void TableView::LateUpdate() {
    // The refresh goes before the magnet, which chooses among the visible rows and reads their
    // sizes.
    if (m_requiresRefresh) RefreshVisibleRows();
    if (centerPositionMagnet && !isControlled) {
        // Raised before the call so that the magnet starts once rather than every frame; the end
        // of a drag lowers it again.
        isControlled = true;
        MagnetControl();
    }
}

void TableView::OnDestroy() {
    // The magnet movement stops before those waiting for the destruction are told, such as
    // TableInfiniteDataSourceAuto, which then marks its load as cancelled.
    scrollTracker.Cancel();
    onDestoryCallback();
}

} // namespace KesUtil::TableView
