/*
 * Creates objects, fits components into their slots and searches the tree of transforms. Both ways
 * of creating an object meet in CreateWith, which puts the transform in slot 0; other components
 * pass through Attach, which takes the next slot and records the trigger messages they declare.
 * The searches walk depth first, parent before children, and stop once the visitor returns false.
 * Registry, scenes and life cycle come from the current engine, so that is the world a call acts
 * on.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/LifeCycle.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneData.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// The cast is unchecked, so T must be the source's real type; each creating function pairs its
// transform type with the matching instance.
template <class T> std::unique_ptr<Component> CloneTransform(const Component& source) {
    return std::make_unique<T>(static_cast<const T&>(source));
}

// Visits the descendants but not `object` itself. A false result means the visitor stopped, and
// each level passes it up so the whole walk ends.
bool VisitTree(GameObject& object, bool includeInactive, FunctionRef<bool(GameObject&)>& visit) {
    // The list is fetched again at each turn because the visitor may add or remove children, which
    // would invalidate an iterator.
    for (std::size_t i = 0; i < object.transform()->children().size(); ++i) {
        GameObject& child = *object.transform()->children()[i]->gameObject();
        // Skipping an inactive child leaves out its whole subtree, so testing activeSelf alone is
        // enough on the way down.
        if (!includeInactive && !child.activeSelf()) continue;
        if (!visit(child)) return false;
        if (!VisitTree(child, includeInactive, visit)) return false;
    }
    return true;
}

} // namespace

GameObject::GameObject(std::string name) : name(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto transform = std::make_unique<Transform>();
    transform->clone_ = &CloneTransform<Transform>;
    return CreateWith(std::move(name), parent, std::move(transform));
}

GameObject* GameObject::CreateRect(std::string name, Transform* parent) {
    auto transform = std::make_unique<RectTransform>();
    transform->clone_ = &CloneTransform<RectTransform>;
    return CreateWith(std::move(name), parent, std::move(transform));
}

GameObject* GameObject::CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    Engine& engine = Engine::Current();
    // A destroyed parent counts as none, and the new object becomes a root.
    if (parent && parent->gameObject()->destroyed_) parent = nullptr;
    // Plain `new` because the constructor is private and out of make_unique's reach.
    GameObject* object = engine.objects().Add(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    Transform* t = transform.get();
    // The transform does not go through Attach, so its links and slot number are set by hand here.
    t->gameObject_ = object;
    t->transform_ = t;
    t->slot_ = 0;
    t->awoken_ = true;
    object->transform_ = t;
    object->AddSlot(std::move(transform));
    object->scene_ = parent ? parent->gameObject()->scene_ : engine.scenes().creationTarget();
    t->AttachTo(parent, -1);
    // A new object is itself active, so its state in the hierarchy is simply its parent's.
    object->activeInHierarchy_ = !parent || parent->gameObject()->activeInHierarchy_;
    // Reported last, when transform, scene, parent and active state are all in place.
    engine.lifeCycle().OnObjectCreated(object);
    return object;
}

RectTransform* GameObject::rectTransform() const {
    // Only a RectTransform is not a plain transform.
    return transform_->plain_ ? nullptr : static_cast<RectTransform*>(transform_);
}

Scene GameObject::scene() const {
    return scene_ ? Scene(scene_->handle) : Scene();
}

GameObject* GameObject::ParentObject() const {
    Transform* parent = transform_->parent();
    return parent ? parent->gameObject() : nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component, Component::CloneFunction clone,
                        Component::DeclaredHooks hooks, const std::string_view* stayTag) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->transform_ = transform_;
    // Read before AddSlot appends, so the size is the index the component is about to get.
    c->slot_ = static_cast<int>(components_.size());
    c->clone_ = clone;
    c->hooks_ = hooks;
    // Slots from 7 on share the last bit: slot 2 gives 4, while slots 7 and 9 both give 128.
    const std::uint8_t bit = TriggerSlots::Bit(c->slot_);
    if (hooks.triggerEnter) triggerSlots_.enter |= bit;
    if (hooks.triggerExit) triggerSlots_.exit |= bit;
    if (hooks.triggerStay) {
        triggerSlots_.stay |= bit;
        // The stays stay limited only while every stay taker limits them to the same tag.
        if (!takesTriggerStay_) {
            // The first stay taker sets the tag, or null if it takes every stay.
            triggerStayTag_ = stayTag;
        } else if (triggerStayTag_ && !(stayTag && *stayTag == *triggerStayTag_)) {
            // Tags are compared by text, since two classes hold separate views. After "Player", a
            // taker with "Enemy" or no tag ends the limit for good: the flag is set by then, so no
            // later taker can bring a tag back.
            triggerStayTag_ = nullptr;
        }
        takesTriggerStay_ = true;
    }
    AddSlot(std::move(component));
    // `c` stays valid although ownership has moved, and the component is already in its slot when
    // the life cycle hears of it.
    Engine::Current().lifeCycle().OnComponentAdded(c);
}

void GameObject::AddSlot(std::unique_ptr<Component> component) {
    components_.push_back(std::move(component));
    // The push may have reallocated the array, so an address noted earlier could be stale.
    Engine::Current().objects().NoteComponents(*this);
}

void GameObject::SetActive(bool active) {
    // Setting the state the object already has does nothing, so no hooks run twice.
    if (destroyed_ || activeSelf_ == active) return;
    activeSelf_ = active;
    Engine::Current().lifeCycle().RefreshActive(this);
}

bool GameObject::VisitHierarchy(bool includeInactive, FunctionRef<bool(GameObject&)> visit) const {
    // Visitors take a mutable object, while const look-ups such as GetComponentInChildren come
    // through here.
    GameObject& self = const_cast<GameObject&>(*this);
    if (!visit(self)) return false;
    return VisitTree(self, includeInactive, visit);
}

// Goes through the loaded scenes in order, then the keep-alive objects. A visitor that stops in a
// loaded scene keeps the later ones and the keep-alive area from being visited.
void VisitAllObjects(bool includeInactive, FunctionRef<bool(GameObject&)> visit) {
    SceneSystem& scenes = Engine::Current().scenes();
    auto visitScene = [&](SceneData& scene) {
        for (std::size_t i = 0; i < scene.roots.size(); ++i) {
            GameObject& root = *scene.roots[i]->gameObject();
            if (!includeInactive && !root.activeSelf()) continue;
            if (!visit(root) || !VisitTree(root, includeInactive, visit)) return false;
        }
        return true;
    };
    for (std::size_t i = 0; i < scenes.loaded().size(); ++i) {
        if (!visitScene(*scenes.loaded()[i])) return;
    }
    visitScene(scenes.keepAlive());
}

GameObject* GameObject::Find(std::string_view name) {
    bool anchored = !name.empty() && name.front() == '/';
    if (anchored) name.remove_prefix(1);
    std::vector<std::string_view> parts;
    // "/a/b" becomes the parts "a" and "b" with `anchored` set. An empty name still gives one
    // empty part, so `parts` is never empty.
    while (true) {
        std::size_t cut = name.find('/');
        parts.push_back(name.substr(0, cut));
        if (cut == std::string_view::npos) break;
        name.remove_prefix(cut + 1);
    }
    GameObject* found = nullptr;
    VisitAllObjects(false, [&](GameObject& o) {
        const GameObject* at = &o;
        // Matches from the last part upwards: for "a/b" the object must be named "b" and its
        // parent "a". Returning true on a mismatch, or when the parents run out, moves the search
        // on to the next object.
        for (std::size_t k = parts.size(); k-- > 0;) {
            if (!at || at->name != parts[k]) return true;
            // At the first part `at` stays where it is, so it ends on the topmost matched object,
            // which the anchored test below needs to be a root.
            at = k > 0 ? at->ParentObject() : at;
        }
        if (anchored && at->transform()->parent()) return true;
        found = &o;
        return false;
    });
    return found;
}

// Returns the first match in search order, or null; objects that are inactive or under an inactive
// one are not considered.
GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    VisitAllObjects(false, [&](GameObject& o) {
        if (o.tag != tag) return true;
        found = &o;
        return false;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    VisitAllObjects(false, [&](GameObject& o) {
        if (o.tag == tag) found.push_back(&o);
        // Returning true every time keeps the walk going, so the list holds all matches in search
        // order.
        return true;
    });
    return found;
}

} // namespace engine
