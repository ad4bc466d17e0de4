#pragma once

#include "Runtime/UIFlow/IUIFlowObject.h"
#include "Runtime/UIFlow/UIFlow.h"
#include "engine/backend/PictureFile.h"
#include "engine/backend/Screenshot.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A screen that writes what the navigator tells it into a journal: "B opened from A with p",
// "B closed to C". It answers its close with `closeResult` and keeps the finish callback.
struct FlowScreen : engine::Component, KesUtil::UIFlow::IUIFlowObject {
    using IUIFlowObject = KesUtil::UIFlow::IUIFlowObject;
    using OnCloseUIResult = KesUtil::UIFlow::OnCloseUIResult;

    std::vector<std::string>* journal = nullptr;
    OnCloseUIResult closeResult = OnCloseUIResult::DoNotWait;
    std::function<void()> finish;
    // Run inside the hooks, after the journal line.
    std::function<void(FlowScreen&)> onOpened;
    std::function<OnCloseUIResult(FlowScreen&)> onClosed;

    static std::string Label(const IUIFlowObject* screen) {
        const engine::GameObject* object = screen ? screen->SceneObject() : nullptr;
        return object ? object->name : "none";
    }
    static std::string With(const std::any& parameter) {
        const auto* text = std::any_cast<std::string>(&parameter);
        return text ? " with " + *text : "";
    }

    void OnOpenedUI(IUIFlowObject* fromUI, const std::any& parameter) override {
        journal->push_back(name() + " opened from " + Label(fromUI) + With(parameter));
        if (onOpened) onOpened(*this);
    }
    OnCloseUIResult OnClosedUI(IUIFlowObject* fromUI, std::function<void()> finishCallback,
                               const std::any& parameter) override {
        journal->push_back(name() + " closed to " + Label(fromUI) + With(parameter));
        finish = std::move(finishCallback);
        return onClosed ? onClosed(*this) : closeResult;
    }
};

// A test world with the navigator, screens made on demand and the back key.
class FlowTest : public testing::Test {
protected:
    FlowTest() { engine::Debug::SetEcho(false); }
    ~FlowTest() override { engine::Debug::SetEcho(true); }

    FlowScreen* Screen(const std::string& name, engine::Transform* parent = nullptr) {
        FlowScreen* screen = engine::GameObject::Create(name, parent)->AddComponent<FlowScreen>();
        screen->journal = &journal;
        return screen;
    }

    // Escape down in one frame and released in the next, the frame the back key acts in.
    void PressBack() {
        engine::Input::script()->KeyDown(engine::KeyCode::Escape);
        world.Step();
        engine::Input::script()->KeyUp(engine::KeyCode::Escape);
        world.Step();
    }

    std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

    // Draws the frame into a PNG and reads it back. Shots go to SCREENSHOT_DIR when it is set, so
    // that a person can look at them.
    engine::test::PictureFile Shoot(const std::string& name) {
        const char* folder = std::getenv("SCREENSHOT_DIR");
        const std::filesystem::path path = (folder ? std::filesystem::path(folder) : world.persistentPath()) / name;
        EXPECT_TRUE(engine::Screenshot(path.string()));
        return engine::test::PictureFile(path);
    }

    engine::test::TestWorld world;
    std::vector<std::string> journal;
    KesUtil::UIFlow::UIFlow& flow = *KesUtil::UIFlow::UIFlow::Instance();
};
