/*
 * Assembles the notice out of nested UiKit rectangles and hands the CommonUI component its panel
 * and its two texts, both created empty.
 */
#include "scenes/CommonUITemplate.h"

#include "engine/core/Ref.h"
#include "scenes/UiKit.h"
#include "ui/CommonUI.h"

engine::GameObject* BuildCommonUI(engine::Transform* parent) {
    engine::GameObject* root = UiKit::Fill("CommonUI", parent);
    auto* notice = root->AddComponent<CommonUI>();
    engine::GameObject* panel = UiKit::Fill("NotFunc", root->transform());
    UiKit::Image(panel, {0.0f, 0.0f, 0.0f, 0.6f});
    engine::GameObject* box = UiKit::Rect("NoticeBox", panel->transform(), {0.0f, 0.0f}, {960.0f, 520.0f});
    UiKit::Image(box, {0.16f, 0.18f, 0.26f, 1.0f});
    engine::GameObject* message = UiKit::Rect("NotFuncText", box->transform(), {0.0f, 70.0f}, {880.0f, 260.0f});
    notice->notFuncText = UiKit::Label(message, "", 48);
    engine::Button* done = UiKit::Button("DoneBtn", box->transform(), {0.0f, -170.0f}, {360.0f, 110.0f}, "", 46);
    notice->doneText = done->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
    notice->notFunc = panel;
    // The listener outlives this call, so it captures a Ref and tests it before hiding the panel.
    const engine::Ref<engine::GameObject> shown(panel);
    done->onClick.AddListener([shown] {
        if (shown) shown->SetActive(false);
    });
    // The root stays active, so the component on it is not switched off together with the panel.
    panel->SetActive(false);
    return root;
}
