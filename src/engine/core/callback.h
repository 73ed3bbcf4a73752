#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/ref.h"

namespace tamwick {

// Logs the exception being handled, saying what it ended.
void ReportException(std::string_view what);

// Runs `work`; an exception is logged and ends only that work.
template <class Work>
void Guarded(std::string_view what, Work&& work) {
    try {
        work();
    } catch (...) {
        ReportException(what);
    }
}

// The owner of a callback that needs none, because it captures only values.
inline constexpr struct ForeverTag {
} Forever;

// Whose life a callback, timer or tween is tied to: `this`, any Ref, or `Forever`.
class Owner {
public:
    Owner(ForeverTag) : m_Forever(true) {}
    Owner(const Object* object) : m_Lifeline(object ? object->GetLifeline() : Lifeline()) {}
    template <class T>
    Owner(const Ref<T>& object) : m_Lifeline(object.GetLifeline()) {}

    bool Alive() const { return m_Forever || m_Lifeline.Alive(); }
    bool Is(const Object& object) const { return m_Lifeline.SameAs(object.GetLifeline()); }

private:
    Lifeline m_Lifeline;
    bool m_Forever = false;
};

// A stored function that is dropped with its owner:
//     {this, [this] { Close(); }}      {this, &UIPBarn::OnClick}      {Forever, [id] { Grant(id); }}
// Calling an empty or orphaned one does nothing, and it may be reassigned while it runs.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class Function>
        requires std::invocable<Function&, Args...>
    Callback(Owner owner, Function function)
        : m_Owner(std::move(owner)), m_Function(std::make_shared<std::function<void(Args...)>>(std::move(function))) {}

    // A member function that takes the arguments, or none.
    template <class Self, class Method>
        requires std::is_member_function_pointer_v<Method>
    Callback(Self* self, Method method)
        : Callback(Owner(self), [self, method]([[maybe_unused]] Args... args) {
              if constexpr (std::invocable<Method, Self*, Args...>) {
                  (self->*method)(std::forward<Args>(args)...);
              } else {
                  (self->*method)();
              }
          }) {}

    explicit operator bool() const { return m_Function && m_Owner.Alive(); }
    const Owner& GetOwner() const { return m_Owner; }

    void operator()(Args... args) const {
        if (!*this) return;
        const auto running = m_Function;
        try {
            (*running)(std::forward<Args>(args)...);
        } catch (...) {
            ReportException("a callback");
        }
    }

private:
    Owner m_Owner = Forever;
    std::shared_ptr<std::function<void(Args...)>> m_Function;
};

using Action = Callback<>;

}  // namespace tamwick
