#pragma once

#include "Runtime/DB/BoolVariable.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StringVariable.h"

#include <memory>

// The game's remote configuration: eight columns named after the remote keys, each an observable
// variable holding its default until the service start-up writes the fetched value into it. Readers
// take the value at the moment they read it.
class FirebaseConstant : public KesDB::Container::RecordContainer {
public:
    template <class T> using Cell = std::shared_ptr<T>;
    using Text = KesDB::Variable::StringVariable;
    using Flag = KesDB::Variable::BoolVariable;
    using Whole = KesDB::Variable::IntVariable;

    // The install's A/B group.
    Cell<Text> ABGroup = std::make_shared<Text>("None");
    // The oldest app version still allowed to run.
    Cell<Text> MinSupportedVersion = std::make_shared<Text>("0.0.0");
    // The login scene downloads the voice bundles before play.
    Cell<Flag> ShouldDownSound = std::make_shared<Flag>(false);
    // A first-time player plays the tutorial battle rather than skipping it.
    Cell<Flag> ShouldTutorialFirst = std::make_shared<Flag>(false);
    Cell<Flag> ShowContentUnlock = std::make_shared<Flag>(false);
    // The login shows the reset button and waits for the player's press.
    Cell<Flag> ShowResetOnLogin = std::make_shared<Flag>(false);
    Cell<Flag> ShowPreviewVersion = std::make_shared<Flag>(false);
    // The play button's start path: 1 straight into play, 0 through the tutorial rule, others none.
    Cell<Whole> ShowSoftTestVersion = std::make_shared<Whole>(1);

    FirebaseConstant();
};
