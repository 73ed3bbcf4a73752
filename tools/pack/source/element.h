#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tamwick::pack {

// Where something was written. The file's name outlives the build; line 0 means the whole file.
struct Place {
    std::string_view m_File;
    int m_Line = 0;

    // Keeps a copy of the name for good.
    static Place In(std::string_view file, int line = 0);
    std::string Text() const;
    // "kit" for "content/kit/ui/buttons.xml".
    std::string_view Feature() const;
};

// A bad source. Thrown inside a step or a Build::ForEach job, it becomes a reported fault.
struct SourceError : std::runtime_error {
    SourceError(Place place, const std::string& reason) : std::runtime_error(reason), m_Place(place) {}
    Place m_Place;
};

// An XML element of a source. The typed getters throw a SourceError for a value of the wrong form.
struct Element {
    using Attribute = std::pair<std::string, std::string>;

    std::string m_Tag;  // empty for a run of text
    std::vector<Attribute> m_Attributes;
    std::vector<Element> m_Children;
    std::string m_Text;
    Place m_Place;

    const std::string* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    std::string Get(std::string_view name, std::string_view fallback = {}) const;
    const std::string& Required(std::string_view name) const;
    float Number(std::string_view name, float fallback) const;
    int Integer(std::string_view name, int fallback) const;
    bool Flag(std::string_view name, bool fallback = false) const;
    // Separated by spaces or commas; empty without the attribute.
    std::vector<float> Numbers(std::string_view name) const;
    // One number stands for all axes; axes left out keep the fallback's value.
    glm::vec2 Vector(std::string_view name, glm::vec2 fallback) const;
    glm::vec3 Vector(std::string_view name, glm::vec3 fallback) const;

    void Set(std::string_view name, std::string value);
    // Removes the attribute and gives its value.
    std::optional<std::string> Take(std::string_view name);
    // Fails on an attribute that is not among the space-separated names.
    void Allow(std::string_view names) const;
    [[noreturn]] void Fail(const std::string& reason) const;

    // The text directly inside.
    std::string InnerText() const;
    std::string ToXml() const;
};

// The elements at the top of an XML text.
std::vector<Element> ParseXml(std::string_view text, std::string_view file);

// The non-empty pieces between any of the separators, trimmed.
std::vector<std::string> Split(std::string_view text, std::string_view separators = " \t\r\n");
bool HasWord(std::string_view words, std::string_view word);
std::optional<double> ToNumber(std::string_view text);
std::string NumberText(double value);
std::string NumbersText(glm::vec3 value);
// Anything but empty, "0" and "false".
bool IsTrue(std::string_view text);

}  // namespace tamwick::pack
