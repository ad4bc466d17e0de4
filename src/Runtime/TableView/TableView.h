#pragma once

#include "Runtime/DB/Delegate.h"
#include "Runtime/DB/IListContainer.h"
#include "Runtime/TableView/ITableViewDataSource.h"
#include "Runtime/TableView/Range.h"
#include "Runtime/TableView/ReusableRowQueue.h"
#include "Runtime/TableView/TableCell.h"
#include "Runtime/TableView/TableRow.h"
#include "Runtime/Tween/EaseType.h"
#include "Runtime/Tween/TweenTracker.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class HorizontalOrVerticalLayoutGroup;
class LayoutElement;
class RectTransform;
} // namespace engine

namespace KesUtil::TableView {

class EventControlledScrollRect;

// A list of any length inside a scroll view, of which only the rows in view exist as live objects.
// The data source says how many rows there are, how large each is, which row object shows a row and
// which record each cell shows. A row that scrolls out of view is parked in a pool by its reuse
// identifier and handed out again for the next row of that identifier. Two padding elements in the
// scroll content stand for the rows before and after the visible ones, so the layout group lays out
// only the visible rows. The view scrolls along the layout group it finds under the content
// (vertical, else horizontal); a horizontal view can snap the row under its centre into place after
// each drag ("magnet").
//
// The scroll content must hold no other children when the view starts: rows are placed by sibling
// position between the two paddings.
class TableView : public engine::Component {
public:
    using RowVisibilityChangeEvent = engine::Event<int, bool>;
    using Record = KesDB::Container::IRecordContainer;
    using ClickedActions = TableCell::ClickedActions;
    template <class T> using ListPtr = std::shared_ptr<KesDB::Container::IListContainer<T>>;
    template <class T> using RowHeightFunc = std::function<float(TableView&, const ListPtr<T>&, int row)>;

    TableView() = default;
    // Copies the scene settings and the visibility listeners (a source's among them: copy a view
    // before it is given one); the copy starts with no source, rows or pools of its own.
    TableView(const TableView& other);
    // Lets the source go while every member it may reach through the view is still there.
    ~TableView() override;

    // Raised after a row has been added to the view (true) or hidden (false).
    RowVisibilityChangeEvent onRowVisibilityChanged;
    // The reuse identifier the list sources give ordinary rows.
    std::string defaultReusableRowId = "tableRow";
    engine::Ref<TableRow> tableRowDefault;
    // Row templates, looked up by their ReuseIdentifier.
    std::vector<engine::Ref<TableRow>> tableRows;
    bool centerPositionMagnet = false;
    // Content units per second.
    float magnetSpeed = 1000;
    Tween::EaseType magnetEaseType = Tween::EaseType::OutBack;
    // Called with the snapped row when a magnet tween completes.
    std::function<void(int)> OnMargnetControl;

    // ---- The list sources (TableDataSourceAuto.h defines these) ----
    template <class T> void SetDBSource(ListPtr<T> table, RowHeightFunc<T> getRowHeightFunc);
    template <class T>
    void SetDBSource(ListPtr<T> table, const std::string& headRowName = "", const std::string& footRowName = "",
                     RowHeightFunc<T> getRowHeightFunc = {});
    template <class T>
    void SetDBSource(ListPtr<T> table, ITableViewDataSource::ArrangeBuilder collectionArrangeBuilder,
                     const std::string& headRowName = "", const std::string& footRowName = "",
                     RowHeightFunc<T> getRowHeightFunc = {});
    // Scrolls to the row of the first element that `find` accepts; `rowIndex` is -1 when none does.
    template <class U> void ScrollTo(const std::function<bool(U*)>& find, int& rowIndex, float scrollOffset = 0);

    const std::shared_ptr<ITableViewDataSource>& DataSource() const { return m_dataSource; }
    // Installs the source (and starts the view when it has not started yet); does not reload.
    void SetDataSource(std::shared_ptr<ITableViewDataSource> dataSource);

    // Re-reads the whole source and shows the rows at the present scroll distance.
    void ReloadData();

    // The click-action map every cell of every row shares.
    const std::shared_ptr<ClickedActions>& onClickedCellActions() const { return clickedCellActions; }
    void AddClickCellEvent(const std::string& buttonName, TableCell::ClickedAction action);

    // A parked row of the identifier, else a new copy of its template (an empty identifier means the
    // default template); raises SystemException "[TableView] NotFound TableRow <id>" without one.
    TableRow* CreateTableRow(const std::string& reuseIdentifier);
    // Takes the oldest parked row of the identifier out of its pool, or none.
    TableRow* GetReusableRow(const std::string& reuseIdentifier);
    TableRow* GetRow(int rowIndex) const;
    // Visible row 0; else a parked row of the source's head row name, which then belongs to the
    // caller; else that template itself.
    TableRow* GetHeadRow();
    int GetTableSize() const;
    [[deprecated("use GetDefaultRowHeight")]] float GetRowHeight() const { return m_defaultRowHeight; }
    float GetDefaultRowHeight() const { return m_defaultRowHeight; }
    // The height of the template of that identifier, whichever way the view scrolls.
    float GetRowHeight(const std::string& rowName) const;
    int CellCountInRowDefault() const;

