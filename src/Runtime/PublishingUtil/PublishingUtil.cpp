/*
 * Opens store and web links and keeps the review and consent state as named properties of the data
 * store. Writers change a property and save the table at once. The two consent values are also
 * held in static pointers after their first use, so later reads skip the table until Reset drops
 * them. The area answer comes from a web lookup in which a failed or unclear result counts as
 * inside the area.
 */
#include "Runtime/PublishingUtil/PublishingUtil.h"

#include "Runtime/DB/BoolVariable.h"
#include "Runtime/DB/Core/TableService.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/PublishingUtil/PublishingSettings.h"
#include "engine/core/Debug.h"
#include "engine/io/Application.h"
#include "engine/net/HttpClient.h"

#include <cctype>

namespace KesUtil::PublishingUtil {

using KesDB::Core::TableService;
using KesDB::Variable::BoolVariable;
using KesDB::Variable::IntVariable;

namespace {

// The configuration page is a small JSON text; anything far larger is not it.
constexpr std::size_t MaxConfigBytes = 256 * 1024;

} // namespace

void PublishingUtil::OpenMoreGames() {
    engine::Application::OpenURL(MoreGamesLink);
}

std::string PublishingUtil::StoreLink(const std::string& androidAppId, const std::string& campaign) {
    // The encoded = (%3D) and & (%26) keep source and campaign inside the one referrer parameter;
    // a bare & would end it.
    return "market://details?id=" + androidAppId + "&referrer=utm_source%3Dkestor%26utm_campaign%3D" + campaign;
}

void PublishingUtil::OpenStore(const std::string& androidAppId, const std::string&, const std::string& campaign) {
    engine::Application::OpenURL(StoreLink(androidAppId, campaign));
}

void PublishingUtil::OpenReview(const std::string& androidAppId, const std::string& iosAppId) {
    // Saved before the store opens, so the record holds even if the user does not come back; from
    // then on IsReviewTime returns false.
    SaveWriteReview();
    OpenStore(androidAppId, iosAppId, "review");
}

void PublishingUtil::OpenFacebookPage() {
    const std::string& url = PublishingSettings::Current().facebookPageUrl;
    if (url.empty()) {
        engine::Debug::LogWarning("[PublishingUtil] the social page address is not set");
        return;
    }
    engine::Application::OpenURL(url);
}

void PublishingUtil::writeFlag(const std::string& name, bool value) {
    // The variable passed in serves a property that does not exist yet; SetAsBool also covers one
    // that exists with another value.
    TableService::GetProperty(name, std::make_shared<BoolVariable>(value))->SetAsBool(value);
    TableService::Save();
}

bool PublishingUtil::readFlag(const std::string& name) {
    auto property = TableService::GetProperty(name, nullptr);
    return property && property->AsBool();
}

void PublishingUtil::SaveWriteReview() {
    writeFlag(PROP_IS_WRITE_REVIEW, true);
}

void PublishingUtil::SaveReviewRequest() {
    writeFlag(PROP_IS_REQUEST_REVIEW, true);
}

bool PublishingUtil::IsWriteReview() {
    return readFlag(PROP_IS_WRITE_REVIEW);
}

bool PublishingUtil::IsRequestedReview() {
    return readFlag(PROP_IS_REQUEST_REVIEW);
}

bool PublishingUtil::IsReviewTime(int trueCount, bool counting) {
    // Returns before the count is touched, so these calls are not counted even when counting is
    // true.
    if (IsWriteReview() || NotRequestReviewToday) return false;
    auto count = TableService::GetProperty(PROP_REVIEW_COUNT, std::make_shared<IntVariable>(1));
    // The test uses the count from before the increment: starting at 1 with a trueCount of 3,
    // counting calls read 1, 2, 3, so the third returns true, and next the sixth.
    const int read = count->AsInt();
    if (counting) {
        count->SetAsInt(read + 1);
        TableService::Save();
    }
    // No division by 0, and none of the smallest int by -1 (every number is a multiple of -1).
    if (trueCount == 0) return read == 0;
    if (trueCount == -1) return true;
    return read % trueCount == 0;
}

int PublishingUtil::ReviewCount() {
    return TableService::GetProperty(PROP_REVIEW_COUNT, std::make_shared<IntVariable>(0))->AsInt();
}

bool PublishingUtil::IsGDPRArea() {
    if (isGDPRArea) return isGDPRArea->AsBool();
    // The false only fills a new property. The lookup result replaces it, and likewise any answer
    // stored by an earlier run.
    isGDPRArea = TableService::GetProperty(PROP_IS_GDPR_AREA, std::make_shared<BoolVariable>(false));
    // LookupArea blocks on the download, so the first call of a run can take as long as the
    // request; later calls return the held value.
    isGDPRArea->SetAsBool(LookupArea());
    TableService::Save();
    return isGDPRArea->AsBool();
}

bool PublishingUtil::IsAgreedGDPR() {
    if (!isAgreedGDPR)
        isAgreedGDPR = TableService::GetProperty(PROP_IS_AGREED_GDPR, std::make_shared<BoolVariable>(false));
    return isAgreedGDPR->AsBool();
}

void PublishingUtil::SetIsAgreedGDPR(bool agreed) {
    // Called for its side effect: it fills isAgreedGDPR, which would otherwise be null in the next
    // statement.
    IsAgreedGDPR();
    isAgreedGDPR->SetAsBool(agreed);
    TableService::Save();
}

bool PublishingUtil::IsInAreaByConfig(std::string_view configText) {
    // Includes the closing quote and the colon, so the value starts right after the match. A space
    // before the colon means no match, which counts as inside the area.
    static constexpr std::string_view member = "is_request_in_eea_or_unknown\":";
    const std::size_t at = configText.find(member);
    if (at == std::string_view::npos) return true;
    std::size_t rest = at + member.size();
    // The cast is needed because std::isspace is undefined for negative char values.
    while (rest < configText.size() && std::isspace(static_cast<unsigned char>(configText[rest])))
        ++rest;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "false}" gives false, while "true" or the end of the text gives true.
    return configText.substr(rest).rfind("false", 0) != 0;
}

bool PublishingUtil::LookupArea() {
    const std::string& url = PublishingSettings::Current().euQueryUrl;
    const engine::HttpResponse response = engine::HttpClient::Fetch(engine::HttpRequest::Get(url), MaxConfigBytes);
    // Only statuses 200 to 299 are read further. The other outcomes return true, so ShouldOpenGDPR
    // still asks a user who has not agreed.
    if (!response.finished() || response.status < 200 || response.status >= 300) {
        engine::Debug::LogWarning("[PublishingUtil] consent area lookup at " + url + " failed (" +
                                  (response.finished() ? "status " + std::to_string(response.status)
                                                       : std::string(engine::HttpOutcomeName(response.outcome))) +
                                  "); taken as inside the area");
        return true;
    }
    return IsInAreaByConfig(response.body);
}

void PublishingUtil::Reset() {
    // Only the held pointers are dropped; the stored properties stay. The next area read runs the
    // lookup again, while the agreement is read back from the table.
    isGDPRArea = nullptr;
    isAgreedGDPR = nullptr;
    NotRequestReviewToday = false;
}

} // namespace KesUtil::PublishingUtil
