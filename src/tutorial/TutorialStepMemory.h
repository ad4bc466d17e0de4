#pragma once

#include "engine/core/Component.h"
#include "tutorial/TutorialSearch.h"

#include <string_view>

// What the rows of tutorials 6 to 21 keep beside the tutorial frame from one pass to the next: the
// searches' buffers and the sub-step whose missing list position was last logged. It lives on the
// frame's object, added there on first use.
class TutorialStepMemory : public engine::Component {
public:
    TutorialSearch search;

    // The memory on the frame's object.
    static TutorialStepMemory& Of(engine::Component& frame);

    // Logs that a step waits for a list position that is not there, once for each step and sub-step
    // in a row.
    void LogMissing(int step, int subStep, std::string_view what);

private:
    int loggedStep = -1;
    int loggedSubStep = -1;
};
