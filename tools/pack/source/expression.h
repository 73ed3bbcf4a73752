#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pack/source/dice.h"
#include "pack/source/element.h"
#include "pack/source/palette.h"

namespace tamwick::pack {

// The variables in force at some point of a source. Every value is text; a number is text that reads as one.
class Scope {
public:
    explicit Scope(const Scope* outer = nullptr) : m_Outer(outer) {}

    void Set(std::string name, std::string value) { m_Values.emplace_back(std::move(name), std::move(value)); }
    const std::string* Find(std::string_view name) const;

private:
    const Scope* m_Outer;
    std::vector<Element::Attribute> m_Values;
};

// Works out the expressions written in one element, and blames that element for a bad one.
struct Evaluator {
    const Scope& m_Scope;
    const Palette& m_Palette;
    Dice& m_Dice;
    const Element& m_Element;

    std::string Evaluate(std::string_view expression) const;
    // Replaces every $name and ${expression}.
    std::string Substitute(std::string_view text) const;
};

}  // namespace tamwick::pack
