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
        const EventToken token = ++lastToken_;
        // While raising, new subscriptions wait aside so the running loop never reallocates.
        (depth_ == 0 ? entries_ : pending_).push_back(Entry{token, std::move(handler)});
        if (depth_ > 0) dirty_ = true;
        return token;
    }

    // Unsubscribes the callback of `token`; unknown tokens are ignored.
    void Remove(EventToken token) {
        for (auto* list : {&entries_, &pending_}) {
            for (auto& entry : *list) {
                if (entry.token == token) {
                    entry.token = 0;  // the function itself is released at compaction
                    dirty_ = true;
                }
            }
        }
        if (depth_ == 0) Compact();
    }

    // True when at least one callback is subscribed.
    bool HasSubscribers() const {
        return Count() != 0;
    }

    // Number of live subscriptions.
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& entry : entries_) n += entry.token != 0 ? 1 : 0;
        for (const auto& entry : pending_) n += entry.token != 0 ? 1 : 0;
        return n;
    }

    // Calls every subscribed callback in subscription order.
    void Raise(Args... args) {
        if (entries_.empty()) return;
        const std::size_t n = entries_.size();
        ++depth_;
        struct DepthGuard {
            Event* self;
            ~DepthGuard() {
                if (--self->depth_ == 0) self->Compact();
            }
        } guard{this};
        for (std::size_t i = 0; i < n; ++i) {
            if (entries_[i].token == 0) continue;
            entries_[i].handler(args...);
        }
    }

private:
    struct Entry {
        EventToken token;
        Handler handler;
    };

    void Compact() {
        if (!dirty_) return;
        std::erase_if(entries_, [](const Entry& e) { return e.token == 0; });
        for (auto& entry : pending_) {
            if (entry.token != 0) entries_.push_back(std::move(entry));
        }
        pending_.clear();
        dirty_ = false;
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    EventToken lastToken_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace nt
