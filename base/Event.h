#pragma once
// A notification: callbacks raised synchronously in subscription order.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace nt {

// Handle of one subscription, returned by Event::Add and given back to Event::Remove.
using EventToken = std::uint64_t;

// A list of callbacks. Raising calls the callbacks subscribed when the raise began, in
// subscription order; callbacks may add or remove subscriptions while it runs. Raising an
// event nobody listens to costs a size check and allocates nothing.
template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    // Subscribes `handler`; the token removes it again.
    EventToken Add(Handler handler) {
        const EventToken token = ++_lastToken;
        // While raising, new subscriptions wait aside so the running loop never reallocates.
        (_depth == 0 ? _entries : _pending).push_back(Entry{token, std::move(handler)});
        if (_depth > 0)
            _dirty = true;
        return token;
    }

    // Unsubscribes the callback of `token`; unknown tokens are ignored.
    void Remove(EventToken token) {
        for (auto* list : {&_entries, &_pending}) {
            for (auto& entry : *list) {
                if (entry.token == token) {
                    entry.token = 0;  // the function itself is released at compaction
                    _dirty = true;
                }
            }
        }
        if (_depth == 0)
            Compact();
    }

    // True when at least one callback is subscribed.
    bool HasSubscribers() const { return Count() != 0; }

    // Number of live subscriptions.
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& entry : _entries)
            n += entry.token != 0 ? 1 : 0;
        for (const auto& entry : _pending)
            n += entry.token != 0 ? 1 : 0;
        return n;
    }

    // Calls every subscribed callback in subscription order.
    void Raise(Args... args) {
        if (_entries.empty())
            return;
        const std::size_t n = _entries.size();
        ++_depth;
        struct DepthGuard {
            Event* self;
            ~DepthGuard() {
                if (--self->_depth == 0)
                    self->Compact();
            }
        } guard{this};
        for (std::size_t i = 0; i < n; ++i) {
            if (_entries[i].token == 0)
                continue;
            _entries[i].handler(args...);
        }
    }

  private:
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
    int _depth = 0;
    bool _dirty = false;
};

}  // namespace nt
