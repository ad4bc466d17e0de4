/*
 * Picks a child's notification by its run-time type, testing for a container first, so a cell that
 * is both walks its children.
 */
#include "Runtime/DB/INotifyWithChild.h"

#include "Runtime/DB/IVariable.h"

namespace KesDB {

void INotifyWithChild::NotifyChild(IDataBase* cell) {
    if (!cell) return;
    if (auto* container = dynamic_cast<INotifyWithChild*>(cell)) {
        container->NotifyChangedWithChild();
    } else if (auto* variable = dynamic_cast<Variable::IVariable*>(cell)) {
        variable->NotifyChanged();
    }
}

} // namespace KesDB