    // True while the source has no rows, and from the start until the first reload with rows.
    bool isEmpty() const { return m_isEmpty; }
    Range visibleRowRange() const { return m_visibleRowRange; }
    Range VisibleRowRange() const { return m_visibleRowRange; }
    // The rows that belong in view at the present scroll distance: from the row at the distance
    // less the layout's start padding to the row at the distance plus the view's size and end padding.
    Range CalculateCurrentVisibleRowRange();

    // Content size less the view's own size along the scroll axis, at least 0.
    float scrollableDistance() const;
    // Distance scrolled from the start (the top, or the left), in content units.
    float scrollDistance() const { return m_scrollDistance; }
    // Ignored while empty; clamped to the start of the last row unless the scroll view is unrestricted.
    void SetScrollDistance(float value);
    // The running size up to and including the row; without the row's own size when `above`.
    float GetScrollYForRow(int rowIndex, bool above);
    float GetScrollYForCell(int cellIndex, bool above);
    // Both do nothing while the view is empty, as setting the distance does.
    void ScrollToRow(int rowIndex, float scrollOffset = 0, bool above = true);
    void ScrollToRowCenter(int index);

    // Asks the source for the row's size again and resizes what depends on it.
    void NotifyRowDimensionsChanged(int rowIndex);
    // Stores `size` as the row's size and as its layout size as it stands.
    void ChangeRowSize(int rowIndex, float size);

    // Snaps the row under the scroll view's centre into place with a tween (horizontal views only;
    // a vertical one raises NotImplementedException).
    void MagnetControl();
    void StopScrollMovement();
    void EnableScroll(bool isEnable);
    // "{" + "row:cells/" for each visible row + "}".
    std::string PrintVisibleRows() const;

    void SubscribeReloadData(const KesDB::Callback<>& callback) { onReloadData += callback; }
    void UnsubscribeReloadData(const KesDB::Callback<>& callback) { onReloadData -= callback; }
    void SubscribeDestory(const KesDB::Callback<>& callback) { onDestoryCallback += callback; }
    void UnsubscribeDestory(const KesDB::Callback<>& callback) { onDestoryCallback -= callback; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct VisibleRow {
        int row;
        engine::Ref<TableRow> object;
    };

    void Init();
    void ReadTemplates();
    engine::LayoutElement* CreatePadding(const char* name);
    engine::RectTransform* Content() const;
    TableRow* FindTemplate(const std::string& reuseIdentifier) const;
    TableRow* RequireTemplate(const std::string& reuseIdentifier) const;

    float Along(engine::Vector2 v) const { return m_isVertical ? v.y : v.x; }
    float Spacing() const;
    float PaddingStart() const;
    float PaddingEnd() const;
    float ViewSize() const;
    float ContentSize() const;
    float SpacingBefore(int row) const { return row > 0 ? Spacing() : 0.0f; }
    void SetPreferredSize(engine::LayoutElement& element, float size) const;
    engine::LayoutElement* RowLayoutElement(TableRow& row) const;

    float GetCumulativeRowHeight(int row);
    int FindIndexOfRowAtY(float y);
    void SetInitialVisibleRows();
    void ClearAllRows();
    void AddRow(int row, bool atEnd);
    void HideRow(bool last);
    void StoreRowForReuse(TableRow& row);
    bool ReloadRows();
    void RefreshVisibleRows();
    void UpdateVisibleRows();
    void UpdatePaddingElements();
    void RecalculateContentSize();
    void OnScrollValueChanged(engine::Vector2 normalized);
    std::vector<VisibleRow>::iterator FindVisible(int row);
    std::vector<VisibleRow>::const_iterator FindVisible(int row) const;
    void RunMagnetTween(int row, float target);

    std::shared_ptr<ClickedActions> clickedCellActions = std::make_shared<ClickedActions>();
    std::shared_ptr<ITableViewDataSource> m_dataSource;
    // The source's GetCellData, made once for every row the view fills.
    TableRow::CellDataFunc cellDataFunc;
    engine::Ref<engine::HorizontalOrVerticalLayoutGroup> m_LayoutGroup;
    engine::Ref<EventControlledScrollRect> m_scrollRect;
    engine::Ref<engine::LayoutElement> m_topPadding;
    engine::Ref<engine::LayoutElement> m_bottomPadding;
    std::vector<float> m_rowSizes;
    std::vector<float> m_cumulativeRowSizes;
    int m_cleanCumulativeIndex = -1;
    // The rows in view by row index, in row order.
    std::vector<VisibleRow> m_visibleRows;
    Range m_visibleRowRange;
    engine::Ref<engine::RectTransform> m_reusableRowContainer;
    std::map<std::string, ReusableRowQueue, std::less<>> m_reusableRows;
    float m_scrollDistance = 0;
    bool m_requiresRefresh = false;
    bool m_isVertical = true;
    float m_defaultRowHeight = 100;
    bool m_isEmpty = true;
    bool isInit = false;
    bool isControlled = false;
    // Rows are being added or hidden: they call out to the source and to listeners, and a reload
    // one of those asks for waits until the rows are settled, so that it never pulls them away.
    bool m_changingRows = false;
    bool m_reloadRequested = false;
    Tween::TweenTracker scrollTracker;
    KesDB::Delegate<> onReloadData;
    KesDB::Delegate<> onDestoryCallback;
    int valueChangedListener = 0;
    int beginDragListener = 0;
    int endDragListener = 0;
};

} // namespace KesUtil::TableView
