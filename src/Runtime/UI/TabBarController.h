#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
}

namespace KesUtil::UI {

// Tab buttons, each with one view: the open tab's button holds the UI selection and only its view
// is active. The tab buttons' clicks in the scene call OpenTab.
class TabBarController : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> viewers;
    std::vector<engine::Ref<engine::Button>> buttons;
    // The tab open from the start (without a change call).
    int defaultIndex = 0;
    // Called with the tab's index after OpenTab.
    std::function<void(int)> OnChangedTab;

    void OpenTab(int index);

    void Awake() override;

private:
    void Show(int index);
};

} // namespace KesUtil::UI
