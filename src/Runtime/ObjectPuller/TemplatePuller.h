#pragma once

#include "Runtime/ObjectPuller/IPullingObject.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/io/Resources.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace KesUtil::ObjectPuller {

// A pool of copies of a template scene object (or of objects from a creation callback) that also
// tracks the objects handed out. Idle objects are reused first in, first out; copies are named
// after the template's copy with "_" and a running number. The pool never destroys objects.
template <class T> class TemplatePuller {
public:
    using CreateFunc = std::function<T*()>;
    using ObjectFunction = std::function<void(T*)>;

    TemplatePuller(ObjectFunction pullingFunction, ObjectFunction usingFunction)
        : usingFunction(std::move(usingFunction)), pullingFunction(std::move(pullingFunction)) {}

    // The template is the builder registered under `templatePath` among the packaged resources;
    // without one the error is logged and the pool has no creation callback.
    TemplatePuller(int readyObjectCount, std::string_view templatePath, ObjectFunction pullingFunction,
                   ObjectFunction usingFunction)
        : TemplatePuller(std::move(pullingFunction), std::move(usingFunction)) {
        templateBuilder = engine::Resources::Load<engine::Template>(templatePath);
        if (!templateBuilder) {
            engine::Debug::LogError("TemplatePuller: no template at resource path \"" + std::string(templatePath) +
                                    "\"");
            return;
        }
        createFunc = [this] { return copyTemplate(); };
        createAhead(readyObjectCount);
    }

    TemplatePuller(int readyObjectCount, engine::GameObject* templateObject, ObjectFunction pullingFunction,
                   ObjectFunction usingFunction)
        : TemplatePuller(std::move(pullingFunction), std::move(usingFunction)) {
        this->templateObject = engine::Ref<engine::GameObject>(templateObject);
        createFunc = [this] { return copyTemplate(); };
        createAhead(readyObjectCount);
    }

    TemplatePuller(int readyObjectCount, CreateFunc createFunc, ObjectFunction pullingFunction,
                   ObjectFunction usingFunction)
        : TemplatePuller(std::move(pullingFunction), std::move(usingFunction)) {
        this->createFunc = std::move(createFunc);
        createAhead(readyObjectCount);
    }

    // The copy callback refers to this pool.
    TemplatePuller(const TemplatePuller&) = delete;
    TemplatePuller& operator=(const TemplatePuller&) = delete;

    T* GetObject() {
        T* object = nullptr;
        if (pullingObjects.empty()) {
            if (!createFunc)
                throw std::logic_error("TemplatePuller::GetObject on an empty pool without a creation callback");
            object = createFunc();
        } else {
            object = pullingObjects.front();
            pullingObjects.pop_front();
        }
        if (IPullingObject* poolable = asPoolable(object)) poolable->ReadyUsing();
        if (usingFunction) usingFunction(object);
        usingObjects.push_back(object);
        return object;
    }

    void PullingObject(T* object) {
        if (!object) return;
        if (IPullingObject* poolable = asPoolable(object)) poolable->ReadyPulling();
        if (pullingFunction) pullingFunction(object);
        const auto handedOut = std::find(usingObjects.begin(), usingObjects.end(), object);
        if (handedOut != usingObjects.end()) usingObjects.erase(handedOut);
        pullingObjects.push_back(object);
    }

    // Puts back every handed-out object, the last handed out first.
    void PullingAllObject() {
        while (!usingObjects.empty())
            PullingObject(usingObjects.back());
    }

    // Forgets the idle objects without destroying them.
    void Clear() { pullingObjects.clear(); }

    const std::vector<T*>& UsingObjectList() const { return usingObjects; }

private:
    static IPullingObject* asPoolable(T* object) {
        if constexpr (std::is_base_of_v<IPullingObject, T>) {
            return object;
        } else if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<IPullingObject*>(object);
        } else {
            return nullptr;
        }
    }

    void createAhead(int count) {
        for (int i = 0; i < count; ++i)
            PullingObject(createFunc());
    }

    T* copyTemplate() {
        engine::GameObject* copy =
            templateBuilder ? engine::Instantiate(*templateBuilder) : engine::Instantiate(templateObject.get());
        copy->name = copy->name + "_" + std::to_string(index);
        ++index;
        return copy->GetComponent<T>();
    }

    std::deque<T*> pullingObjects;
    std::vector<T*> usingObjects;
    ObjectFunction usingFunction;
    ObjectFunction pullingFunction;
    engine::Ref<engine::GameObject> templateObject;
    std::shared_ptr<engine::Template> templateBuilder;
    int index = 0;
    CreateFunc createFunc;
};

} // namespace KesUtil::ObjectPuller
