#pragma once

#include "common/SingletonOBJ.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <array>

// The lobby's shared notice for functions that are not available. Its scene closes the panel
// (its confirm button hides it); no operation here does.
class CommonUI : public SingletonOBJ<CommonUI> {
public:
    // The message word of each notice index.
    static constexpr std::array<const char*, 2> NoticeWords{"NotSupportedFunction", "CurrentSellEmptyPackage"};

    engine::Ref<engine::GameObject> notFunc;
    engine::Ref<engine::Text> notFuncText;
    engine::Ref<engine::Text> doneText;

    // Shows the panel with the message of `index`; another index keeps the previous message.
    void OpenNotFunc(int index);
};
