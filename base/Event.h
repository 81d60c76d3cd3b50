#pragma once
// A notification: callbacks raised synchronously in subscription order.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "base/ScopedPass.h"

namespace nt {

// Handle of one subscription, returned by Event::Add and given back to Event::Remove.
using EventToken = std::uint64_t;

// Callbacks may subscribe and unsubscribe while a raise runs. A callback removed during a raise,
// by itself or by an earlier callback, is not called afterwards, not even later in that raise: a
// component that unsubscribes when destroyed is never called once gone. A callback added during
// a raise is first called by the next raise. Raising an event nobody listens to costs a size
// check and allocates nothing; otherwise a raise allocates only for subscriptions added while
// it runs.
template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    EventToken Add(Handler handler) {
        const EventToken token = ++_lastToken;
        // While raising, new subscriptions wait aside: growing the list under the running loop
        // could move the very function being called.
        (_depth == 0 ? _entries : _pending).push_back(Entry{token, std::move(handler)});
        if (_depth > 0)
            _dirty = true;
        return token;
    }

    // Unknown tokens are ignored. During a raise the entry is only marked, so the running loop
    // skips it and its indices stay valid; it is erased when the outermost raise ends.
    void Remove(EventToken token) {
        for (auto* list : {&_entries, &_pending}) {
            for (auto& entry : *list) {
                if (entry.token == token) {
                    entry.token = 0;
                    _dirty = true;
                }
            }
        }
        if (_depth == 0)
            Compact();
    }

    // Number of live subscriptions, those waiting for the next raise included.
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& entry : _entries)
            n += entry.token != 0 ? 1 : 0;
        for (const auto& entry : _pending)
            n += entry.token != 0 ? 1 : 0;
        return n;
    }

    void Raise(Args... args) {
        if (_entries.empty())
            return;
        const std::size_t n = _entries.size();
        const ScopedPass pass(_depth, [this] { Compact(); });
        for (std::size_t i = 0; i < n; ++i) {
            if (_entries[i].token == 0)
                continue;
            _entries[i].handler(args...);
        }
    }

  private:
    // A token of 0 marks a removed entry.
    struct Entry {
        EventToken token;
        Handler handler;
    };

    void Compact() {
        if (!_dirty)
            return;
        std::erase_if(_entries, [](const Entry& e) { return e.token == 0; });
        for (auto& entry : _pending) {
            if (entry.token != 0)
                _entries.push_back(std::move(entry));
        }
        _pending.clear();
        _dirty = false;
    }

    std::vector<Entry> _entries;
    std::vector<Entry> _pending;
    EventToken _lastToken = 0;
    // Raises running, nested ones included.
    int _depth = 0;
    bool _dirty = false;
};

}  // namespace nt
