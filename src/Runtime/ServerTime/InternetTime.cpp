/*
 * Asks web pages in turn for the date in their reply headers and reports the first usable one.
 * GetTimeAsync awaits GetCurrentTimeAsync for each page, which hands the header to ParseDate; an
 * empty optional from either moves the loop to the next page.
 */
#include "Runtime/ServerTime/InternetTime.h"

#include "Runtime/Extensions/KesUtilExtensions.h"
#include "Runtime/ServerTime/ServerTimeSettings.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/net/HttpClient.h"

namespace KesUtil::ServerTime {

void InternetTime::GetTime(TimeCallback callback, int timeout) {
    GetTimeAsync(std::move(callback), timeout);
}

engine::Task<void> InternetTime::GetTimeAsync(TimeCallback callback, int timeout) {
    // A copy, so shuffling leaves the settings' order alone and the list stays valid across the
    // awaits below.
    std::vector<std::string> pages = ServerTimeSettings::Current().webPages;
    KesUtilExtensions::Shuffle(pages);
    for (const std::string& page : pages) {
        engine::Debug::Log("Connect " + page);
        if (std::optional<engine::DateTime> time = co_await GetCurrentTimeAsync(page, timeout)) {
            callback(true, *time);
            co_return;
        }
    }
    // An empty page list also ends here, so the flag alone tells network time from device time.
    callback(false, engine::Clock::Now());
}

engine::Task<std::optional<engine::DateTime>> InternetTime::GetCurrentTimeAsync(std::string page, int timeout) {
    engine::HttpRequest request = engine::HttpRequest::Get(page);
    request.timeoutMs = timeout * 1000;
    request.connectTimeoutMs = request.timeoutMs;
    engine::HttpResponse response = co_await engine::HttpClient::Main().SendAsync(std::move(request));
    if (!response.finished() || response.status < 200 || response.status >= 300) co_return std::nullopt;
    std::optional<std::string> header = response.headers.Get("date");
    if (!header) co_return std::nullopt;
    std::optional<engine::DateTime> utc = ParseDate(*header);
    if (!utc) co_return std::nullopt;
    co_return utc->ToLocalTime();
}

std::optional<engine::DateTime> InternetTime::ParseDate(std::string_view header) {
    engine::DateTime utc;
    // The format matches GMT only as literal text, so the UTC kind is passed explicitly for
    // ToLocalTime to convert from.
    if (!engine::DateTime::TryParseExact(header, DateFormat, utc, engine::DateTimeKind::Utc)) return std::nullopt;
    return utc;
}

} // namespace KesUtil::ServerTime
