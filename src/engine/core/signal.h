#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/callback.h"

namespace tamwick {

using ListenerId = uint32_t;

// Calls its listeners in the order they were connected. During a raise, a listener that is added waits for the next
// one and a listener that is removed is not called; the signal itself may be destroyed.
template <class... Args>
class Signal {
public:
    ListenerId Connect(Callback<Args...> callback) {
        RemoveIf([](const Listener& listener) { return !listener.callback; });
        m_Listeners.push_back(std::make_shared<Listener>(Listener{++m_LastId, std::move(callback)}));
        return m_LastId;
    }
    template <class AnyOwner, class Function>
    ListenerId Connect(const AnyOwner& owner, Function function) {
        return Connect(Callback<Args...>(owner, std::move(function)));
    }

    void Disconnect(ListenerId id) {
        RemoveIf([id](const Listener& listener) { return listener.id == id; });
    }
    void Disconnect(const Object* owner) {
        RemoveIf([owner](const Listener& listener) { return listener.callback.GetOwner().Is(*owner); });
    }
    void Clear() {
        RemoveIf([](const Listener&) { return true; });
    }
    bool Empty() const {
        return std::none_of(m_Listeners.begin(), m_Listeners.end(),
                            [](auto& listener) { return !!listener->callback; });
    }

    void Raise(Args... args) const {
        for (const auto& listener : std::vector(m_Listeners)) listener->callback(args...);
    }

private:
    struct Listener {
        ListenerId id;
        Callback<Args...> callback;
    };

    template <class Test>
    void RemoveIf(Test test) {
        std::erase_if(m_Listeners, [&](const auto& listener) {
            if (!test(*listener)) return false;
            listener->callback = nullptr;
            return true;
        });
    }

    std::vector<std::shared_ptr<Listener>> m_Listeners;
    ListenerId m_LastId = 0;
};

}  // namespace tamwick
