/*
 * Switches a list of objects through an index variable: IncreaseIndex only stores the new index,
 * and the subscription made in Awake calls Show.
 */
#include "Runtime/UI/ActiveSelect.h"

#include "Runtime/UI/OwnListener.h"

#include <algorithm>

namespace KesUtil::UI {

void ActiveSelect::Awake() {
    selectedIndex->Subscribe(
        OwnListener(
            this, [](ActiveSelect& select, KesDB::Variable::IVariableReadOnly& index) { select.Show(index.AsInt()); }),
        true);
}

// Empty entries are skipped, and an index outside the list deactivates all the objects.
void ActiveSelect::Show(int index) {
    for (std::size_t i = 0; i < enableObjects.size(); ++i)
        if (enableObjects[i]) enableObjects[i]->SetActive(static_cast<int>(i) == index);
}

void ActiveSelect::IncreaseIndex() {
    // With three objects, index 2 goes to 3 and wraps to 0. An empty list makes last -1, and the
    // outer max still stores 0.
    const int last = static_cast<int>(enableObjects.size()) - 1;
    int next = selectedIndex->AsInt() + 1;
    if (next > last) next = 0;
    selectedIndex->SetAsInt(std::max(0, std::min(next, last)));
}

} // namespace KesUtil::UI
