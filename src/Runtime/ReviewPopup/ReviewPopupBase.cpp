/*
 * Runs a rating question whose state is one enum variable: a button changes the mode, the
 * subscription made in Setup passes the new mode to showMode, and showMode fills the labels or
 * goes straight to the store. ShouldOpen decides from the launch count and two saved properties,
 * which Setup has to bind first. Open and Close are a pair around the back key, and the button
 * branches that end the prompt do so through Close. As an ad platform the prompt answers readiness
 * through ShouldOpen and keeps the caller's callback until Close runs it.
 */
#include "Runtime/ReviewPopup/ReviewPopupBase.h"

#include "Runtime/Analytics/Analytics.h"
#include "Runtime/DB/BoolVariable.h"
#include "Runtime/DB/Core/TableService.h"
#include "Runtime/DB/IVariable.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/Developer/DeveloperController.h"
#include "Runtime/PageService/PageController.h"
#include "Runtime/PageService/PageManager.h"
#include "Runtime/PublishingUtil/PublishingUtil.h"
#include "Runtime/Translate/Translator.h"
#include "Runtime/UI/OwnListener.h"
#include "Runtime/UIFlow/UIFlow.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace KesUtil::UI {

using KesDB::Core::TableService;
using KesDB::Variable::IVariable;

namespace {

constexpr const char* NotSetUp = "[ReviewPopup] Not Setup appid";
// A player who does not enjoy the game is asked again only after many more launches.
constexpr int DeclinedCount = -20;

// The translation ids of one mode's texts.
struct ModeTexts {
    ReviewPopupBase::Mode mode;
    const char* message;
    const char* left;
    const char* right;
};
constexpr ModeTexts Texts[] = {
    {ReviewPopupBase::Mode::Enjoy, "review_enjoy", "review_not_really", "review_yes"},
    {ReviewPopupBase::Mode::Feedback, "review_feedback", "review_no", "review_yes"},
    {ReviewPopupBase::Mode::Review, "review_request", "review_later", "review_ok"},
};

// The result of the search is dereferenced without a check for the end of the table, so each value
// of Mode needs its row in Texts.
const ModeTexts& TextsOf(ReviewPopupBase::Mode mode) {
    return *std::find_if(std::begin(Texts), std::end(Texts), [mode](const ModeTexts& t) { return t.mode == mode; });
}

} // namespace

// The property cells, translator, OnClose and the setup flag stay at their defaults. With isSetup
// false, the copy's own Setup subscribes with the copy's `this`, not with the source's.
ReviewPopupBase::ReviewPopupBase(const ReviewPopupBase& other)
    : engine::Component(other), messageText(other.messageText), leftButtonText(other.leftButtonText),
      rightButtonText(other.rightButtonText), developer(other.developer) {}

// ---- Set-up and when to ask ----

void ReviewPopupBase::Setup(int firstSession, int term, const std::string& iosAppId, const std::string& androidAppId,
                            bool isFastReviewRequest) {
    translator = std::make_shared<Translate::Translator>(TranslateTableName, TranslateFilePath);
    gameObject()->SetActive(false);
    appId = androidAppId;
    // Either id being empty is logged, but Open looks at the Android id alone: a missing iOS id
    // leaves the prompt usable.
    if (iosAppId.empty() || androidAppId.empty()) engine::Debug::LogError(NotSetUp);
    firstReviewSession = firstSession;
    showTerm = term;
    isFastReviewReqeust = isFastReviewRequest;
    isWroteReview =
        TableService::GetProperty(WriteReviewProperty, std::make_shared<KesDB::Variable::BoolVariable>(false));
    reviewCounting = TableService::GetProperty(ReviewCountProperty, std::make_shared<KesDB::Variable::IntVariable>(1));
    // A second set-up keeps the one display subscription.
    if (isSetup) return;
    isSetup = true;
    mode.Subscribe(KesDB::Variable::IEnumVariable<Mode>::EnumCallback(OwnListener(
                       this, [](ReviewPopupBase& popup,
                                KesDB::Variable::IEnumVariable<Mode>& shown) { popup.showMode(shown.AsEnum()); })),
                   false);
}

IVariable& ReviewPopupBase::property(const std::shared_ptr<IVariable>& cell) const {
    // The cells stay null until Setup binds them, so an early call ends in this error and not in a
    // null dereference.
    if (!cell) throw std::logic_error("[ReviewPopup] Setup comes before any other operation");
    return *cell;
}

bool ReviewPopupBase::ShouldOpen(bool isCouting) {
    if (isOpend) return false;
    if (TableService::SessionCount() < firstReviewSession) return false;
    if (property(isWroteReview).AsBool()) return false;
    IVariable& counter = property(reviewCounting);
    const int count = counter.AsInt();
    const int term = std::abs(showTerm);
    // With a term of 3, or -3, the counts 1 and 2 give no and 3 gives yes. The test of term
    // against 0 comes first because the remainder by 0 is undefined.
    const bool ask = count <= 0 || (term != 0 && count % term == 0);
    if (isCouting) {
        // The early returns above skip this step, so launches below the threshold do not use up
        // the term. The answer was taken from the count before the increase.
        counter.SetAsInt(count + 1);
        TableService::Save();
    }
    return ask;
}

// ---- Open and close ----

void ReviewPopupBase::setBackKeyActive(bool active) {
    if (PageService::PageManager::IsCreated()) {
        if (PageService::PageController* controller = PageService::PageManager::Instance()->CurrentController())
            controller->activeBackKey = active;
    }
}

