#pragma once

#include "Runtime/DB/IRecordContainer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
class RectTransform;
}

namespace KesUtil::TableView {

// One cell of a table row, bound to one record at a time. It passes the record's change
// notifications on to SetDataFunction (whose listeners draw the cell), tells OnRemoveFunction when
// it is taken off, and runs click actions by button name with its record.
class TableCell : public engine::Component {
public:
    using Record = KesDB::Container::IRecordContainer;
    using CellDataChanged = engine::Event<Record*, const std::string&>;
    using ClickedAction = std::function<void(Record*)>;
    using ClickedActions = std::map<std::string, ClickedAction, std::less<>>;

    TableCell();
    // Copies what the scene wired (the listeners the cell added for its binder stay behind); the
    // copy is bound to nothing.
    TableCell(const TableCell& other);
    ~TableCell() override;

    // Raised with the record and its message whenever the bound record notifies, and once with ""
    // when a record is bound.
    CellDataChanged SetDataFunction;
    // Raised with the bound record and "" when the cell is taken off.
    CellDataChanged OnRemoveFunction;
    engine::Ref<engine::RectTransform> RectTransform;
    // The data index the cell shows.
    int CellIndex = -1;

    const std::shared_ptr<ClickedActions>& OnClickedActions() const { return onClickedActions; }
    void SetOnClickedActions(std::shared_ptr<ClickedActions> actions) { onClickedActions = std::move(actions); }

    const std::shared_ptr<Record>& Model() const { return model; }
    // Unbinds the record held, then binds `record` and has it notify (which redraws every view
    // bound to it). Setting the record already held binds it again.
    void SetModel(std::shared_ptr<Record> record);

    // For buttons inside the cell: runs the action stored under the button's name with the record.
    void OnClicked(const std::string& buttonName);
    // Raises OnRemoveFunction, then unbinds.
    void OnRemove();
    void OnDestory() { Unbind(); }
    // The name of the cell's class.
    virtual std::string reuseIdentifier() const;

    void Awake() override;

private:
    void Unbind();

    std::shared_ptr<ClickedActions> onClickedActions;
    std::shared_ptr<Record> model;
    // The cell's own listener on its record, made once, so that binding a record nobody else
    // listens to costs no allocation.
    KesDB::Callback<Record&, const std::string&> changedListener;
    Record::ChangedActions changedListenerActions;
    // Listener ids of the binder's Bind and Unbind, when the cell wired them.
    int binderBindId = 0;
    int binderUnbindId = 0;
};

} // namespace KesUtil::TableView
