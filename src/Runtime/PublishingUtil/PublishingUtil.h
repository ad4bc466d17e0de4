#pragma once

#include "Runtime/DB/IVariable.h"

#include <memory>
#include <string>
#include <string_view>

namespace KesUtil::PublishingUtil {

// The framework's publishing functions: links into the app store and to the maker's pages, the
// bookkeeping that decides when to ask for a store review, and the flags that decide whether the
// user must be asked for consent (with a lookup of whether the device is in the European Economic
// Area). Flags and counters are properties of the data store's system table, which must be loaded
// before any of them is used. Main thread only.
class PublishingUtil {
public:
    static inline const std::string MoreGamesLink = "market://search?q=pub:KESTOR";
    static inline const std::string PROP_IS_WRITE_REVIEW = "isWriteReview";
    static inline const std::string PROP_IS_REQUEST_REVIEW = "isRequestReview";
    static inline const std::string PROP_REVIEW_COUNT = "reviewCount";
    static inline const std::string PROP_IS_GDPR_AREA = "isGDPRArea";
    static inline const std::string PROP_IS_AGREED_GDPR = "isAgreedGDPR";

    // The store's list of the maker's apps.
    static void OpenMoreGames();
    // One app's store page with a referrer campaign. The iOS id is not used on this platform.
    static void OpenStore(const std::string& androidAppId, const std::string& iosAppId, const std::string& campaign);
    // The store page link: the referrer is utm_source=kestor&utm_campaign=<campaign>, encoded, with
    // the campaign appended as given.
    static std::string StoreLink(const std::string& androidAppId, const std::string& campaign);
    // Records that the user went to write a review, then opens the store page with campaign "review".
    static void OpenReview(const std::string& androidAppId, const std::string& iosAppId);
    static void OpenFacebookPage();

    static void SaveWriteReview();
    static void SaveReviewRequest();
    // False while the property does not exist; reading does not create it.
    static bool IsWriteReview();
    static bool IsRequestedReview();
    // Whether to ask for a review now: never after a review was written or while asking is held
    // back today; else when the count read (1 on the first call of an install) is a multiple of
    // `trueCount`. With `counting` the stored count goes up by one.
    static bool IsReviewTime(int trueCount, bool counting);
    // The stored count, created as 0 when absent.
    static int ReviewCount();

    // Whether the user is taken to be in the area; the lookup runs once per run, at the first read,
    // and its answer is stored.
    static bool IsGDPRArea();
    static bool IsAgreedGDPR();
    static void SetIsAgreedGDPR(bool agreed);
    static bool ShouldOpenGDPR() { return IsGDPRArea() && !IsAgreedGDPR(); }

    // The answer of the area lookup in a configuration page's text: false only when the member
    // "is_request_in_eea_or_unknown" is followed by false.
    static bool IsInAreaByConfig(std::string_view configText);
    // Downloads the configuration page (blocking) and reads it; any failure counts as in the area.
    static bool LookupArea();

    // Back to the state of a new run: nothing cached, review asking not held back.
    static void Reset();

    // When true, IsReviewTime is false.
    static inline bool NotRequestReviewToday = false;

private:
    static void writeFlag(const std::string& name, bool value);
    static bool readFlag(const std::string& name);

    static inline std::shared_ptr<KesDB::Variable::IVariable> isGDPRArea;
    static inline std::shared_ptr<KesDB::Variable::IVariable> isAgreedGDPR;
};

} // namespace KesUtil::PublishingUtil
