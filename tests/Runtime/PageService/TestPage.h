#pragma once

#include "Runtime/PageService/IPage.h"
#include "Runtime/PageService/PageController.h"
#include "Runtime/PageService/ScenePage.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"

#include <any>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

// A page that writes what its controller tells it into a journal: "B opened from A with p" when a
// task starts, "B shown" when it ends. A gate set for a task holds that task until it is opened;
// `failOpen` and `failClose` make those tasks fail once through their gate.
struct TestPage : engine::Component, KesUtil::PageService::IPage {
    using IPage = KesUtil::PageService::IPage;
    using Gate = std::optional<engine::TaskCompletionSource<>>;

    std::vector<std::string>* journal = nullptr;
    int order = 0;
    KesUtil::PageService::PageController* controller = nullptr;
    Gate openGate, closeGate, backGate;
    bool failOpen = false;
    bool failClose = false;

    static std::string Label(const IPage* page) {
        if (!page) return "none";
        if (const auto* scene = dynamic_cast<const KesUtil::PageService::ScenePage*>(page))
            return "scene " + scene->SceneName + "/" + TypeLabel(scene->LastPageType);
        return dynamic_cast<const engine::Component*>(page)->name();
    }
    // Defined below the page types.
    static std::string TypeLabel(std::type_index type);
    static std::string With(const std::any& param) {
        const auto* text = std::any_cast<std::string>(&param);
        return text ? " with " + *text : "";
    }

    int InitializeOrder() const override { return order; }
    KesUtil::PageService::PageController* PageController() const override { return controller; }
    void SetPageController(KesUtil::PageService::PageController* owner) override { controller = owner; }
    void InitializePage() override { journal->push_back("initialize " + name()); }
    void DeinitializePage() override { journal->push_back("deinitialize " + name()); }

    engine::Task<void> OnOpenedPage(IPage* fromPage, std::any param) override {
        journal->push_back(name() + " opened from " + Label(fromPage) + With(param));
        co_await Pass(openGate);
        if (failOpen) throw std::runtime_error(name() + " failed to open");
        journal->push_back(name() + " shown");
    }
    engine::Task<void> OnClosedPage(IPage* fromUI, std::any param) override {
        journal->push_back(name() + " closed to " + Label(fromUI) + With(param));
        co_await Pass(closeGate);
        if (failClose) throw std::runtime_error(name() + " failed to close");
        journal->push_back(name() + " hidden");
    }
    engine::Task<void> OnClickBackButton() override {
        journal->push_back(name() + " back");
        co_await Pass(backGate);
    }

private:
    // The gate's task, taken from its slot so that the next task of the page does not wait.
    static engine::Task<void> Pass(Gate& gate) {
        if (!gate) return engine::CompletedTask();
        engine::Task<void> task = gate->GetTask();
        gate.reset();
        return task;
    }
};

struct PageA : TestPage {};
struct PageB : TestPage {};
struct PageC : TestPage {};
struct PageD : TestPage {};
// A page type derived from another page type.
struct PageE : PageA {};

inline std::string TestPage::TypeLabel(std::type_index type) {
    const std::pair<std::type_index, const char*> names[] = {
        {typeid(PageA), "PageA"}, {typeid(PageB), "PageB"}, {typeid(PageC), "PageC"},
        {typeid(PageD), "PageD"}, {typeid(PageE), "PageE"}, {typeid(void), "no page"},
    };
    for (const auto& [known, label] : names) {
        if (known == type) return label;
    }
    return "another type";
}
