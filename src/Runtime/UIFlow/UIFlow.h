#pragma once

#include "Runtime/DB/BoolVariable.h"
#include "Runtime/DB/Delegate.h"
#include "Runtime/SingletonBase/ActorHardBase.h"
#include "Runtime/UIFlow/CloseMode.h"
#include "Runtime/UIFlow/IUIFlowObject.h"
#include "Runtime/UIFlow/OpenMode.h"
#include "Runtime/UIFlow/UIInfo.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace KesUtil::UIFlow {

// The stack navigator of a scene's screens. Screens register by their run-time type; the stack
// holds the open ones, the last being the current screen. A move (Enter, Back, Replace) closes
// the current screen and lets it decide whether the navigator waits for its closing animation;
// while a close is pending the navigator is busy and every move asked for meanwhile is dropped,
// not queued. It also owns the back key (Escape): one action at a time, set by the current
// screen, with one backup slot for overlays. Made on first use and kept across scene loads.
// Main thread only.
class UIFlow : public SingletonBase::ActorHardBase<UIFlow> {
public:
    using Action = std::function<void()>;

    UIFlow() = default;
    UIFlow(const UIFlow&) = delete;

    // ---- Registrations (a second screen of one type replaces the first) ----
    void RegisterUI(IUIFlowObject* screen);
    void UnregisterUI(IUIFlowObject* screen);
    void ClearRegisteredUI();
    // The registered screen of exactly that type; std::out_of_range when none is registered.
    IUIFlowObject* GetUI(const std::type_info& type) const;
    template <class T> T* GetUI() const { return dynamic_cast<T*>(GetUI(typeid(T))); }

    // The top screen; none when the stack is empty.
    IUIFlowObject* CurrentUI() const;
    // The busy flag.
    bool IsMoving() const { return isWait.AsBool(); }

    // ---- Moves ----
    void Enter(IUIFlowObject* screen, OpenMode openMode, std::any parameter = {});
    // The screen component of the active scene object with that name.
    void Enter(std::string_view objectName, OpenMode openMode, std::any parameter = {});
    template <class T> void Enter(OpenMode openMode, std::any parameter = {}) {
        Enter(registeredOrThrow(typeid(T)), openMode, std::move(parameter));
    }
    void Back(CloseMode closeMode, std::any parameter = {});
    void Replace(IUIFlowObject* screen, OpenMode openMode, CloseMode closeMode, std::any openParameter = {},
                 std::any closeParameter = {});
    // Does nothing at all while the navigator is busy.
    void Replace(std::string_view objectName, OpenMode openMode, CloseMode closeMode, std::any openParameter = {},
                 std::any closeParameter = {});
    template <class T>
    void Replace(OpenMode openMode, CloseMode closeMode, std::any openParameter = {}, std::any closeParameter = {}) {
        Replace(registeredOrThrow(typeid(T)), openMode, closeMode, std::move(openParameter), std::move(closeParameter));
    }
    // Goes back (closing with Disable) until the screen is on top, then runs the callback; stops
    // without the callback when the stack runs empty first.
    void BackTo(IUIFlowObject* screen, Action callback);
    template <class T> void BackTo(Action callback) { BackTo(GetUI(typeid(T)), std::move(callback)); }
    // Puts the scene's base screen on the stack, with a pending hand-over parameter in place of
    // `parameter`. Neither tests nor sets the busy flag.
    void SetBase(IUIFlowObject* screen, OpenMode openMode, std::any parameter = {});
    // Runs the action with the busy check switched off.
    void MultiMove(const Action& action);
    // Runs the callback at the end of the current move, or at once when no move is under way.
    void SubscribeOnceOnFinishedChangeUI(Action callback);

    // ---- Back key ----
    void SetBackKeyAction(Action action) { backAction = std::move(action); }
    // Moves the current action into the backup slot and leaves none current.
    void BackupBackKeyAction();
    // Makes the backed-up action current again; the slot keeps it.
    void RestoreBackKeyAction() { backAction = backupBackAction; }

    // ---- Scenes ----
    // Clears the stack, the registrations and the back-key action, shuts down the scene's class
    // initializer, keeps the parameter for the next scene's base screen and loads the scene in
    // place of the loaded ones.
    void LoadScene(const std::string& sceneName, std::any parameter = {});
    std::any GetSceneTransitionParameterAndClear();
    void QuitApp();

    void Update() override;

    // The busy flag; every write notifies its subscribers.
    KesDB::Variable::BoolVariable isWait{false};
    KesDB::Delegate<> OnStartChangeUI;
    KesDB::Delegate<> OnFinishChangeUI;
    // When set, the back key acts only while it returns true.
    std::function<bool()> IsEnableBackKeyFunc;

private:
    struct PendingClose;
    struct BackToParam {
        engine::Ref<IUIFlowObject> UI;
        Action Callback;
    };

    IUIFlowObject* registeredOrThrow(const std::type_info& type) const;
    static IUIFlowObject* findByName(std::string_view objectName);
    bool isBusy();
    // An open that is a whole move: busy, the change events, the open.
    void openAsMove(IUIFlowObject* screen, OpenMode openMode, std::any parameter);
    // Closes the current screen; its finish opens `screen` from it.
    void closeTopAndOpen(IUIFlowObject* screen, OpenMode openMode, CloseMode closeMode, std::any openParameter,
                         const std::any& closeParameter, bool needPop);
    void open(IUIFlowObject* screen, OpenMode openMode, std::any parameter, IUIFlowObject* fromUI);
    void close(IUIFlowObject* screen, IUIFlowObject* fromUI, CloseMode closeMode, Action finishCallback,
               const std::any& parameter, bool needPop);
    void endClose(const std::shared_ptr<PendingClose>& pending, bool hide);
    void settleAbandonedCloses();
    void finishWait();
    void cleaningValriables();
    engine::Routine backToCourutine(BackToParam param);

    std::map<std::type_index, engine::Ref<IUIFlowObject>> uiObjects;
    std::vector<UIInfo> uiStack;
    bool isPassToCheckWait = false;
    Action onFinishedChangeUIOnceCallback;
    Action backAction;
    Action backupBackAction;
    std::any sceneTransitionParameter;
    std::vector<std::shared_ptr<PendingClose>> pendingCloses;
};

} // namespace KesUtil::UIFlow
