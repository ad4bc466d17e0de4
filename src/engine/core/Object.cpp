/*
 * Copies, builds and places objects, queues their destruction and moves roots to the keep-alive
 * area. A copy is made in two passes within one build of the life cycle: first the hierarchy with
 * its transforms, which also fills a map from source ids to copies, then the other components,
 * cloned while that map is published through detail::activeCloneMap. Each BeginBuild here is
 * matched by an EndBuild, and builds nest, so the placed variants can set the pose before the
 * outermost one ends. Destruction is only handed to the current engine's life cycle.
 */
#include "engine/core/Object.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifeCycle.h"
#include "engine/core/SceneData.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

namespace engine {

// Makes objects from templates and moves them between areas; the only code besides the life cycle
// that touches an object's insides.
class ObjectFactory {
public:
    // The hierarchy is finished before any component is cloned, because a component may refer to
    // an object that comes later in the walk and the map must already hold its copy.
    static GameObject* Copy(const GameObject* original, Transform* parent) {
        LifeCycle& lifeCycle = Engine::Current().lifeCycle();
        lifeCycle.BeginBuild();
        detail::CloneMap map;
        std::vector<std::pair<const GameObject*, GameObject*>> pairs;
        GameObject* root = CopyStructure(original, parent, map, pairs);
        root->name += "(Clone)";
        {
            struct Scope {
                // The map is a local of this call, so the shared pointer must not outlive it. The
                // destructor clears it even when an exception leaves the block.
                explicit Scope(const detail::CloneMap* m) { detail::activeCloneMap = m; }
                ~Scope() { detail::activeCloneMap = nullptr; }
            } scope(&map);
            for (auto& [source, copy] : pairs)
                CopyComponents(*source, *copy);
        }
        lifeCycle.EndBuild();
        return root;
    }

    static void MoveToKeepAlive(GameObject* object) {
        SceneData& keepAlive = Engine::Current().scenes().keepAlive();
        // An object already in the area is left as it is, keeping its place among the roots.
        if (object->scene_ == &keepAlive) return;
        // Detach runs while scene_ still names the old area, and AttachTo runs once the whole
        // subtree names the new one. Keep that order.
        object->transform_->Detach();
        // A lambda cannot name itself, so it gets itself as an argument to recurse. Descendants
        // need the new scene_ too, not just the root.
        auto moveTo = [&](auto& self, GameObject* o) -> void {
            o->scene_ = &keepAlive;
            for (Transform* child : o->transform_->children())
                self(self, child->gameObject());
        };
        moveTo(moveTo, object);
        object->transform_->AttachTo(nullptr, -1);
    }

private:
    static GameObject* CopyStructure(const GameObject* source, Transform* parent, detail::CloneMap& map,
                                     std::vector<std::pair<const GameObject*, GameObject*>>& pairs) {
        std::unique_ptr<Component> transformCopy = source->transform_->clone_(*source->transform_);
        // Ownership passes from the Component pointer to a Transform pointer. The cast relies on a
        // transform's clone_ returning a Transform.
        std::unique_ptr<Transform> transform(static_cast<Transform*>(transformCopy.release()));
        // Carried over by hand so that the copy can itself be copied: this method calls clone_ on
        // its source.
        transform->clone_ = source->transform_->clone_;
        GameObject* copy = GameObject::CreateWith(source->name, parent, std::move(transform));
        copy->tag = source->tag;
        copy->layer = source->layer;
        copy->activeSelf_ = source->activeSelf_;
        // Worked out anew, since the new parent may differ from the source's: an object that is
        // active itself but sits under an inactive parent becomes active in the hierarchy when
        // copied to the root. Parents are made before their children, so the parent's flag is
        // ready.
        copy->activeInHierarchy_ = copy->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
        map.emplace(source->GetInstanceID(), copy);
        pairs.emplace_back(source, copy);
        for (Transform* child : source->transform_->children()) {
            CopyStructure(child->gameObject(), copy->transform_, map, pairs);
        }
        return copy;
    }

