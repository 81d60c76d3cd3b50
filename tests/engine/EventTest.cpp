// Notifications whose subscriptions change while they are being raised.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/Event.h"

namespace nt {
namespace {

// Callbacks named by one letter each write their letter when called; one of them changes the
// subscriptions the first time it is called.
class Subscribers {
  public:
    using Change = std::function<void(Subscribers&)>;

    // Going through Subscribe gives a, b and c their tokens and adds them in that order, which the
    // expected strings rely on.
    Subscribers(char actor, Change change) : _actor(actor), _change(std::move(change)) {
        for (const char name : std::string("abc"))
            Subscribe(name);
    }

    // The callback captures this, so the object has to stay at the address where it subscribed.
    void Subscribe(char name) {
        _tokens[name] = event.Add([this, name] {
            calls += name;
            if (name == _actor && _change) {
                // Taking the change out before calling it makes it run once. In the nested case b
                // is called again inside its own change, and a change still set would raise
                // without end.
                const Change change = std::exchange(_change, nullptr);
                change(*this);
            }
        });
    }
    void Unsubscribe(char name) { event.Remove(_tokens.at(name)); }
    // The letters of one raise.
    std::string Raise() {
        // A nested raise calls event.Raise directly, so its letters are appended instead of wiping
        // those of the outer raise.
        calls.clear();
        event.Raise();
        return calls;
    }

    Event<> event;
    std::string calls;

  private:
    char _actor;
    Change _change;
    std::map<char, EventToken> _tokens;
};

TEST(Event, SubscriptionsChangedDuringARaise) {
    struct Case {
        const char* what;
        char actor;
        Subscribers::Change change;
        const char* firstRaise;
        const char* nextRaise;
    };
    const Case cases[] = {
        {"nothing changes", 'a', nullptr, "abc", "abc"},
        {"removed by itself", 'b', [](Subscribers& s) { s.Unsubscribe('b'); }, "abc", "ac"},
        {"removed by an earlier callback", 'a', [](Subscribers& s) { s.Unsubscribe('b'); }, "ac",
         "ac"},
        {"removed by a later callback, after its call", 'c',
         [](Subscribers& s) { s.Unsubscribe('a'); }, "abc", "bc"},
        {"added during a raise", 'a', [](Subscribers& s) { s.Subscribe('d'); }, "abc", "abcd"},
        {"added and removed again in the same raise", 'a',
         [](Subscribers& s) {
             s.Subscribe('d');
             s.Unsubscribe('d');
         },
         "abc", "abc"},
        {"removed in a nested raise", 'b',
         [](Subscribers& s) {
             // The outer raise writes a and b, then b removes c and raises again for another a and
             // b. Back in the outer raise c is skipped, which gives "abab".
             s.Unsubscribe('c');
             s.event.Raise();
         },
         "abab", "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Subscribers subscribers(c.actor, c.change);
        EXPECT_EQ(subscribers.Raise(), c.firstRaise);
        // Each remaining subscriber writes one letter, so the length of the next raise is also the
        // number of subscriptions left.
        EXPECT_EQ(subscribers.event.Count(), std::string(c.nextRaise).size());
        EXPECT_EQ(subscribers.Raise(), c.nextRaise);
    }
}

TEST(Event, ACallbackThatThrowsLeavesTheEventUsable) {
    Subscribers subscribers('b', [](Subscribers& s) {
        s.Unsubscribe('c');
        s.Subscribe('d');
        throw std::runtime_error("failed");
    });
    EXPECT_THROW(subscribers.Raise(), std::runtime_error);
    EXPECT_EQ(subscribers.calls, "ab");
    // What was changed before the throw stands: c is gone and d is in. b returns normally this
    // time because its change was used up.
    EXPECT_EQ(subscribers.Raise(), "abd");
    subscribers.Unsubscribe('a');
    EXPECT_EQ(subscribers.Raise(), "bd") << "removed at once outside a raise";
}

}  // namespace
}  // namespace nt
