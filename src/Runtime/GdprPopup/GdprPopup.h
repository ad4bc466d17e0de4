#pragma once

#include "Runtime/ClassInitializer/IClassInitializerObject.h"
#include "Runtime/DB/Delegate.h"
#include "Runtime/DB/EnumVariable.h"
#include "Runtime/GdprPopup/IGdprServices.h"
#include "Runtime/GdprPopup/IGdprTermsList.h"
#include "Runtime/UIFlow/IUIFlowObject.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace KesDB::Variable {
class IVariable;
}

namespace KesUtil::UI {
class CheckButtonWithChangeActive;
}

namespace KesUtil::Disabled {

// The privacy-consent popup for analytics and personalised ads. It asks once whether each may be
// used, keeps the two answers as system-table properties ("iaan" analytics, "iaad" ads: 0 not
// answered, 1 yes, 2 no), passes them to the analytics front and the ads manager at once and on
// every change (an unanswered one as consent), lists the services' privacy-policy pages, and
// reports its opening and closing as analytics events. It can tell whether it needs to be shown,
// optionally only inside the European Economic Area, which it learns from an advertising service's
// configuration page. The class initializer starts it; it opens through the UI flow, and its
// buttons are bound in the scene.
class GdprPopup : public engine::Component,
                  public UIFlow::IUIFlowObject,
                  public ClassInitializer::IClassInitializerObject {
public:
    static constexpr int GDPR_STATE_NONE = 0;
    static constexpr int GDPR_STATE_YES = 1;
    static constexpr int GDPR_STATE_NO = 2;

    // The advertising service whose configuration page tells the area; a setting.
    static inline std::string QueryHostSetting = "https://adservice.google.com";
    // The maker's own privacy-policy page, the first row of the terms list; a setting.
    static inline std::string PrivacyPolicyUrlSetting = "https://kestor.example/privacy";
    // The configuration page of QueryHostSetting.
    static std::string EU_QUERY_URL() { return QueryHostSetting + "/getconfig/pubvendors"; }

    // The visible layer.
    enum class Mode { Start = 0, How = 1, Option = 2, Warning = 3 };

    // Hides the popup, registers it with the UI flow and sets it up.
    void Initialize() override;
    void Deinitialize() override;
    void OnOpenedUI(UIFlow::IUIFlowObject* fromUI, const std::any& parameter) override;
    UIFlow::OnCloseUIResult OnClosedUI(UIFlow::IUIFlowObject* fromUI, std::function<void()> finishCallback,
                                       const std::any& parameter) override;

    // False once it has been opened in this run or when both uses are answered; otherwise whether
    // the user is inside the area when asked to check it, else true.
    bool ShouldOpen(bool shouldCheckCountry);
    // Adds a callback run when the popup closes.
    void SubscribeOnClose(std::function<void()> callback);
    void Open();

    // Scene-bound buttons.
    void OpenHow();
    void OpenOption();
    void OpenWarning();
    void ModeTo(Mode to);
    // Allows both uses, saves and closes.
    void AgreeAll();
    // With both switches on, ApplySetting; otherwise the warning layer.
    void CheckSetting();
    // An unanswered use becomes allowed, an answer set by a switch stays; saves and closes.
    void ApplySetting();

    // ---- The area lookup, once per run ----
    // The answer so far: false until a lookup succeeds.
    static bool IsGDPRArea();
    // Asks the configuration page on a worker thread.
    static void LoadGdprArea();
    // Asks the configuration page through the engine's web request; started, not awaited.
    static void LoadGDPRArea();
    // True unless the text gives "is_request_in_eea_or_unknown" as false.
    static bool ParseIsGDPRArea(std::string_view response);
    // Forgets the lookup and its answer, as a new run sees them (tests use it).
    static void ResetArea();

    engine::Ref<engine::GameObject> startLayer;
    engine::Ref<engine::GameObject> howLayer;
    engine::Ref<engine::GameObject> optionLayer;
    engine::Ref<engine::GameObject> warningLayer;
    engine::Ref<IGdprTermsList> tableView;
    // On while the use is allowed.
    engine::Ref<UI::CheckButtonWithChangeActive> analyticsSettingButton;
    engine::Ref<UI::CheckButtonWithChangeActive> adsSettingButton;
    // The analytics front and ads manager; when unset, the framework's own on first use.
    std::shared_ptr<IGdprServices> services;

    KesDB::Variable::EnumVariable<Mode> mode{Mode::Start};

    void Awake() override;
    void OnDestroy() override;

private:
    void Setup();
    void LoadConsents();
    void setMode(Mode shown);
    void close();
    IGdprServices& Services();
    static int Answer(const std::shared_ptr<KesDB::Variable::IVariable>& consent);
    static bool IsAnalyticsAnswered();
    static engine::Task<void> LoadGDPRAreaAsync();
    static void SetGDPRArea(bool isArea);

    std::shared_ptr<KesDB::Variable::IVariable> isAgreedAnaltics;
    std::shared_ptr<KesDB::Variable::IVariable> isAgreedAds;
    // The services' listeners on the two consent cells, which outlive the popup.
    KesDB::Variable::IVariableReadOnly::ChangedCallback adsConsentListener;
    KesDB::Variable::IVariableReadOnly::ChangedCallback analyticsConsentListener;
    bool isOpend = false;
    bool isSetup = false;
    KesDB::Delegate<> closeCallback;

    static inline std::mutex locker;
    static inline bool isGDPRArea = false;
    static inline bool isLoadGDPRArea = false;
};

} // namespace KesUtil::Disabled

template <> struct KesDB::Variable::EnumNames<KesUtil::Disabled::GdprPopup::Mode> {
    static const EnumInfo& Info() {
        static const EnumInfo info({{"Start", 0}, {"How", 1}, {"Option", 2}, {"Warning", 3}});
        return info;
    }
};
