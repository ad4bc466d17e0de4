#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/FunctionRef.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;
class Component;
class Transform;

// A template ("prefab") given as a builder: it creates a hierarchy under `parent` and returns its root.
using Template = std::function<GameObject*(Transform* parent)>;

// Builds the template; the creation hooks of the new objects run when the builder has returned (or,
// inside another builder, when the outermost one has). The root's name gets "(Clone)".
GameObject* Instantiate(const Template& builder, Transform* parent = nullptr);
// Deep-copies a live object as it is now: every descendant, each component through its copy
// constructor, the active flags; Refs inside the copy that pointed into the original point into the
// copy. The root's name gets "(Clone)". Without a parent the copy is a root of the active scene.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
// The same, placed at a world position and rotation before its hooks run.
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const Template& builder, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Copies the component's object and returns the matching component of the copy.
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(const T* original, Transform* parent = nullptr);

// Deferred to the end of the frame; until then the target still counts in searches. A second call
// does nothing.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys at the end of the first frame in which `delay` seconds of frame time have passed.
void Destroy(GameObject* object, float delay);
// Moves a root object into the keep-alive area, which survives single scene loads.
void DontDestroyOnLoad(GameObject* object);

// Visits every object of the loaded scenes in load order, then of the keep-alive area, each in
// hierarchy order, until `visit` returns false. Without includeInactive, inactive objects are skipped.
void VisitAllObjects(bool includeInactive, FunctionRef<bool(GameObject&)> visit);

// The first component of type T on an active object (the component may be disabled).
template <class T> T* FindObjectOfType(bool includeInactive = false);
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);

} // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T, class> T* Instantiate(const T* original, Transform* parent) {
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), parent);
    return copy ? dynamic_cast<T*>(copy->ComponentAt(original->slot())) : nullptr;
}

template <class T> T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    VisitAllObjects(includeInactive, [&](GameObject& o) { return (found = o.GetComponent<T>()) == nullptr; });
    return found;
}

template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    VisitAllObjects(includeInactive, [&](GameObject& o) {
        for (T* t : o.GetComponents<T>())
            found.push_back(t);
        return true;
    });
    return found;
}

} // namespace engine