    // Slots stay aligned with the source so that component Refs keep their slot.
    static void CopyComponents(const GameObject& source, GameObject& copy) {
        // Starts at 1 because the transform was already cloned in CopyStructure.
        for (std::size_t i = 1; i < source.components_.size(); ++i) {
            const Component* c = source.components_[i].get();
            // An empty or destroyed slot is copied as an empty one. With transform, A, destroyed,
            // B in the source, B stays in slot 3 of the copy, where the component form of
            // Instantiate looks it up.
            if (!c || c->destroyed_) {
                copy.AddSlot(nullptr);
                continue;
            }
            if (!c->clone_) {
                Debug::LogError(TypeName(typeid(*c)) + " on '" + source.name +
                                "' has no copy constructor and was left out of the copy");
                copy.AddSlot(nullptr);
                continue;
            }
            std::unique_ptr<Component> clone;
            // A throwing copy constructor costs only its own component: the error is logged, the
            // slot stays empty and the rest is still copied.
            try {
                clone = c->clone_(*c);
            } catch (const std::exception& e) {
                LifeCycle::LogHookException(c, "Copy", e.what());
                copy.AddSlot(nullptr);
                continue;
            }
            // The copy's stay takers are of the source's classes, so the source's limit holds for them.
            copy.Attach(std::move(clone), c->clone_, c->hooks_, source.triggerStayTag_);
        }
    }
};

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    // The registry hands out ids from 1 up, so an id of 0 is treated like a null pointer.
    if (!original || original->GetInstanceID() == 0) {
        Debug::LogError("Instantiate was given no object to copy");
        return nullptr;
    }
    return ObjectFactory::Copy(original, parent);
}

GameObject* Instantiate(const Template& builder, Transform* parent) {
    if (!builder) {
        Debug::LogError("Instantiate was given an empty template");
        return nullptr;
    }
    LifeCycle& lifeCycle = Engine::Current().lifeCycle();
    lifeCycle.BeginBuild();
    GameObject* root = nullptr;
    // The exception is caught here so that EndBuild below still runs. The root then stays null and
    // the caller gets null.
    try {
        root = builder(parent);
    } catch (const std::exception& e) {
        Debug::LogException(e, "Template builder");
    }
    if (root) root->name += "(Clone)";
    lifeCycle.EndBuild();
    return root;
}

namespace {

// The outer build keeps the inner Instantiate from being the outermost one, so creation hooks wait
// until the pose is set. Source selects the overload: a live object or a template.
template <class Source>
GameObject* InstantiatePlaced(const Source& source, const Vector3& position, const Quaternion& rotation,
                              Transform* parent) {
    LifeCycle& lifeCycle = Engine::Current().lifeCycle();
    lifeCycle.BeginBuild();
    GameObject* copy = Instantiate(source, parent);
    if (copy) {
        copy->transform()->SetPosition(position);
        copy->transform()->SetRotation(rotation);
    }
    lifeCycle.EndBuild();
    return copy;
}

} // namespace

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return InstantiatePlaced(original, position, rotation, parent);
}

GameObject* Instantiate(const Template& builder, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return InstantiatePlaced(builder, position, rotation, parent);
}

void Destroy(GameObject* object) {
    if (object) Engine::Current().lifeCycle().QueueDestroy(object);
}

void Destroy(Component* component) {
    if (component) Engine::Current().lifeCycle().QueueDestroy(component);
}

void Destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay <= 0.0f) {
        Destroy(object);
        return;
    }
    // The delay becomes an absolute time in double precision: 2 seconds asked for at 12.5 fall due
    // at 14.5.
    Engine::Current().lifeCycle().QueueDestroy(object, Time::timeAsDouble() + delay);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object || object->GetInstanceID() == 0) return;
    // A child is refused with a warning and stays where it is; it moves only along with its root.
    if (object->transform()->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects: '" + object->name + "'");
        return;
    }
    ObjectFactory::MoveToKeepAlive(object);
}

} // namespace engine
