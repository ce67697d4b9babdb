// The listener walk shared by the input lists and the notification centre: order, and listeners
// added and removed from inside a call.
#include "engine/core/ListenerList.h"

#include <cctype>
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

namespace {

// A listener that carries only a one-letter id, which is how the walk records who was called.
struct Named {
    char id;
};

// Five listeners registered A to E; the one named `actor` runs `action` on its first call. Calls
// are recorded by name, in lower case when made by a nested walk.
class Walk {
  public:
    // F is created but not registered so that cases can add it later; std::map nodes never move,
    // so the pointers handed to the list stay valid as entries are inserted.
    Walk() {
        for (char id : std::string("ABCDEF")) {
            named_[id] = Named{id};
        }
        for (char id : std::string("ABCDE")) {
            list.add(&named_[id]);
        }
    }

    Named* get(char id) { return &named_[id]; }

    // `acted` starts false and is shared with any nested walk, so the actor acts at most once per
    // run.
    std::string run(char actor, const std::function<void(Walk&)>& action) {
        calls_.clear();
        bool acted = false;
        walkRecording(actor, action, acted);
        return calls_;
    }

    // '-' matches no id, so this walk only records the order.
    std::string runPlain() {
        return run('-', [](Walk&) {});
    }

    // `acted` is true from the start, so no listener acts inside the nested walk; depth_ above 1
    // makes its calls show in lower case.
    void nestedWalk() {
        bool acted = true;
        walkRecording(
            '-', [](Walk&) {}, acted);
    }

    Mako::ListenerList<Named> list;

  private:
    // depth_ counts how many walks are running, which is what decides the letter's case.
    void walkRecording(char actor, const std::function<void(Walk&)>& action, bool& acted) {
        ++depth_;
        list.walk([&](Named* n) {
            calls_ += depth_ > 1 ? static_cast<char>(std::tolower(n->id)) : n->id;
            if (n->id == actor && !acted) {
                acted = true;
                action(*this);
            }
        });
        --depth_;
    }

    std::map<char, Named> named_;
    std::string calls_;
    int depth_ = 0;
};

struct WalkCase {
    const char* what;
    char actor;
    std::function<void(Walk&)> action;
    const char* calls;     // the walk in which the actor acts
    const char* nextWalk;  // the walk after it
};

// Each case states the walk in which the actor acts and the walk after it: listeners run newest
// first, one removed before its turn is skipped, one added during the walk waits for the next walk
// and then leads it, and a nested walk sees the list as it stands at that moment.
TEST(ListenerList, WalksLastRegisteredFirstThroughChangesMadeDuringTheWalk) {
    auto remove = [](const char* ids) {
        return [ids](Walk& w) {
            for (const char* c = ids; *c != '\0'; ++c) {
                w.list.remove(w.get(*c));
            }
        };
    };
    // Adding a listener that is already registered leaves the list unchanged, as "adds a
    // registered one" expects.
    auto add = [](char id) { return [id](Walk& w) { w.list.add(w.get(id)); }; };
    const WalkCase cases[] = {
        {"nothing changes", 'C', [](Walk&) {}, "EDCBA", "EDCBA"},
        {"removes itself", 'C', remove("C"), "EDCBA", "EDBA"},
        {"removes a later one", 'C', remove("D"), "EDCBA", "ECBA"},
        {"removes an earlier one", 'C', remove("B"), "EDCA", "EDCA"},
        {"removes every earlier one", 'C', remove("BA"), "EDC", "EDC"},
        {"closes the whole screen", 'C', remove("ABCDE"), "EDC", ""},
        {"first called removes all", 'E', remove("EDCBA"), "E", ""},
        {"adds a new one", 'C', add('F'), "EDCBA", "FEDCBA"},
        {"adds a registered one", 'C', add('D'), "EDCBA", "EDCBA"},
        {"removes and re-adds an earlier one", 'C',
         [](Walk& w) {
             // Removed and then added back during the walk, B is not called in this walk (EDCA)
             // but is now the newest, so the next walk is BEDCA.
             w.list.remove(w.get('B'));
             w.list.add(w.get('B'));
         },
         "EDCA", "BEDCA"},
        {"walks again inside its call", 'C', [](Walk& w) { w.nestedWalk(); }, "EDCedcbaBA",
         "EDCBA"},
        {"removes an earlier one, then walks again", 'C',
         [](Walk& w) {
             // The nested walk already misses B (edca), and the outer walk then goes on to A
             // alone.
             w.list.remove(w.get('B'));
             w.nestedWalk();
         },
         "EDCedcaA", "EDCA"},
        {"adds one, then walks again", 'C',
         [](Walk& w) {
             // F appears first in the nested walk (fedcba) but is not called by the outer walk,
             // which started before it was added.
             w.list.add(w.get('F'));
             w.nestedWalk();
         },
         "EDCfedcbaBA", "FEDCBA"},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.what);
        Walk w;
        EXPECT_EQ(w.run(c.actor, c.action), c.calls);
        EXPECT_EQ(w.runPlain(), c.nextWalk);
        // The size is checked too, so removed listeners must be gone from the list rather than
        // only skipped.
        EXPECT_EQ(w.list.size(), std::string(c.nextWalk).size());
    }
}

// A second add of the same listener is ignored, and removing one that is absent does nothing.
TEST(ListenerList, NeverHoldsAListenerTwice) {
    Named a{'A'};
    Mako::ListenerList<Named> list;
    list.add(&a);
    list.add(&a);
    EXPECT_EQ(list.size(), 1u);
    list.remove(&a);
    EXPECT_FALSE(list.contains(&a));
    list.remove(&a);
    EXPECT_EQ(list.size(), 0u);
}

}  // namespace
