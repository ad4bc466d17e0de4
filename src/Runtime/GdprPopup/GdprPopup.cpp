/*
 * Runs the consent popup around two stored consent cells, one for analytics and one for ads.
 * Initialize hides and registers the popup, then Setup ties the switches and the services to the
 * cells, so that a button or switch only has to change a cell and its listeners pass the value on.
 * The buttons that finish the popup write the cells, save the table and then close, in that order.
 * Layers follow the mode variable through a subscription made in Awake. The area lookup is static
 * and separate: it leaves its answer behind a mutex, where ShouldOpen reads it.
 */
#include "Runtime/GdprPopup/GdprPopup.h"

#include "Runtime/Ads/AdsManager.h"
#include "Runtime/Analytics/Analytics.h"
#include "Runtime/DB/Core/TableService.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/UI/CheckButtonWithChangeActive.h"
#include "Runtime/UI/OwnListener.h"
#include "Runtime/UIFlow/UIFlow.h"
#include "engine/core/Debug.h"
#include "engine/io/Application.h"
#include "engine/net/HttpClient.h"
#include "engine/tasks/ThreadPool.h"

#include <cctype>
#include <exception>
#include <utility>

namespace KesUtil::Disabled {

using KesDB::Core::TableService;
using KesDB::Variable::IVariable;
using KesDB::Variable::IVariableReadOnly;

namespace {

const std::string AnalyticsKey = "iaan";
const std::string AdsKey = "iaad";
// The largest configuration page the area lookup reads.
constexpr std::size_t QueryMaxBytes = 64 * 1024;
// Both limits apply to the blocking request of LoadGdprArea; the awaited request in
// LoadGDPRAreaAsync does not pass them.
constexpr int QueryTimeoutMs = 10'000;

// The framework's analytics front and ads manager, as the popup reaches them.
class FrameworkServices : public IGdprServices {
public:
    void Event(const std::string& eventName, const EventData& eventData) override {
        Analytics::EventData data;
        for (const auto& [name, value] : eventData)
            data.Set(name, value);
        Analytics::Analytics::Event(eventName, std::move(data), 1);
    }
    std::vector<std::string> AnalyticsTerms() override { return Analytics::Analytics::Instance()->GetTerms(); }
    std::vector<std::string> AdsTerms() override { return Ads::AdsManager::Instance()->GetTerms(); }
    void SetAnalyticsConsent(bool isEnabled) override { Analytics::Analytics::Instance()->SetUserConsent(isEnabled); }
    void SetAdsConsent(bool isEnabled) override { Ads::AdsManager::Instance()->SetUserConsent(isEnabled); }
};

// Each reader of an answer comes through here, so a key starts from the same "not answered" value
// whether the popup or the static area lookup asks first.
std::shared_ptr<IVariable> Consent(const std::string& key) {
    return TableService::GetProperty(key, std::make_shared<KesDB::Variable::IntVariable>(GdprPopup::GDPR_STATE_NONE));
}

// A finished response with a status from 200 to 299 counts: 204 passes, while 304 or an unfinished
// request does not.
bool IsSuccess(const engine::HttpResponse& response) {
    return response.finished() && response.status >= 200 && response.status < 300;
}

} // namespace

// ---- Life in the scene ----

void GdprPopup::Awake() {
    // The final true asks for a call at once, so the layers match the starting mode before a
    // button is pressed.
    mode.Subscribe(KesDB::Variable::IEnumVariable<Mode>::EnumCallback(UI::OwnListener(
                       this, [](GdprPopup& popup,
                                KesDB::Variable::IEnumVariable<Mode>& shown) { popup.setMode(shown.AsEnum()); })),
                   true);
    if (IGdprTermsList* list = tableView.get()) {
        list->AddClickCellEvent("OpenTerms", [](KesDB::Container::IRecordContainer& row) {
            const auto url = row.Get("url");
            if (IVariable* cell = url ? url->AsVariable() : nullptr) engine::Application::OpenURL(cell->AsString());
        });
    }
}

// The cells would go on calling the listeners after the popup is gone, so both are taken off here.
// A cell is still null when the popup is destroyed before LoadConsents ran.
void GdprPopup::OnDestroy() {
    if (isAgreedAds) isAgreedAds->Unsubscribe(adsConsentListener);
    if (isAgreedAnaltics) isAgreedAnaltics->Unsubscribe(analyticsConsentListener);
}

// Hiding comes first, so the popup stays out of sight from registration until Open turns it on.
void GdprPopup::Initialize() {
    gameObject()->SetActive(false);
    UIFlow::UIFlow::Instance()->RegisterUI(this);
    Setup();
}

void GdprPopup::Deinitialize() {
    if (UIFlow::UIFlow::IsCreated()) UIFlow::UIFlow::Instance()->UnregisterUI(this);
}

void GdprPopup::OnOpenedUI(UIFlow::IUIFlowObject*, const std::any&) {
    Open();
}

// Hiding is done by close(), not here. The finish callback is not called, and the result tells the
// flow not to wait for it.
UIFlow::OnCloseUIResult GdprPopup::OnClosedUI(UIFlow::IUIFlowObject*, std::function<void()>, const std::any&) {
    return UIFlow::OnCloseUIResult::DoNotWait;
}

IGdprServices& GdprPopup::Services() {
    if (!services) services = std::make_shared<FrameworkServices>();
    return *services;
}

// Works in two passes because two modes may share one layer object: with Start and How on the same
// object, a single pass showing Start would turn it on and then off again. Layers left unset in
// the scene are skipped.
void GdprPopup::setMode(Mode shown) {
    const std::pair<Mode, const engine::Ref<engine::GameObject>*> layers[] = {{Mode::Start, &startLayer},
                                                                              {Mode::How, &howLayer},
                                                                              {Mode::Option, &optionLayer},
                                                                              {Mode::Warning, &warningLayer}};
    for (const auto& [layerMode, layer] : layers)
        if (*layer) (*layer)->SetActive(false);
    for (const auto& [layerMode, layer] : layers)
        if (layerMode == shown && *layer) (*layer)->SetActive(true);
}

// ---- Consent ----

void GdprPopup::LoadConsents() {
    // Cells already fetched are kept, so calls may be repeated, and ShouldOpen may come before
    // Setup.
    if (!isAgreedAnaltics) isAgreedAnaltics = Consent(AnalyticsKey);
    if (!isAgreedAds) isAgreedAds = Consent(AdsKey);
}

int GdprPopup::Answer(const std::shared_ptr<IVariable>& consent) {
    return consent ? consent->AsInt() : GDPR_STATE_NONE;
}

void GdprPopup::Setup() {
    // A second run would subscribe the switches and services again, and each change would then
    // reach them twice.
    if (isSetup) return;
    isSetup = true;
    LoadConsents();

    // The switches show the stored answers; a change is kept in memory until a button saves it.
    const std::pair<UI::CheckButtonWithChangeActive*, std::shared_ptr<IVariable>> switches[] = {
        {adsSettingButton.get(), isAgreedAds}, {analyticsSettingButton.get(), isAgreedAnaltics}};
    for (const auto& [button, consent] : switches) {
        if (!button) continue;
        // An unanswered 0 shows as on. The value is set before the listener is added, and the
        // listener is added without a first call, so showing the switch leaves the cell at 0.
        // Otherwise Setup alone would store 1, and ShouldOpen would take the question as answered.
        button->IsSelect()->SetAsBool(Answer(consent) != GDPR_STATE_NO);
        button->IsSelect()->Subscribe(
            [consent = consent](IVariableReadOnly& on) {
                consent->SetAsInt(on.AsBool() ? GDPR_STATE_YES : GDPR_STATE_NO);
            },
            false);
    }

    // One record per page with a single "url" column, which the list's click action reads. The
    // popup's own page comes first, then the analytics pages, then the ads pages.
    std::vector<IGdprTermsList::Row> rows;
    const auto addRow = [&rows](const std::string& url) {
        auto row = std::make_shared<KesDB::Container::RecordContainer>();
        row->AddManagedColumn("url", std::make_shared<KesDB::Variable::StringVariable>(url));
        rows.push_back(std::move(row));
    };
    addRow(PrivacyPolicyUrlSetting);
    for (const std::string& url : Services().AnalyticsTerms())
        addRow(url);
    for (const std::string& url : Services().AdsTerms())
        addRow(url);

    // Every value reaches the services; an unanswered one (0) counts as consent.
    const std::shared_ptr<IGdprServices> reached = services;
    // The listeners share ownership of the services instead of going through the popup. The
    // Services() calls above have already filled the field, so the copy is not null.
    adsConsentListener = [reached](IVariableReadOnly& value) {
        reached->SetAdsConsent(value.AsInt() != GDPR_STATE_NO);
    };
    analyticsConsentListener = [reached](IVariableReadOnly& value) {
        reached->SetAnalyticsConsent(value.AsInt() != GDPR_STATE_NO);
    };
    isAgreedAds->Subscribe(adsConsentListener, true);
    isAgreedAnaltics->Subscribe(analyticsConsentListener, true);

    if (IGdprTermsList* list = tableView.get()) list->SetDBSource(std::move(rows));
}

// One missing answer is enough to ask again: analytics 1 with ads 0 still opens. With the country
// check on, the result is false until a lookup has stored an answer, so the lookup has to be
// started well before this call.
bool GdprPopup::ShouldOpen(bool shouldCheckCountry) {
    if (isOpend) return false;
    LoadConsents();
    if (Answer(isAgreedAnaltics) != GDPR_STATE_NONE && Answer(isAgreedAds) != GDPR_STATE_NONE) return false;
    return shouldCheckCountry ? IsGDPRArea() : true;
}

void GdprPopup::SubscribeOnClose(std::function<void()> callback) {
    closeCallback += KesDB::Delegate<>(std::move(callback));
}

// The opened flag is not cleared on closing, so ShouldOpen stays false for this object even when
// the popup closes without an answer.
void GdprPopup::Open() {
    isOpend = true;
    gameObject()->SetActive(true);
    mode.SetAsEnum(Mode::Start);
    Services().Event("GdprPopupOpen", {{"sessionCount", TableService::SessionCount()}});
}

void GdprPopup::OpenHow() {
    ModeTo(Mode::How);
}

void GdprPopup::OpenWarning() {
    ModeTo(Mode::Warning);
}

// Only the variable changes here; the subscription made in Awake then calls setMode to switch the
// layers.
void GdprPopup::ModeTo(Mode to) {
    mode.SetAsEnum(to);
}

// The rows were handed over in Setup while the popup was hidden, so the list reads them again once
// its layer is on.
void GdprPopup::OpenOption() {
    ModeTo(Mode::Option);
    if (IGdprTermsList* list = tableView.get()) list->ReloadData();
}

// Setting the cells informs the services through their listeners. Saving comes before close, so
// the close callbacks run with the answers already stored.
void GdprPopup::AgreeAll() {
    LoadConsents();
    isAgreedAnaltics->SetAsInt(GDPR_STATE_YES);
    isAgreedAds->SetAsInt(GDPR_STATE_YES);
    TableService::Save();
    close();
}

// A switch missing from the scene counts as off and leads to the warning layer.
void GdprPopup::CheckSetting() {
    const UI::CheckButtonWithChangeActive* analytics = analyticsSettingButton.get();
    const UI::CheckButtonWithChangeActive* ads = adsSettingButton.get();
    if (analytics && ads && analytics->IsSelect()->AsBool() && ads->IsSelect()->AsBool()) {
        ApplySetting();
    } else {
        ModeTo(Mode::Warning);
    }
}

// Switches write 1 or 2 as they change, so a 0 here means the switch was left alone. With
// analytics turned off and ads untouched, the answers 2 and 0 become 2 and 1.
void GdprPopup::ApplySetting() {
    LoadConsents();
    for (const std::shared_ptr<IVariable>& consent : {isAgreedAnaltics, isAgreedAds})
        if (Answer(consent) == GDPR_STATE_NONE) consent->SetAsInt(GDPR_STATE_YES);
    TableService::Save();
    close();
}

// The callbacks run last, when the popup is hidden and its event reported.
void GdprPopup::close() {
    gameObject()->SetActive(false);
    Services().Event("GdprPopupClose", {{"analytics", Answer(isAgreedAnaltics)},
                                        {"ads", Answer(isAgreedAds)},
                                        {"session", TableService::SessionCount()}});
    closeCallback();
}

// ---- The area lookup ----

bool GdprPopup::IsGDPRArea() {
    // The answer can be written by the worker thread of LoadGdprArea, so reading, writing and
    // resetting it all take this lock.
    const std::lock_guard lock(locker);
    return isGDPRArea;
}

void GdprPopup::SetGDPRArea(bool isArea) {
    const std::lock_guard lock(locker);
    isGDPRArea = isArea;
}

void GdprPopup::ResetArea() {
    const std::lock_guard lock(locker);
    isGDPRArea = false;
    isLoadGDPRArea = false;
}

// White space after the colon is skipped, so both ":false" and ": false" give false. Text without
// the key, an empty one included, counts as inside the area.
bool GdprPopup::ParseIsGDPRArea(std::string_view response) {
    static constexpr std::string_view Key = "\"is_request_in_eea_or_unknown\":";
    const std::size_t found = response.find(Key);
    if (found == std::string_view::npos) return true;
    std::string_view rest = response.substr(found + Key.size());
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front())))
        rest.remove_prefix(1);
    return !rest.starts_with("false");
}

