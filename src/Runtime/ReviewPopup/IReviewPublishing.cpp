#include "Runtime/ReviewPopup/IReviewPublishing.h"

#include "engine/core/Debug.h"
#include "engine/io/Application.h"

namespace KesUtil::UI {

namespace {

// Until the framework's publishing links are bound here: the store page of the app for a review,
// and no social page (its address is a setting of the publishing links).
class StoreLinks : public IReviewPublishing {
public:
    void OpenReview(const std::string& androidAppId, const std::string&) override {
        engine::Application::OpenURL("market://details?id=" + androidAppId);
    }
    void OpenFacebookPage() override {
        engine::Debug::LogWarning("[ReviewPopup] the social page's address is not set");
    }
};

} // namespace

std::shared_ptr<IReviewPublishing> IReviewPublishing::Default() {
    static const auto links = std::make_shared<StoreLinks>();
    return links;
}

} // namespace KesUtil::UI
