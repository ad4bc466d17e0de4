/*
 * These tests pin down which handlers a notification reaches, in what order and how often.
 * Handlers append to a Journal that the objects share by reference, so comparing one vector checks
 * the sequence across several objects. A listener is attached to a notifier with
 * SubscribeByAttribute, while a notifier's own methods are collected at its first Notify and
 * reused until ClearSubscription. Notify returns whether a handler was found for the name.
 */
#include "Runtime/EventNotifyer/EventNotifyer.h"
#include "Runtime/EventNotifyer/IEventNotifyObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace Runtime_EventNotifyer_EventNotifyerTest {

using KesUtil::EventNotifyer::EventNotifyer;
using KesUtil::EventNotifyer::IEventNotifyObject;
using KesUtil::EventNotifyer::MarkedEventMethod;
using KesUtil::EventNotifyer::SubscribeEventAttribute;

namespace {

using Journal = std::vector<std::string>;

// A notifier with its own marked methods: "esc" (twice on one method) and "open".
class Notifier : public IEventNotifyObject {
public:
    explicit Notifier(Journal& journal) : journal(journal) {}
    // The handlers capture this, so they are valid only while this very object lives. A copy has
    // to be asked for its own list.
    std::vector<MarkedEventMethod> MarkedEventMethods() override {
        ++scans;
        return {{{SubscribeEventAttribute("esc"), SubscribeEventAttribute("esc")},
                 [this] { journal.push_back("own esc"); }},
                {{SubscribeEventAttribute("open")}, [this] { journal.push_back("own open"); }}};
    }
    Journal& journal;
    // Counts collections, which lets a test tell a reused list of methods from a fresh scan.
    int scans = 0;
};

// Adds nothing but a type: Listener<Notifier> accepts it through its base, while
// Listener<DerivedNotifier> must refuse a plain Notifier.
class DerivedNotifier : public Notifier {
public:
    using Notifier::Notifier;
};

// A notifier with no marked method.
class Silent : public IEventNotifyObject {};

// Handles "esc" of notifiers of type T; its unmarked-target method handles its own "ping".
template <class T> class Listener : public IEventNotifyObject {
public:
    Listener(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
    std::vector<MarkedEventMethod> MarkedEventMethods() override {
        return {{{SubscribeEventAttribute("esc").SetTargetType<T>()}, [this] { journal.push_back(name + " esc"); }},
                {{SubscribeEventAttribute("ping")}, [this] { journal.push_back(name + " ping"); }}};
    }
    Journal& journal;
    std::string name;
};

} // namespace

TEST(EventNotifyerTest, OwnMarkedMethodsRunOncePerMarkerAndAreCollectedOnce) {
    Journal journal;
    Notifier notifier(journal);
    EXPECT_TRUE(EventNotifyer::Notify(&notifier, "esc"));
    EXPECT_EQ(journal, (Journal{"own esc", "own esc"})) << "two markers of one name run the method twice";
    EXPECT_TRUE(EventNotifyer::Notify(&notifier, "open"));
    EXPECT_FALSE(EventNotifyer::Notify(&notifier, "Esc")) << "names are exact";
    // Three notifications, including the one that found no handler, needed a single scan.
    EXPECT_EQ(notifier.scans, 1);

    Silent silent;
    EXPECT_FALSE(EventNotifyer::Notify(&silent, "esc"));
    // The cast gives the null pointer the interface type and so selects the overload for a single
    // object.
    EXPECT_THROW(EventNotifyer::Notify(static_cast<IEventNotifyObject*>(nullptr), "esc"), std::invalid_argument);
}

TEST(EventNotifyerTest, ListenersOfTheNotifierTypeOrABaseOfItAreRegisteredInOrder) {
    Journal journal;
    DerivedNotifier notifier(journal);
    Listener<Notifier> base(journal, "base");
    Listener<DerivedNotifier> exact(journal, "exact");
    Listener<Silent> other(journal, "other");
    EventNotifyer::SubscribeByAttribute(&notifier, &base);
    EventNotifyer::SubscribeByAttribute(&notifier, &exact);
    // The listener's "esc" targets Silent, which DerivedNotifier is not. Its "ping" marker names
    // no target type and does not count as a match, so nothing can be registered and the call
    // throws.
    EXPECT_THROW(EventNotifyer::SubscribeByAttribute(&notifier, &other), std::runtime_error);
    EventNotifyer::Notify(&notifier, "esc");
    EXPECT_EQ(journal, (Journal{"base esc", "exact esc", "own esc", "own esc"}))
        << "registered listeners first, the notifier's own methods collected at its first notification";

    journal.clear();
    EventNotifyer::Notify(&notifier, "ping");
    EXPECT_TRUE(journal.empty()) << "a listener's own-object markers do not follow another notifier";

    Notifier baseOnly(journal);
    EXPECT_THROW(EventNotifyer::SubscribeByAttribute(&baseOnly, &exact), std::runtime_error)
        << "a target type derived from the notifier's does not match";
    // EXPECT_THROW above already proves that the call throws; this second attempt only reads the
    // message. Searching with rfind from position 0 can match at the very start alone, so a result
    // of 0 means that the text begins with this prefix.
    try {
        EventNotifyer::SubscribeByAttribute(&baseOnly, &exact);
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what())
                      .rfind("[EventNotifyer] Do not added Event, check TargetType parameter\n "
                             "Notifyer : ",
                             0),
                  0u);
    }
    EXPECT_THROW(EventNotifyer::SubscribeByAttribute(nullptr, &base), std::invalid_argument);
}

