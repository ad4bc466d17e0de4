// A lobby-like UI frame on the headless backend: a column of 30 mail rows (icon, title, wrapped
// message in one of the six languages, badge) in a vertical layout group grown by a content size
// fitter, and a popup whose panel fits its title and message. "allocs/frame" counts every operator
// new during the timed frames; once warm, an unchanged UI allocates nothing in its layout pass.

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include "AllocationCount.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Transform;

constexpr int RowCount = 30;

// One mail message per language of the game.
const char* const Messages[] = {
    "이번 주 점검은 오전 4시에 시작됩니다. 보상은 우편함으로 보내드립니다.",
    "今週のメンテナンスは午前4時に始まります。報酬はメールでお届けします。",
    "This week's maintenance starts at 4 a.m. Your rewards will arrive in the mailbox.",
    "本周维护将于凌晨4点开始。奖励将发送至邮箱。",
    "本週維護將於凌晨4點開始。獎勵將發送至信箱。",
    "Pemeliharaan minggu ini dimulai pukul 4 pagi. Hadiah akan dikirim ke kotak surat Anda.",
};

GameObject* Rect(const std::string& name, Transform* parent) {
    return GameObject::CreateRect(name, parent);
}

engine::Text* Label(const std::string& name, Transform* parent, const std::string& text, int size) {
    auto* label = Rect(name, parent)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    return label;
}

struct Scene {
    engine::Engine engine;
    std::vector<engine::Text*> messages;

    Scene() {
        engine::HeadlessBackend().Attach(engine);
        GameObject* canvas = Rect("Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();

        GameObject* list = Rect("MailList", canvas->transform());
        engine::RectTransform* listRect = list->rectTransform();
        listRect->SetAnchorMin({0, 1});
        listRect->SetAnchorMax({1, 1});
        listRect->SetPivot({0.5f, 1});
        listRect->SetSizeDelta({0, 0});
        auto* column = list->AddComponent<engine::VerticalLayoutGroup>();
        column->padding = {20, 20, 20, 20};
        column->spacing = 12;
        column->childForceExpandHeight = false;
        list->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
        for (int i = 0; i < RowCount; ++i)
            AddRow(list->transform(), i);

        GameObject* popup = Rect("Popup", canvas->transform());
        auto* panel = popup->AddComponent<engine::VerticalLayoutGroup>();
        panel->padding = {40, 40, 40, 40};
        panel->spacing = 24;
        panel->childForceExpandHeight = false;
        auto* fitter = popup->AddComponent<engine::ContentSizeFitter>();
        fitter->horizontalFit = engine::FitMode::PreferredSize;
        fitter->verticalFit = engine::FitMode::PreferredSize;
        popup->AddComponent<engine::Image>();
        Label("PopupTitle", popup->transform(), "Notice", 56)->alignment = engine::TextAnchor::MiddleCenter;
        engine::Text* message = Label("PopupMessage", popup->transform(), Messages[5], 40);
        message->gameObject()->AddComponent<engine::LayoutElement>()->preferredWidthValue = 800;
        messages.push_back(message);
    }

    void AddRow(Transform* list, int index) {
        GameObject* row = Rect("Row" + std::to_string(index), list);
        auto* line = row->AddComponent<engine::HorizontalLayoutGroup>();
        line->padding = {16, 16, 16, 16};
        line->spacing = 16;
        line->childForceExpandWidth = false;
        line->childForceExpandHeight = false;
        row->AddComponent<engine::Image>();

        GameObject* icon = Rect("Icon", row->transform());
        icon->AddComponent<engine::Image>();
        auto* iconSize = icon->AddComponent<engine::LayoutElement>();
        iconSize->preferredWidthValue = iconSize->preferredHeightValue = 120;

        GameObject* body = Rect("Body", row->transform());
        auto* lines = body->AddComponent<engine::VerticalLayoutGroup>();
        lines->spacing = 8;
        lines->childForceExpandHeight = false;
        body->AddComponent<engine::LayoutElement>()->flexibleWidthValue = 1;
        Label("Title", body->transform(), "Mail " + std::to_string(index + 1), 44);
        messages.push_back(Label("Message", body->transform(), Messages[index % std::size(Messages)], 36));

        engine::Text* badge = Label("Badge", row->transform(), "<b>NEW</b>", 32);
        badge->alignment = engine::TextAnchor::MiddleCenter;
    }
};

void Report(benchmark::State& state, long long before) {
    state.counters["allocs/frame"] =
        static_cast<double>(allocation::Count() - before) / static_cast<double>(state.iterations());
}

// An unchanged UI: every frame runs the whole engine frame, its layout step included.
void BM_UiFrameWithLayoutGroupsAndFitters(benchmark::State& state) {
    Scene scene;
    for (int frame = 0; frame < 10; ++frame)
        scene.engine.Tick();
    const long long before = allocation::Count();
    for (auto _ : state)
        scene.engine.Tick();
    Report(state, before);
}
BENCHMARK(BM_UiFrameWithLayoutGroupsAndFitters)->Unit(benchmark::kMicrosecond);

// The layout step alone over the same UI.
void BM_LayoutStep(benchmark::State& state) {
    Scene scene;
    for (int frame = 0; frame < 10; ++frame)
        scene.engine.Tick();
    engine::UISystem& ui = scene.engine.Module<engine::UISystem>();
    const long long before = allocation::Count();
    for (auto _ : state)
        ui.OnLayout();
    Report(state, before);
}
BENCHMARK(BM_LayoutStep)->Unit(benchmark::kMicrosecond);

// One message rewritten each frame (turns through the six languages), so that its text is measured
// again and the column above it moves.
void BM_UiFrameWithOneMessageRewritten(benchmark::State& state) {
    Scene scene;
    for (int frame = 0; frame < 10; ++frame)
        scene.engine.Tick();
    engine::Text* message = scene.messages[RowCount / 2];
    size_t next = 0;
    const long long before = allocation::Count();
    for (auto _ : state) {
        message->text = Messages[next++ % std::size(Messages)];
        scene.engine.Tick();
    }
    Report(state, before);
}
BENCHMARK(BM_UiFrameWithOneMessageRewritten)->Unit(benchmark::kMicrosecond);

} // namespace
