/*
 * Holds one replaceable action for finishing the first tutorial battle and runs it, or the default
 * steps when it is empty.
 */
#include "login/TutorialCompletion.h"

#include "common/UserData.h"
#include "engine/core/Debug.h"
#include "ui/SceneSystem.h"

namespace {

TutorialCompletion::Action& Installed() {
    static TutorialCompletion::Action action;
    return action;
}

} // namespace

void TutorialCompletion::Install(Action completeTutorial) {
    Installed() = std::move(completeTutorial);
}

void TutorialCompletion::CompleteTutorial() {
    // An installed action replaces the default whole: the rewards, the completion and the scene
    // change are then its own task.
    if (const Action& action = Installed()) {
        action();
        return;
    }
    engine::Debug::Log("CompleteTutorial");
    QueueFirstTutorialDone();
    SceneSystem::Instance().ChangeScene("MainScene");
}

void TutorialCompletion::QueueFirstTutorialDone() {
    UserData::Request(NetWorkURLType::POST_UnitExpAndTickets, HTTPMethods::POST, {0, 0, 0, 10, 10, 0});
    UserData::Request(NetWorkURLType::POST_TutorialWrite, HTTPMethods::POST, {0});
}
