/*
 * Connects a cell to its record by adding one listener to the record's change actions and removing
 * it again on unbinding. A change reaches that listener, which raises SetDataFunction, and the
 * drawing hangs on that event. Awake supplies a binder component as the drawing listener if the
 * scene has wired none.
 */
#include "Runtime/TableView/TableCell.h"

#include "Runtime/TableView/ITableCellWithBinder.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeName.h"

namespace KesUtil::TableView {

TableCell::TableCell()
    : changedListener([this](Record& record, const std::string& message) { SetDataFunction.Invoke(&record, message); }),
      changedListenerActions(changedListener) {}

// The listener is made anew because it captures this: a copied one would redraw the original cell.
// The model is left out too, as the copy is not registered with that record.
TableCell::TableCell(const TableCell& other)
    : Component(other), SetDataFunction(other.SetDataFunction), OnRemoveFunction(other.OnRemoveFunction),
      RectTransform(other.RectTransform), CellIndex(other.CellIndex), onClickedActions(other.onClickedActions),
      changedListener([this](Record& record, const std::string& message) { SetDataFunction.Invoke(&record, message); }),
      changedListenerActions(changedListener) {
    // Those listeners call the original's binder; the copy wires its own when it wakes.
    if (other.binderBindId) SetDataFunction.RemoveListener(other.binderBindId);
    if (other.binderUnbindId) OnRemoveFunction.RemoveListener(other.binderUnbindId);
}

TableCell::~TableCell() {
    // A record outlives the cells drawn from it: it must not keep calling a cell that is gone.
    Unbind();
}

void TableCell::Awake() {
    ITableCellWithBinder* binder = nullptr;
    // A copy of a cell wired this way has had the original's binder listeners removed, so the
    // count is 0 again and it wires its own binder.
    if (SetDataFunction.GetListenerCount() == 0 && gameObject()->TryGetComponent(binder)) {
        binderBindId = SetDataFunction.AddListener(
            [binder](Record* record, const std::string& message) { binder->Bind(record, message); });
        binderUnbindId = OnRemoveFunction.AddListener(
            [binder](Record* record, const std::string& message) { binder->Unbind(record, message); });
    }
    if (!RectTransform) engine::Debug::LogError("[TableView] Set Recttrasform in TableCell");
}

void TableCell::SetModel(std::shared_ptr<Record> record) {
    // Unbinding first keeps the listener from being registered twice when the same record is set
    // again.
    Unbind();
    model = std::move(record);
    if (!model) return;
    // Adds to the actions already there, so other cells and views on the same record keep their
    // listeners.
    model->SetOnChangedValueActions(model->OnChangedValueActions() + changedListenerActions);
    model->NotifyChanged("");
}

void TableCell::Unbind() {
    if (!model) return;
    // Takes out this cell's listener alone. The model is released afterwards, as it is needed for
    // the removal.
    model->SetOnChangedValueActions(model->OnChangedValueActions() - changedListener);
    model.reset();
}

void TableCell::OnClicked(const std::string& buttonName) {
    if (!onClickedActions) return;
    auto found = onClickedActions->find(buttonName);
    if (found != onClickedActions->end() && found->second) found->second(model.get());
}

void TableCell::OnRemove() {
    // Raised before unbinding so that listeners still receive the record; an unbound cell passes
    // null.
    OnRemoveFunction.Invoke(model.get(), "");
    Unbind();
}

std::string TableCell::reuseIdentifier() const {
    // Drops the namespaces: a name such as "A::B" becomes "B".
    const std::string name = engine::TypeName(typeid(*this));
    const auto cut = name.rfind("::");
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

} // namespace KesUtil::TableView