TEST(EventNotifyerTest, ClearingForgetsRegistrationsAndCollectsOwnMethodsAgain) {
    Journal journal;
    Notifier notifier(journal);
    Listener<Notifier> listener(journal, "listener");
    EventNotifyer::SubscribeByAttribute(&notifier, &listener);
    EventNotifyer::SubscribeByAttribute(&notifier, &listener);
    // This first notification collects the own methods, after both registrations, which is why
    // "own esc" follows the listener's entries below. The listener has no "open" handler and stays
    // quiet here.
    EventNotifyer::Notify(&notifier, "open");
    EventNotifyer::Notify(&notifier, "esc");
    EXPECT_EQ(journal, (Journal{"own open", "listener esc", "listener esc", "own esc", "own esc"}))
        << "a pair registered twice runs twice";

    EventNotifyer::ClearSubscription(&notifier);
    journal.clear();
    EXPECT_TRUE(EventNotifyer::Notify(&notifier, "esc"));
    EXPECT_EQ(journal, (Journal{"own esc", "own esc"})) << "own methods come back, registered listeners are gone";
    // One scan came from the first notification and one from the notification after the clearing.
    EXPECT_EQ(notifier.scans, 2);
}

TEST(EventNotifyerTest, OnlyTheFirstHandlingObjectRunsUnlessManyAreAllowed) {
    Journal journal;
    Silent silent;
    Notifier first(journal), second(journal);
    // The silent object stands first to show that an object without a handler is passed over and
    // does not end the search.
    const std::vector<IEventNotifyObject*> objects{&silent, &first, &second};
    EXPECT_TRUE(EventNotifyer::Notify(objects, "open", false));
    EXPECT_EQ(journal, (Journal{"own open"}));
    journal.clear();
    EXPECT_TRUE(EventNotifyer::Notify(objects, "open", true));
    EXPECT_EQ(journal, (Journal{"own open", "own open"}));
    EXPECT_FALSE(EventNotifyer::Notify(objects, "close", true));
}

TEST(EventNotifyerTest, AGoneListenerIsSkippedAndAGoneNotifierLeavesNothingBehind) {
    Journal journal;
    auto notifier = std::make_unique<Notifier>(journal);
    auto listener = std::make_unique<Listener<Notifier>>(journal, "listener");
    EventNotifyer::SubscribeByAttribute(notifier.get(), listener.get());
    // The listener dies while still registered. Its handler captured this, so running it now would
    // touch a destroyed object.
    listener.reset();
    EventNotifyer::Notify(notifier.get(), "esc");
    EXPECT_EQ(journal, (Journal{"own esc", "own esc"}));

    // A notifier made where the old one was inherits none of its registrations.
    alignas(Notifier) unsigned char place[sizeof(Notifier)];
    // Placement new puts both notifiers at the same address, so registrations found by address
    // alone would pass from old to fresh. The survivor stays alive throughout, so its silence
    // cannot be explained by a gone listener.
    auto* old = new (place) Notifier(journal);
    Listener<Notifier> survivor(journal, "survivor");
    EventNotifyer::SubscribeByAttribute(old, &survivor);
    // Ends the object's lifetime but keeps the storage, which belongs to the array; fresh needs
    // the same explicit call at the end.
    old->~Notifier();
    auto* fresh = new (place) Notifier(journal);
    journal.clear();
    EventNotifyer::Notify(fresh, "esc");
    EXPECT_EQ(journal, (Journal{"own esc", "own esc"}));
    fresh->~Notifier();

    // A copy is an object of its own.
    Notifier original(journal);
    EventNotifyer::SubscribeByAttribute(&original, &survivor);
    // The survivor is registered with the original only, and copying must not carry that over.
    Notifier copy = original;
    journal.clear();
    EventNotifyer::Notify(&copy, "esc");
    EXPECT_EQ(journal, (Journal{"own esc", "own esc"}));
}

} // namespace Runtime_EventNotifyer_EventNotifyerTest
