/*
 * Replaces registered texts in a line with a mask. Add, Remove and Clear change one process-wide
 * list under an exclusive lock, while Redact reads it under a shared one, so several threads can
 * redact at once. The two table key words are fetched on each Redact and are not in the list, so
 * Clear does not drop them.
 */
#include "Runtime/ServiceSdk/SecretFilter.h"

#include "Runtime/DB/Core/TableService.h"
#include "Runtime/DB/KeyValueServiceSettings.h"

#include <algorithm>
#include <shared_mutex>
#include <vector>

namespace KesUtil::ServiceSdk {

namespace {

struct Registry {
    std::shared_mutex mutex;
    std::vector<std::string> secrets;
};

Registry& Secrets() {
    static Registry registry;
    return registry;
}

void Hide(std::string& text, const std::string& secret) {
    // The key words reach this without passing Add, so the length is checked again; an empty text
    // would match at every position and the loop would not end.
    if (secret.size() < SecretFilter::MinimumLength) return;
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
        text.replace(at, secret.size(), SecretFilter::Mask);
        // The search goes on after the inserted mask; otherwise a secret such as "secret", which
        // the mask itself contains, would be found again without end.
        at += SecretFilter::Mask.size();
    }
}

} // namespace

void SecretFilter::Add(const std::string& secret) {
    if (secret.size() < MinimumLength) return;
    Registry& registry = Secrets();
    std::unique_lock lock(registry.mutex);
    if (std::find(registry.secrets.begin(), registry.secrets.end(), secret) == registry.secrets.end())
        registry.secrets.push_back(secret);
}

void SecretFilter::Remove(const std::string& secret) {
    Registry& registry = Secrets();
    std::unique_lock lock(registry.mutex);
    std::erase(registry.secrets, secret);
}

void SecretFilter::Clear() {
    Registry& registry = Secrets();
    std::unique_lock lock(registry.mutex);
    registry.secrets.clear();
}

std::string SecretFilter::Redact(std::string text) {
    Hide(text, KesDB::Core::TableService::EncryptKeyWord());
    Hide(text, KesDB::Container::KeyValueServiceSettings::EncryptKeyWord());
    Registry& registry = Secrets();
    std::shared_lock lock(registry.mutex);
    for (const std::string& secret : registry.secrets)
        Hide(text, secret);
    return text;
}

} // namespace KesUtil::ServiceSdk
