#pragma once

#include <cstddef>
#include <string>

namespace KesUtil::ServiceSdk {

// Texts that must never leave the app through the analytics or crash-report log: the login token,
// cipher keys. Their owners register them (the data store's two table key words are always
// covered); every text the framework forwards to the service, and every line the local service
// writes, passes through Redact. Any thread.
class SecretFilter {
public:
    // Shorter texts are not registered: hiding them would cut ordinary words out of every line.
    static constexpr std::size_t MinimumLength = 4;
    static inline const std::string Mask = "[secret]";

    static void Add(const std::string& secret);
    static void Remove(const std::string& secret);
    static void Clear();

    // The text with every occurrence of a registered secret replaced by Mask.
    static std::string Redact(std::string text);
};

} // namespace KesUtil::ServiceSdk
