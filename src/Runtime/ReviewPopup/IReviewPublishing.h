#pragma once

#include <memory>
#include <string>

namespace KesUtil::UI {

// What the rating prompt needs of the framework's publishing links: the app's store page for a
// review, and the maker's social page for feedback.
class IReviewPublishing {
public:
    virtual ~IReviewPublishing() = default;
    // PublishingUtil.OpenReview.
    virtual void OpenReview(const std::string& androidAppId, const std::string& iosAppId) = 0;
    // PublishingUtil.OpenFacebookPage.
    virtual void OpenFacebookPage() = 0;

    // The links the prompt opens while none is given.
    static std::shared_ptr<IReviewPublishing> Default();
};

} // namespace KesUtil::UI
