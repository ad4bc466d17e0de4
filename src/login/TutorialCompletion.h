#pragma once

#include <functional>

// What the login needs of the tutorials: the completion of the first tutorial battle when the
// player skips it (TutorialStage::CompleteTutorial of the tutorials unit, which binds it with
// Install). Until then the default completes it the same way: it logs "CompleteTutorial", queues the
// tutorial's rewards and its completion (QueueFirstTutorialDone) and changes to "MainScene".
class TutorialCompletion {
public:
    using Action = std::function<void()>;

    // An empty action puts the default back.
    static void Install(Action completeTutorial);
    static void CompleteTutorial();

    // The two requests that finishing the first tutorial battle sends: the starting tickets
    // (POST_UnitExpAndTickets 0, 0, 0, 10, 10, 0) and tutorial 0 done (POST_TutorialWrite 0).
    static void QueueFirstTutorialDone();
};