void ReviewPopupBase::Open() {
    // Refused before the back key is taken, which no close would then give back.
    if (appId.empty()) throw std::logic_error(NotSetUp);
    if (UIFlow::UIFlow::IsCreated()) UIFlow::UIFlow::Instance()->BackupBackKeyAction();
    setBackKeyActive(false);
    // Close leaves this flag set, which is how ShouldOpen keeps answering no after the first
    // opening.
    isOpend = true;
    gameObject()->SetActive(true);
    // Set last, when the object is active: the change of mode is what brings showMode to fill in
    // the labels.
    mode.SetAsEnum(Mode::Enjoy);
}

void ReviewPopupBase::Close() {
    if (UIFlow::UIFlow::IsCreated()) UIFlow::UIFlow::Instance()->RestoreBackKeyAction();
    setBackKeyActive(true);
    if (Kestor::Developer::DeveloperController* dancers = developer.get()) dancers->StopDance();
    gameObject()->SetActive(false);
    if (OnClose) OnClose();
    // The member is emptied before the callback runs, so it is called once per showing, and a
    // callback that shows the prompt again can store a new one without losing it.
    if (onCloseByAds) std::exchange(onCloseByAds, nullptr)(Ads::AdsResult::Finished);
}

// ---- Modes and buttons ----

void ReviewPopupBase::showTexts(const char* message, const char* left, const char* right) {
    const std::pair<const engine::Ref<engine::Text>*, const char*> texts[] = {
        {&messageText, message}, {&leftButtonText, left}, {&rightButtonText, right}};
    // A label that is not assigned is skipped, and without a translator the id itself is shown.
    for (const auto& [label, id] : texts)
        if (engine::Text* text = label->get()) text->text = translator ? translator->Get(id) : id;
    if (engine::Text* text = messageText.get())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(text->rectTransform());
}

void ReviewPopupBase::showMode(Mode shown) {
    // With the fast request on, the review question gets no texts of its own: a yes to the enjoy
    // question leads directly to the store and closes the prompt.
    if (shown == Mode::Review && isFastReviewReqeust) {
        rateNow();
        return;
    }
    const ModeTexts& texts = TextsOf(shown);
    showTexts(texts.message, texts.left, texts.right);
    if (shown == Mode::Enjoy) {
        if (Kestor::Developer::DeveloperController* dancers = developer.get()) dancers->PlayHadsUpDance();
    }
}

void ReviewPopupBase::rateNow() {
    // The store of this platform knows the app by its Android id.
    PublishingUtil::PublishingUtil::OpenReview(appId, "");
    // Recorded and saved before Close, since Close runs outside callbacks that may call ShouldOpen
    // or throw.
    property(isWroteReview).SetAsBool(true);
    TableService::Save();
    Close();
    report("Yes");
}

void ReviewPopupBase::OnClickedLeftButton() {
    switch (mode.AsEnum()) {
    case Mode::Enjoy:
        mode.SetAsEnum(Mode::Feedback);
        property(isWroteReview).SetAsBool(true);
        property(reviewCounting).SetAsInt(DeclinedCount);
        // Saved while the feedback question is still on screen, so the answer holds even if the
        // app is quit there.
        TableService::Save();
        return;
    case Mode::Feedback:
        Close();
        report("Feedback_close");
        return;
    case Mode::Review:
        Close();
        report("Review_close");
        return;
    }
}

void ReviewPopupBase::OnclickedRightButton() {
    switch (mode.AsEnum()) {
    case Mode::Enjoy:
        // Nothing may follow this change that counts on an open prompt, because showMode can
        // already have closed it through rateNow.
        mode.SetAsEnum(Mode::Review);
        return;
    case Mode::Feedback:
        PublishingUtil::PublishingUtil::OpenFacebookPage();
        Close();
        report("Feedback");
        return;
    case Mode::Review:
        rateNow();
        return;
    }
}

void ReviewPopupBase::report(const std::string& result) {
    Analytics::Analytics::Event(AnalyticsEvent, Analytics::EventData{{"Result", result}}, 1);
}

// ---- As an interstitial ad platform ----

bool ReviewPopupBase::IsReadyInterstitial(const Placement& placement) {
    // Without a list each placement is accepted, while an empty list that was set refuses them
    // all. A refused placement does not move the counter.
    if (adsTypesForShow &&
        std::find(adsTypesForShow->begin(), adsTypesForShow->end(), placement) == adsTypesForShow->end())
        return false;
    return ShouldOpen(true);
}

void ReviewPopupBase::ShowInterstitial(const Placement&, Ads::AdsCallback callback) {
    // Stored before Open because Close, which may be reached from any button, is where it is used.
    onCloseByAds = std::move(callback);
    Open();
}

void ReviewPopupBase::ShowRewardBased(const Placement&, Ads::AdsCallback) {
    throw std::logic_error("[ReviewPopup] a rewarded ad is not supported");
}

Ads::IAdsBanner* ReviewPopupBase::CreateBanner(const Placement&, const engine::Color&, Ads::BannerCallback) {
    throw std::logic_error("[ReviewPopup] a banner is not supported");
}

void ReviewPopupBase::Initialize(std::function<void()> callback) {
    // There is nothing to wait for, so the callback runs before Initialize returns.
    if (callback) callback();
}

} // namespace KesUtil::UI
