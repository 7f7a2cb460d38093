// Event<Args...>: a multicast callback list, the engine's form of the game's
// static events (player spawned, near miss, paused ...). Subscribers add
// themselves when enabled and remove themselves when disabled; raising an event
// with no subscriber does nothing. Handlers may add or remove handlers (their
// own included) while the event is being raised: additions take part from the
// next raise, removals take effect at once.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// Identifies one subscription; 0 is "none".
using EventToken = uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Adds a handler; the token removes it again.
    EventToken Add(Handler handler) { return Insert(std::move(handler), nullptr, {}); }

    /// Adds a member function of `target`. Remove(target, method) removes it again,
    /// so a component can pair Add in OnEnable with Remove in OnDisable.
    template <class C>
    EventToken Add(C* target, void (C::*method)(Args...)) {
        return Insert([target, method](Args... args) { (target->*method)(args...); }, target,
                      KeyOf(method));
    }

    void Remove(EventToken token) {
        ForEachEntry([&](Entry& e) {
            if (e.alive && e.token == token) Kill(e);
            return false;
        });
        Compact();
    }

    /// Removes one subscription of this member function of `target` (the latest added).
    template <class C>
    void Remove(C* target, void (C::*method)(Args...)) {
        const MethodKey key = KeyOf(method);
        ForEachEntryReversed([&](Entry& e) {
            if (e.alive && e.target == target && e.method == key) {
                Kill(e);
                return true;
            }
            return false;
        });
        Compact();
    }

    /// Removes every subscription made for `target`.
    void RemoveAll(const void* target) {
        ForEachEntry([&](Entry& e) {
            if (e.alive && e.target == target) Kill(e);
            return false;
        });
        Compact();
    }

    void Clear() {
        ForEachEntry([&](Entry& e) {
            Kill(e);
            return false;
        });
        Compact();
    }

    bool HasSubscribers() const { return live_ > 0; }
    int SubscriberCount() const { return live_; }

    /// Calls every live handler in the order added. Allocates nothing.
    void Raise(Args... args) {
        if (live_ == 0) return;
        ++raising_;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].alive) entries_[i].handler(args...);
        }
        --raising_;
        Compact();
    }
    void operator()(Args... args) { Raise(args...); }

private:
    struct MethodKey {
        unsigned char bytes[2 * sizeof(void*)] = {};
        bool operator==(const MethodKey&) const = default;
    };
    struct Entry {
        Handler handler;
        const void* target;
        MethodKey method;
        EventToken token;
        bool alive;
    };

    template <class M>
    static MethodKey KeyOf(M method) {
        MethodKey key;
        static_assert(sizeof(M) <= sizeof(key.bytes));
        std::memcpy(key.bytes, &method, sizeof(M));
        return key;
    }

    EventToken Insert(Handler handler, const void* target, MethodKey key) {
        const EventToken token = ++nextToken_;
        // While raising, the entry list must not move: new handlers wait beside it.
        (raising_ > 0 ? pending_ : entries_)
            .push_back({std::move(handler), target, key, token, true});
        ++live_;
        return token;
    }

    template <class F>
    void ForEachEntry(F&& f) {
        for (Entry& e : entries_)
            if (f(e)) return;
        for (Entry& e : pending_)
            if (f(e)) return;
    }
    template <class F>
    void ForEachEntryReversed(F&& f) {
        for (auto it = pending_.rbegin(); it != pending_.rend(); ++it)
            if (f(*it)) return;
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (f(*it)) return;
    }

    // A handler killed while raising may be the one running: it is only marked here
    // and destroyed by Compact once the raise is over.
    void Kill(Entry& e) {
        if (!e.alive) return;
        e.alive = false;
        --live_;
    }

    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
        for (Entry& e : pending_)
            if (e.alive) entries_.push_back(std::move(e));
        pending_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    EventToken nextToken_ = 0;
    int live_ = 0;
    int raising_ = 0;
};

}  // namespace engine