bool GdprPopup::IsAnalyticsAnswered() {
    return Consent(AnalyticsKey)->AsInt() != GDPR_STATE_NONE;
}

// The flag is shared with LoadGDPRAreaAsync and set before any other check, so the first call of
// either uses up the run's one attempt, even if it fails.
void GdprPopup::LoadGdprArea() {
    if (isLoadGDPRArea) return;
    isLoadGDPRArea = true;
    if (TableService::IsLoaded()) {
        if (IsAnalyticsAnswered()) return;
    } else {
        // Without the table the stored answer cannot be checked; this lookup still goes out, while
        // LoadGDPRAreaAsync stops at the same point.
        engine::Debug::LogError("Not load tableservice");
    }
    try {
        // The address is built on the calling thread and carried into the job, so the worker does
        // not read the host setting. An unsuccessful response leaves the earlier answer in place.
        engine::ThreadPool::Post([url = EU_QUERY_URL()] {
            const engine::HttpResponse response = engine::HttpClient::GetBlocking(url, QueryTimeoutMs, QueryMaxBytes);
            if (IsSuccess(response)) SetGDPRArea(ParseIsGDPRArea(response.body));
        });
    } catch (const std::exception& e) {
        // Reached when the job could not be queued; an error raised later on the worker does not
        // arrive here.
        engine::Debug::LogWarning(std::string("[GdprPopup] the area lookup did not start: ") + e.what());
        SetGDPRArea(false);
    }
}

void GdprPopup::LoadGDPRArea() {
    LoadGDPRAreaAsync();
}

engine::Task<void> GdprPopup::LoadGDPRAreaAsync() {
    if (isLoadGDPRArea) co_return;
    isLoadGDPRArea = true;
    if (!TableService::IsLoaded()) {
        engine::Debug::LogError("Not load tableservice");
        co_return;
    }
    if (IsAnalyticsAnswered()) co_return;
    const engine::HttpResponse response =
        co_await engine::HttpClient::Main().SendAsync(engine::HttpRequest::Get(EU_QUERY_URL()));
    const bool parsed = ParseIsGDPRArea(response.body);
    // An error page usually lacks the key and would parse as inside the area, so the status
    // decides whether the result is kept.
    if (IsSuccess(response)) SetGDPRArea(parsed);
}

} // namespace KesUtil::Disabled
