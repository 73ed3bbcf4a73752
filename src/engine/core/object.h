#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace tamwick {

// Says whether an object still exists. It is shared by the object and its references, and outlives the object.
class Lifeline {
public:
    Lifeline() = default;
    Lifeline(const Lifeline& other) : m_State(other.m_State) {
        if (m_State) ++m_State->holders;
    }
    Lifeline(Lifeline&& other) noexcept : m_State(std::exchange(other.m_State, nullptr)) {}
    Lifeline& operator=(Lifeline other) noexcept {
        std::swap(m_State, other.m_State);
        return *this;
    }
    ~Lifeline() {
        if (m_State && --m_State->holders == 0) delete m_State;
    }

    bool Alive() const { return m_State && m_State->alive; }
    // Whether it was ever tied to an object.
    bool Tied() const { return m_State != nullptr; }
    bool SameAs(const Lifeline& other) const { return m_State == other.m_State; }

private:
    friend class Object;
    struct State {
        uint32_t holders = 1;
        bool alive = true;
    };
    State* m_State = nullptr;
};

// Anything that a Ref can point to or that can own a callback: nodes, components, managers. Main thread only.
class Object {
public:
    Object() { m_Lifeline.m_State = new Lifeline::State; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { CutLifeline(); }

    const Lifeline& GetLifeline() const { return m_Lifeline; }
    bool Alive() const { return m_Lifeline.Alive(); }

protected:
    // From here on references test false and owned callbacks are dropped.
    void CutLifeline() { m_Lifeline.m_State->alive = false; }

private:
    Lifeline m_Lifeline;
};

// dynamic_cast, remembered for each class of object. A cast walks the class tree and compares type names on the way,
// and the scene's lookups cast every component they pass, many times a frame; where the wanted part lies in an object
// depends on nothing but the object's class. Main thread only, as objects are.
template <class T, class From>
T* ObjectCast(From* object) {
    static_assert(std::is_polymorphic_v<From>);
    constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min();
    if (!object) return nullptr;
    static std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    const auto [known, isNew] = offsets.try_emplace(&typeid(*object), kNone);
    const auto* start = reinterpret_cast<const char*>(object);
    if (isNew) {
        if (T* cast = dynamic_cast<T*>(object)) known->second = reinterpret_cast<const char*>(cast) - start;
    }
    if (known->second == kNone) return nullptr;
    return reinterpret_cast<T*>(const_cast<char*>(start + known->second));
}

// Thrown when the engine is used wrongly; caught and logged at the hook, sequence or callback that did it.
class Misuse : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A class's name without its namespaces: "UIPBarn".
std::string ShortTypeName(const std::type_info& type);

}  // namespace tamwick
