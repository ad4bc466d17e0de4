/*
 * Switches tabs by giving the chosen button the UI selection and activating only the view at the
 * same index. Awake and OpenTab share Show, but only OpenTab reports the change.
 */
#include "Runtime/UI/TabBarController.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

#include <stdexcept>
#include <string>

namespace KesUtil::UI {

void TabBarController::Awake() {
    Show(defaultIndex);
}

void TabBarController::OpenTab(int index) {
    Show(index);
    if (OnChangedTab) OnChangedTab(index);
}

void TabBarController::Show(int index) {
    // The index must fit both lists: with 3 buttons and 2 views, index 2 throws before anything
    // changes.
    if (index < 0 || index >= static_cast<int>(buttons.size()) || index >= static_cast<int>(viewers.size()))
        throw std::out_of_range("[TabBarController] no tab " + std::to_string(index));
    if (engine::Button* button = buttons[index].get())
        engine::EventSystem::Current().SetSelectedGameObject(button->gameObject());
    for (std::size_t i = 0; i < viewers.size(); ++i)
        if (viewers[i]) viewers[i]->SetActive(static_cast<int>(i) == index);
}

} // namespace KesUtil::UI
