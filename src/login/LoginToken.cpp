/*
 * Fetches the login token from the device's protected store and registers it, and the current
 * account's token, with SecretFilter.
 */
#include "login/LoginToken.h"

#include "Runtime/ServiceSdk/SecretFilter.h"
#include "common/BaseSave.h"
#include "common/UserData.h"
#include "engine/io/SecureStore.h"

std::optional<std::string> LoginToken::Load() {
    BaseSave::MigrateLegacyToken();
    std::optional<std::string> token = engine::SecureStore::Get(Key);
    if (!token || token->empty()) return std::nullopt;
    // Registered before it is returned, so the filter knows the token before a caller can use it.
    KesUtil::ServiceSdk::SecretFilter::Add(*token);
    return token;
}

void LoginToken::Protect() {
    const std::string& token = UserData::Instance().token;
    if (!token.empty()) KesUtil::ServiceSdk::SecretFilter::Add(token);
}
