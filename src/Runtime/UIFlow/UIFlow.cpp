/*
 * Runs a stack of screens that Enter, Back and Replace change, one move at a time. A move that
 * closes a screen goes through close, which sets isWait, records a PendingClose and asks the
 * screen how it will finish; endClose then hides the screen, runs the stack step if it is still
 * pending and calls finishWait. A move with nothing to close goes through openAsMove. While isWait
 * is set, isBusy turns further moves away, except inside MultiMove. LoadScene clears the stack and
 * the registrations and keeps one parameter, which SetBase picks up.
 */
#include "Runtime/UIFlow/UIFlow.h"

#include "Runtime/ClassInitializer/ClassInitializer.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextFormat.h"
#include "engine/core/TypeName.h"
#include "engine/input/Input.h"
#include "engine/io/Application.h"

#include <algorithm>
#include <stdexcept>

namespace KesUtil::UIFlow {

namespace {

// A screen as the log shows it: its object's name and its type.
std::string ScreenText(const IUIFlowObject* screen) {
    if (!screen) return "null";
    const engine::GameObject* object = screen->SceneObject();
    // The typeid of the dereferenced pointer gives the concrete screen type, not the interface.
    const std::string type = engine::TypeName(typeid(*screen));
    return object ? object->name + " (" + type + ")" : type;
}

// A move's parameter as the log shows it: "null" when there is none, the value of a text, number
// or flag, else its type.
std::string ParameterText(const std::any& parameter) {
    if (!parameter.has_value()) return "null";
    // A pointer any_cast matches the exact stored type only, so a long, for example, falls through
    // to its type name at the end.
    if (const auto* text = std::any_cast<std::string>(&parameter)) return *text;
    // A std::string cannot be built from a null pointer, so a null C string is caught here.
    if (const auto* text = std::any_cast<const char*>(&parameter)) return *text ? *text : "null";
    if (const auto* number = std::any_cast<int>(&parameter)) return std::to_string(*number);
    if (const auto* number = std::any_cast<float>(&parameter)) return engine::ToString(*number);
    if (const auto* number = std::any_cast<double>(&parameter)) return engine::ToString(*number);
    if (const auto* flag = std::any_cast<bool>(&parameter)) return *flag ? "True" : "False";
    return engine::TypeName(parameter.type());
}

// The fields every move logs: "(mode:Changestack:2".
std::string ModeAndCount(OpenMode mode, std::size_t count) {
    return std::string("(mode:") + OpenModeName(mode) + "stack:" + std::to_string(count);
}

void ApplyCloseMode(engine::GameObject* object, CloseMode closeMode) {
    if (!object) return;
    switch (closeMode) {
    case CloseMode::Disable:
        object->SetActive(false);
        break;
    case CloseMode::Destroy:
        engine::Destroy(object);
        break;
    case CloseMode::None:
        break;
    }
}

} // namespace

// One close under way. Each of its steps runs at most once, and the move ends once: through the
// screen's finish callback, or when the screen's object is destroyed before it calls it.
struct UIFlow::PendingClose {
    engine::Ref<engine::GameObject> object;
    // Tells a screen that never had an object from one whose object is gone; only the second
    // counts as abandoned.
    bool hasObject = false;
    CloseMode closeMode = CloseMode::None;
    Action stackStep;
    bool stackPending = true;
    bool ended = false;

