#pragma once

#include <any>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"

namespace tamwick {

// How template text becomes a value. Other types add an overload in their own header.
bool ParseSetting(std::string_view text, bool& value);
bool ParseSetting(std::string_view text, int& value);
bool ParseSetting(std::string_view text, uint32_t& value);
bool ParseSetting(std::string_view text, float& value);
bool ParseSetting(std::string_view text, std::string& value);
// Numbers apart by spaces or commas. One number fills every part; a Vec3 of two keeps its z.
bool ParseSetting(std::string_view text, Vec2& value);
bool ParseSetting(std::string_view text, Vec3& value);
bool ParseSetting(std::string_view text, Vec4& value);
// "#RGB", "#RRGGBB", "#RRGGBBAA", or three or four numbers from 0 to 1.
bool ParseSetting(std::string_view text, Color& value);

// The trimmed, non-empty pieces between any of the separators.
std::vector<std::string_view> SplitSetting(std::string_view text, std::string_view separators);

// Entries apart by ";". Plain numbers may also be apart by spaces or commas.
template <class T>
bool ParseSetting(std::string_view text, std::vector<T>& values) {
    values.clear();
    for (std::string_view entry : SplitSetting(text, std::is_arithmetic_v<T> ? "; ,\n" : ";")) {
        if (!ParseSetting(entry, values.emplace_back())) return false;
    }
    return true;
}

template <class T>
bool ParseSetting(std::string_view text, std::optional<T>& value) {
    return ParseSetting(text, value.emplace());
}

// Walks a component's one list of settings, to read it from a template or to copy it into a clone:
//     void Image::Describe(Settings& s) {
//         s("color", m_Color);
//         s.Enum("type", m_Type, {"plain", "sliced"});
//         s("target", m_Target);  // a Ref: a path from this node, or from the template's root after a "/"
//     }
class Settings {
public:
    struct Attribute {
        std::string name, value;
    };

    template <class T>
    void operator()(std::string_view name, T& field) {
        if (m_Mode != Mode::Read) return Copy(field);
        const std::string* text = Take(name);
        if (text && !ParseSetting(*text, field)) Reject(name, *text);
    }

    template <class T>
    void operator()(std::string_view name, Ref<T>& field) {
        if (m_Mode != Mode::Read) return CopyRef(field);
        if (const std::string* path = Take(name)) Resolve(name, *path, field);
    }

    template <class T>
    void operator()(std::string_view name, std::vector<Ref<T>>& field) {
        if (m_Mode != Mode::Read) {
            size_t count = field.size();
            Copy(count);
            field.resize(count);
            for (Ref<T>& entry : field) CopyRef(entry);
        } else if (const std::string* paths = Take(name)) {
            for (std::string_view path : SplitSetting(*paths, ";")) Resolve(name, path, field.emplace_back());
        }
    }

    // `names` are those of the values 0, 1, 2...; case does not matter.
    template <class E>
    void Enum(std::string_view name, E& field, std::initializer_list<std::string_view> names) {
        if (m_Mode != Mode::Read) return Copy(field);
        if (const auto index = TakeChoice(name, names)) field = static_cast<E>(*index);
    }

    // State that a clone keeps but a template cannot set.
    template <class T>
    void CloneOnly(T& field) {
        if (m_Mode != Mode::Read) Copy(field);
    }

    // Whether the values come from a template, not from an original being cloned.
    bool FromTemplate() const { return m_Mode == Mode::Read; }

private:
    friend class NodeBuilder;
    enum class Mode { Read, Store, Restore };

    Settings(Mode mode, Node& node, Node& root) : m_Mode(mode), m_Node(node), m_Root(root) {}

    template <class T>
    void Copy(T& field) {
        if (m_Mode == Mode::Store) {
            m_Values.emplace_back(field);
        } else {
            field = std::any_cast<T&&>(std::move(m_Values.at(m_NextValue++)));
        }
    }
    template <class T>
    void CopyRef(Ref<T>& field) {
        Ref<Object> object = field;
        Copy(object);
        if (m_Mode == Mode::Restore) field = Counterpart(object).template As<T>();
    }
    template <class T>
    void Resolve(std::string_view name, std::string_view path, Ref<T>& field) {
        const Ref<Node> target = FindNode(path);
        if constexpr (std::is_same_v<T, Node>) {
            field = target;
        } else {
            field = target ? target->template Get<T>() : nullptr;
        }
        if (!field) Reject(name, path);
    }

    const std::string* Take(std::string_view name);
    std::optional<int> TakeChoice(std::string_view name, std::initializer_list<std::string_view> names);
    void Reject(std::string_view name, std::string_view text) const;
    Ref<Node> FindNode(std::string_view path) const;
    Ref<Object> Counterpart(const Ref<Object>& original) const;

    Mode m_Mode;
    Node& m_Node;
    Node& m_Root;

    const std::vector<Attribute>* m_Attributes = nullptr;
    std::vector<bool> m_Taken;

    std::vector<std::any> m_Values;
    size_t m_NextValue = 0;
    const std::vector<std::pair<const Object*, Object*>>* m_Counterparts = nullptr;
};

bool RegisterComponent(std::string_view name, std::unique_ptr<Component> (*factory)());
bool IsRegisteredComponent(std::string_view name);

// In a component's source file: lets templates name it.
#define TAMWICK_COMPONENT(Class) \
    [[maybe_unused]] static const bool Class##IsRegistered = RegisterComponent(#Class, &MakeComponent<Class>)

}  // namespace tamwick
