#pragma once

#include <concepts>
#include <cstddef>

#include "engine/core/object.h"

namespace tamwick {

[[noreturn]] void ThrowDeadRef(const std::type_info& pointerType, bool wasSet);

// A weak reference: tests false once its object is destroyed, and throws if it is used then.
// T need be complete only where a Ref is made from a pointer or converted.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U* object) : m_Object(object), m_Lifeline(object ? object->GetLifeline() : Lifeline()) {}
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : m_Object(other.Get()), m_Lifeline(other.GetLifeline()) {}

    explicit operator bool() const { return m_Lifeline.Alive(); }
    T* operator->() const {
        if (!m_Lifeline.Alive()) ThrowDeadRef(typeid(T*), m_Lifeline.Tied());
        return m_Object;
    }
    T& operator*() const { return *operator->(); }

    // Null when dead. For use on the spot; never store it.
    T* Get() const { return m_Lifeline.Alive() ? m_Object : nullptr; }
    const Lifeline& GetLifeline() const { return m_Lifeline; }

    // The same object as a subclass, or none.
    template <class U>
    Ref<U> As() const {
        return ObjectCast<U>(Get());
    }

    // Dead references equal each other and null.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* m_Object = nullptr;
    Lifeline m_Lifeline;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace tamwick
