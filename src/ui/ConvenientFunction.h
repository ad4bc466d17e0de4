#pragma once

#include "common/CallBack.h"
#include "common/SingletonOBJ.h"

#include <memory>
#include <vector>

// A stack of callbacks bound to the Return key: each press calls the newest, which stays listed.
// A callback is known by its shared handle, so the handle given to AddEnterButtonFunc is the one
// that removes it. The first instance survives scene loads; a later one destroys itself.
class ConvenientFunction : public SingletonOBJ<ConvenientFunction> {
public:
    using EnterFunction = std::shared_ptr<const CallBack::CallBackVoid>;

    // Newest last.
    std::vector<EnterFunction> enterFunctions;

    int enterFunctionsCount() const { return static_cast<int>(enterFunctions.size()); }
    // Appends the callback unless it is listed already.
    void AddEnterButtonFunc(EnterFunction function);
    // Removes the newest callback, when there is one.
    void DelLastEnterButtonFunc();
    // Removes the callback when it is listed.
    void DelLastEnterButtonFunc(const EnterFunction& function);

    void Awake() override;
    void Update() override;
};
