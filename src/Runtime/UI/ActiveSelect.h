#pragma once

#include "Runtime/DB/IntVariable.h"
#include "Runtime/UI/OwnVariable.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace KesUtil::UI {

// Keeps exactly the object at the selected index of its list active.
class ActiveSelect : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> enableObjects;

    // The index of the active object; read, subscribe or set it.
    const std::shared_ptr<KesDB::Variable::IntVariable>& SelectedIndex() const { return selectedIndex.get(); }
    // The next object, or the first past the last.
    void IncreaseIndex();

    void Awake() override;

private:
    void Show(int index);

    OwnVariable<KesDB::Variable::IntVariable> selectedIndex{0};
};

} // namespace KesUtil::UI