    void RunStackStep() {
        if (!stackPending) return;
        // Cleared before the step runs, so a call made from within the step, or the later endClose
        // after a fast display, does not run it again.
        stackPending = false;
        stackStep();
    }
};

// ---- Registrations ----

void UIFlow::RegisterUI(IUIFlowObject* screen) {
    if (!screen) return;
    // Keyed by the concrete type, so a second screen of the same type takes the place of the
    // first.
    uiObjects[std::type_index(typeid(*screen))] = engine::Ref<IUIFlowObject>(screen);
}

void UIFlow::UnregisterUI(IUIFlowObject* screen) {
    if (!screen) return;
    uiObjects.erase(std::type_index(typeid(*screen)));
}

void UIFlow::ClearRegisteredUI() {
    uiObjects.clear();
}

IUIFlowObject* UIFlow::GetUI(const std::type_info& type) const {
    const auto found = uiObjects.find(std::type_index(type));
    if (found == uiObjects.end())
        throw std::out_of_range("The given key '" + engine::TypeName(type) + "' was not present in the dictionary.");
    return found->second.get();
}

IUIFlowObject* UIFlow::registeredOrThrow(const std::type_info& type) const {
    const auto found = uiObjects.find(std::type_index(type));
    IUIFlowObject* screen = found == uiObjects.end() ? nullptr : found->second.get();
    // Covers both a type that was not registered and a registered screen that is gone; GetUI
    // throws only for the first and returns null for the second.
    if (!screen) throw std::runtime_error("[UIFLOW] not found object " + engine::TypeName(type));
    return screen;
}

IUIFlowObject* UIFlow::findByName(std::string_view objectName) {
    engine::GameObject* object = engine::GameObject::Find(objectName);
    IUIFlowObject* screen = object ? object->GetComponent<IUIFlowObject>() : nullptr;
    if (!screen) throw std::runtime_error("not found object " + std::string(objectName));
    return screen;
}

IUIFlowObject* UIFlow::CurrentUI() const {
    return uiStack.empty() ? nullptr : uiStack.back().UI.get();
}

// ---- Moves ----

void UIFlow::Enter(IUIFlowObject* screen, OpenMode openMode, std::any parameter) {
    if (!screen) {
        engine::Debug::LogError("[UIFLOW] OPEN without a screen");
        return;
    }
    // A move asked for while another is under way is dropped here, not queued.
    if (isBusy()) {
        engine::Debug::Log("[UIFLOW] Failed OPEN " + ScreenText(screen) +
                           " because closing other UI, and Reservation, Param : " + ParameterText(parameter));
        return;
    }
    engine::Debug::Log("[UIFLOW] OPEN " + ScreenText(screen) + ModeAndCount(openMode, uiStack.size()) +
                       ", Param : " + ParameterText(parameter) + ")");
    if (uiStack.empty() || openMode == OpenMode::Overlap) {
        openAsMove(screen, openMode, std::move(parameter));
        return;
    }
    // The screen below stays on the stack, deactivated; it is told the enter parameter as its close parameter.
    closeTopAndOpen(screen, openMode, CloseMode::Disable, parameter, parameter, false);
}

void UIFlow::Enter(std::string_view objectName, OpenMode openMode, std::any parameter) {
    Enter(findByName(objectName), openMode, std::move(parameter));
}

void UIFlow::Back(CloseMode closeMode, std::any parameter) {
    if (isBusy()) {
        engine::Debug::Log("[UIFLOW] Failed Back because closing other UI, and Reservation, Param : " +
                           ParameterText(parameter));
        return;
    }
    if (uiStack.empty()) {
        engine::Debug::LogError("[UIFLOW] Back without a screen on the stack");
        return;
    }
    const OpenMode closedMode = uiStack.back().OpenMode;
    // Held as a handle because the stack step below may run after the closed screen has been
    // destroyed.
    const engine::Ref<IUIFlowObject> closed = uiStack.back().UI;
    // With A and B stacked, B closes and A comes next; a single entry has nothing beneath it.
    IUIFlowObject* fromUI = uiStack.size() > 1 ? uiStack[uiStack.size() - 2].UI.get() : nullptr;
    engine::Debug::Log("[UIFLOW] Back " + ScreenText(closed.get()) + ModeAndCount(closedMode, uiStack.size()) +
                       ", Param : " + ParameterText(parameter) + ")");
    close(
        closed.get(), fromUI, closeMode,
        [this, closed, closedMode] {
            // The closed entry has been popped by now, so the top is the screen that was beneath
            // it. After the last screen there is nothing to reopen.
            if (uiStack.empty()) return;
            IUIFlowObject* top = uiStack.back().UI.get();
            // Copied out of the entry, because OnOpenedUI can run code that changes the stack
            // while the parameter is still in use.
            const std::any topParameter = uiStack.back().Parameter;
            // Below an Overlap entry the screen was never deactivated, but it is still told that it
            // is current again.
            if (closedMode == OpenMode::Change && top && top->SceneObject()) top->SceneObject()->SetActive(true);
            backAction = nullptr;
            if (top) top->OnOpenedUI(closed.get(), topParameter);
        },
        parameter, true);
}

void UIFlow::Replace(IUIFlowObject* screen, OpenMode openMode, CloseMode closeMode, std::any openParameter,
                     std::any closeParameter) {
    if (!screen) {
        engine::Debug::LogError("[UIFLOW] Replace without a screen");
        return;
    }
    const std::string fields = ScreenText(screen) + ModeAndCount(openMode, uiStack.size());
    const std::string parameters =
        "OpenParam : " + ParameterText(openParameter) + ",CloseParam : " + ParameterText(closeParameter);
    if (isBusy()) {
        engine::Debug::LogWarning("[UIFLOW] Failed Replace " + fields + ") Wating, " + parameters);
        return;
    }
    engine::Debug::Log("[UIFLOW] Replace " + fields + "), " + parameters);
    if (uiStack.empty()) {
        // Nothing to replace: the screen simply becomes the first one.
        openAsMove(screen, openMode, std::move(openParameter));
        return;
    }
    closeTopAndOpen(screen, openMode, closeMode, std::move(openParameter), closeParameter, true);
}

void UIFlow::Replace(std::string_view objectName, OpenMode openMode, CloseMode closeMode, std::any openParameter,
                     std::any closeParameter) {
    // Checked before the lookup, so a busy flow returns quietly even when the name would not be
    // found.
    if (isBusy()) return;
    Replace(findByName(objectName), openMode, closeMode, std::move(openParameter), std::move(closeParameter));
}

void UIFlow::BackTo(IUIFlowObject* screen, Action callback) {
    StartCoroutine(backToCourutine(BackToParam{engine::Ref<IUIFlowObject>(screen), std::move(callback)}));
}

// Closes screens one by one until the target is on top. With A, B and C stacked and A as the
// target, it closes C, waits, closes B, waits, and then calls back. A target that is not stacked
// empties the stack and ends without the callback. The parameter is taken by value because the
// coroutine outlives the call that starts it.
engine::Routine UIFlow::backToCourutine(BackToParam param) {
    const auto targetOnTop = [&] {
        IUIFlowObject* top = CurrentUI();
        return top && top == param.UI.get();
    };
    const auto arrive = [&] {
        if (param.Callback) param.Callback();
    };
    if (targetOnTop()) {
        arrive();
        co_return;
    }
    Back(CloseMode::Disable);
    int attempts = 0;
    while (true) {
        // Back does nothing during a move, so each round first waits for the previous close,
        // looking again every 0.1 seconds.
        while (isBusy())
            co_await engine::WaitForSeconds{0.1f};
        // From the 101st round on each round logs a warning, but the loop goes on.
        if (++attempts > 100) engine::Debug::LogWarning("[UIFlow] warning UIFlow.BackTo");
        if (targetOnTop()) {
            arrive();
            co_return;
        }
        // The target was not on the stack.
        if (uiStack.empty()) co_return;
        Back(CloseMode::Disable);
    }
}

void UIFlow::SetBase(IUIFlowObject* screen, OpenMode openMode, std::any parameter) {
    // A parameter left by LoadScene wins over the argument and is used up here.
    if (sceneTransitionParameter.has_value()) parameter = GetSceneTransitionParameterAndClear();
    // Opens without the steps of a move: isWait is not touched, and neither OnStartChangeUI nor
    // OnFinishChangeUI is called.
    open(screen, openMode, std::move(parameter), nullptr);
}

// Lets the action start several moves in a row, even while the first is still closing its screen.
// The exemption lasts only as long as the action runs, not until its moves have finished.
void UIFlow::MultiMove(const Action& action) {
    isPassToCheckWait = true;
    struct Restore {
        bool& flag;
        // Resets the flag when the action throws, too.
        ~Restore() { flag = false; }
    } restore{isPassToCheckWait};
    if (action) action();
}

void UIFlow::SubscribeOnceOnFinishedChangeUI(Action callback) {
    if (isWait.AsBool() || isPassToCheckWait) {
        // There is one slot, so a callback stored here replaces one that is still waiting. With no
        // move under way the callback runs at once instead.
        onFinishedChangeUIOnceCallback = std::move(callback);
    } else if (callback) {
        callback();
    }
}

void UIFlow::BackupBackKeyAction() {
    backupBackAction = std::move(backAction);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    backAction = nullptr;
}

// ---- Steps of a move ----

void UIFlow::openAsMove(IUIFlowObject* screen, OpenMode openMode, std::any parameter) {
    // Set while the screen opens, so a move that the screen starts from OnOpenedUI is turned away
    // outside MultiMove.
    isWait.SetAsBool(true);
    OnStartChangeUI();
    open(screen, openMode, std::move(parameter), nullptr);
    finishWait();
}

void UIFlow::closeTopAndOpen(IUIFlowObject* screen, OpenMode openMode, CloseMode closeMode, std::any openParameter,
                             const std::any& closeParameter, bool needPop) {
    IUIFlowObject* closing = CurrentUI();
    // Both screens are kept as handles, because a closing animation can delay the stack step until
    // one of them is gone. If the next screen is gone, open logs a warning and pushes nothing.
    const engine::Ref<IUIFlowObject> next(screen);
    const engine::Ref<IUIFlowObject> from(closing);
    close(
        closing, screen, closeMode,
        [this, next, from, openMode, openParameter = std::move(openParameter)] {
            open(next.get(), openMode, openParameter, from.get());
        },
        closeParameter, needPop);
}

bool UIFlow::isBusy() {
    // Settled first, so a close whose object was destroyed does not block a new move until the
    // next Update.
    settleAbandonedCloses();
    return isWait.AsBool() && !isPassToCheckWait;
}

void UIFlow::open(IUIFlowObject* screen, OpenMode openMode, std::any parameter, IUIFlowObject* fromUI) {
    if (!screen) {
        engine::Debug::LogWarning("[UIFLOW] Failed OPEN: the screen is destroyed");
        return;
    }
    // Read before the push below, after which the new screen itself would be the current one.
    if (!fromUI && !uiStack.empty()) fromUI = CurrentUI();
    uiStack.push_back(UIInfo(screen, openMode, parameter));
    // Every screen that shows sets its own back-key action.
    backAction = nullptr;
    if (engine::GameObject* object = screen->SceneObject()) object->SetActive(true);
    // Called last, when the screen is already on the stack and active, so CurrentUI gives this
    // screen and a back-key action set here is kept.
    screen->OnOpenedUI(fromUI, parameter);
}

void UIFlow::close(IUIFlowObject* screen, IUIFlowObject* fromUI, CloseMode closeMode, Action finishCallback,
                   const std::any& parameter, bool needPop) {
    isWait.SetAsBool(true);
    auto pending = std::make_shared<PendingClose>();
    pending->closeMode = closeMode;
    if (engine::GameObject* object = screen ? screen->SceneObject() : nullptr) {
        pending->object = engine::Ref<engine::GameObject>(object);
        pending->hasObject = true;
    }
    pending->stackStep = [this, needPop, finishCallback = std::move(finishCallback)] {
        // Popping comes before the callback that pushes. With A and B stacked, replacing B by C
        // pops B and leaves A, C; entering C in Change mode passes needPop as false and leaves A,
        // B, C.
        if (needPop && !uiStack.empty()) uiStack.pop_back();
        if (finishCallback) finishCallback();
    };
    // This list keeps the close alive after the function returns, since the finish callback holds
    // it only weakly.
    pendingCloses.push_back(pending);
    OnStartChangeUI();

    const engine::Ref<UIFlow> self(this);
    const std::weak_ptr<PendingClose> handle = pending;
    Action finish = [self, handle] {
        // The screen may call back after the flow itself is gone or the close has ended; the call
        // then does nothing.
        UIFlow* flow = self.get();
        const std::shared_ptr<PendingClose> close = handle.lock();
        if (flow && close) flow->endClose(close, true);
    };
    // A screen that is already gone cannot animate: its close finishes at once.
    const OnCloseUIResult result = screen ? screen->OnClosedUI(fromUI, finish, parameter) : OnCloseUIResult::DoNotWait;
    switch (result) {
    case OnCloseUIResult::WaitForFinishCallback:
        break;
    case OnCloseUIResult::WaitForFinishCallbackAndFastDisplayNext:
        // The screen may already have called finish from within OnClosedUI, which ended the close
        // and ran the step.
        if (!pending->ended) pending->RunStackStep();
        break;
    case OnCloseUIResult::DoNotWait:
        finish();
        break;
    }
}

// Ends a close once: hides the screen (when `hide`), runs the stack step when still pending, and ends
// the move. Later calls for the same close do nothing.
void UIFlow::endClose(const std::shared_ptr<PendingClose>& pending, bool hide) {
    if (pending->ended) return;
    // Set before the calls below, so a finish call made during them returns at the check above.
    pending->ended = true;
    pendingCloses.erase(std::remove(pendingCloses.begin(), pendingCloses.end(), pending), pendingCloses.end());
    // A step still pending runs after the hide. If Replace with Disable reopens the same object,
    // open therefore activates it again and it stays visible.
    if (hide) ApplyCloseMode(pending->object.get(), pending->closeMode);
    pending->RunStackStep();
    finishWait();
}

// A closing screen whose object was destroyed (its scene unloaded, say) will never call its finish
// callback: its move ends here, without the hide.
void UIFlow::settleAbandonedCloses() {
    if (pendingCloses.empty()) return;
    // Iterates over a copy, because endClose erases from pendingCloses.
    const std::vector<std::shared_ptr<PendingClose>> pending = pendingCloses;
    for (const std::shared_ptr<PendingClose>& close : pending) {
        if (close->hasObject && !close->object) endClose(close, false);
    }
}

void UIFlow::finishWait() {
    // Cleared before the callbacks run, so they can start the next move.
    isWait.SetAsBool(false);
    // Taken before it runs, so that a callback it stores for a next move is kept.
    if (Action once = std::move(onFinishedChangeUIOnceCallback)) {
        onFinishedChangeUIOnceCallback = nullptr;
        once();
    }
    OnFinishChangeUI();
}

// ---- Back key ----

void UIFlow::Update() {
    settleAbandonedCloses();
    if (isWait.AsBool() || !backAction || !engine::Input::GetKeyUp(engine::KeyCode::Escape)) return;
    if (IsEnableBackKeyFunc && !IsEnableBackKeyFunc()) return;
    engine::Debug::Log("[UIFlow] Touched BackKey");
    // Runs a copy, because the action may start a move that clears backAction while the function
    // is still executing.
    const Action action = backAction;
    action();
}

// ---- Scenes ----

void UIFlow::cleaningValriables() {
    sceneTransitionParameter.reset();
    ClearRegisteredUI();
    backAction = nullptr;
    // Drops the entries without calling OnClosedUI on their screens.
    uiStack.clear();
    // The old scene's initializer objects (the exit popup, say) unregister themselves here.
    if (ClassInitializer::ClassInitializer* initializer = ClassInitializer::ClassInitializer::Instance())
        initializer->Deinitialize();
}

void UIFlow::LoadScene(const std::string& sceneName, std::any parameter) {
    cleaningValriables();
    // Stored after the cleanup, which resets this field.
    sceneTransitionParameter = std::move(parameter);
    engine::SceneManager::LoadScene(sceneName);
}

std::any UIFlow::GetSceneTransitionParameterAndClear() {
    // Hands the value out once; a second call returns an empty parameter.
    std::any parameter = std::move(sceneTransitionParameter);
    sceneTransitionParameter.reset();
    return parameter;
}

void UIFlow::QuitApp() {
    // The same cleanup as before a scene change, so the initializer is deinitialized before the
    // quit request.
    cleaningValriables();
    engine::Application::Quit();
}

} // namespace KesUtil::UIFlow
