#pragma once

namespace KesUtil::Ads {

// Outcome codes of a platform's consent step. Values as stored.
enum class ConsentResult {
    Success = 0,
    ConsentUpdateError = 1,
    ConsentShowFormError = 2,
    ConsentRequestError = 3,
    InitializeError = 4
};

} // namespace KesUtil::Ads
