/*
 * Drives the server client from one coroutine: a login request, a wait for the queue to empty,
 * then the experience post.
 */
#include "login/TextScene.h"

#include "common/UserData.h"
#include "login/LoginToken.h"
#include "network/NetWorkManager.h"

void TextScene::Start() {
    StartCoroutine(Run());
}

engine::Routine TextScene::Run() {
    if (const std::optional<std::string> stored = LoginToken::Load()) {
        UserData::Instance().token = *stored;
        UserData::Request(NetWorkURLType::POST_TokenLogin, HTTPMethods::POST, {*stored});
    } else {
        UserData::Request(NetWorkURLType::POST_GuestLogin, HTTPMethods::POST, {});
    }
    // The login reply fills in the user data, so the next request waits until none is pending.
    co_await engine::WaitUntil{[] { return NetWorkManager::Instance().currentLoadCountIsZero(); }};
    LoginToken::Protect();
    UserData::Request(NetWorkURLType::POST_UserLevelAndExpProcess, HTTPMethods::POST, {ExperienceGain});
}
