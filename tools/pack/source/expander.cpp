/*
 * Expands source elements into plain ones by working out conditions, variables, repeats and uses
 * of parts. List walks siblings and One decides by tag, calling List again for what lies inside.
 * For the use of a part, the children are expanded first in the caller's scope, then the part's
 * body in a scope of its arguments, where slots draw the children from a Filling. The attributes
 * and children left over are merged into the part's root. ApplyChange edits a finished tree by
 * path, and Finish uses it for the At children of a use.
 */
#include "pack/source/expander.h"

#include <fmt/format.h>

#include "pack/source/vocabulary.h"

namespace tamwick::pack {
namespace {

// Counts bodies of parts open inside one another, which stops a part that uses itself.
constexpr int MaxPartDepth = 48;
// Holds for a single counted Repeat; rows given with `in` are not checked against it.
constexpr int MaxRounds = 100000;

using Elements = std::vector<Element>;

// What the use of a part hands to its slots.
struct Filling {
    Elements m_Children;

    // A child without a `slot` goes to the slot without a name. An At stays behind for Finish,
    // which applies it to the root.
    Elements Take(std::string_view slot) {
        Elements taken, kept;
        for (Element& child : m_Children) {
            const bool wanted = child.m_Tag != "At" && child.Get("slot") == slot;
            // Left on, the attribute would steer the child once more if this slot stands inside
            // the use of another part.
            if (wanted) child.Take("slot");
            (wanted ? taken : kept).push_back(std::move(child));
        }
        m_Children = std::move(kept);
        // A slot may be written more than once, or in a repeat.
        Elements& given = m_Given[std::string(slot)];
        // A second Slot of the same name finds nothing new in m_Children and gets a copy of what
        // the first one got.
        if (!taken.empty()) given = std::move(taken);
        return given;
    }

    std::map<std::string, Elements> m_Given;
};

void Append(Elements& to, Elements elements) { std::ranges::move(elements, std::back_inserter(to)); }

bool IsComponent(const Element& element) {
    const std::string& tag = element.m_Tag;
    // The cast is needed because isupper is undefined for negative characters.
    return !tag.empty() && std::isupper(static_cast<unsigned char>(tag[0])) && !HasWord(StructureTags, tag);
}

// Several roots get one parent, so that the use's attributes and children have somewhere to go.
Element Grouped(Elements roots, const Element& use) {
    const auto any = [&](auto test) { return std::ranges::any_of(roots, test, &Element::m_Tag); };
    // A polygon does not decide for SVG by itself; another SVG tag must be among the roots.
    const bool svg = any([](const std::string& tag) { return tag != "polygon" && HasWord(SvgTags, tag); });
    // Geometry gets a plain group, unless the use has a name.
    const bool node = !svg && (use.Has("name") || !any(IsGeometry));
    return {.m_Tag = svg ? "g" : node ? "Node" : "group", .m_Children = std::move(roots), .m_Place = use.m_Place};
}

// Carries the dice and the depth of open parts through one call of Expand.
class Expander {
public:
    explicit Expander(const Library& library) : m_Library(library) {}

    Elements List(std::span<const Element> sources, const Scope& outer, Filling* filling) {
        Elements out;
        // The siblings share this new scope, so a Let is seen by those after it and is gone when
        // the list ends.
        Scope scope(&outer);
        // True means that an Else has nothing to answer, as at the start of a list or after an
        // element without a condition.
        bool lastHeld = true;
        for (const Element& source : sources) {
            // `lastHeld` stays true here, so the rest of the chain is skipped as well. Otherwise
            // an Else with an `if` of its own works as an else-if: should that fail too, the next
            // Else gets its turn.
            if (source.m_Tag == "Else" && lastHeld) continue;
            const std::string* condition = source.Find(source.m_Tag == "If" ? "test" : "if");
            if (source.m_Tag == "If") source.Required("test");
            lastHeld = !condition || Holds(*condition, source, scope);
            if (lastHeld) One(source, scope, filling, out);
        }
        return out;
    }

private:
    Evaluator In(const Element& element, const Scope& scope) { return {scope, m_Library.Colors(), m_Dice, element}; }

    bool Holds(std::string_view condition, const Element& element, const Scope& scope) {
        const Evaluator evaluator = In(element, scope);
        // True if the first closing brace is also the last character, so that the condition is one
        // "${...}" from end to end. "${a} + ${b}" goes to Evaluate.
        if (condition.starts_with("${") && condition.find('}') + 1 == condition.size()) {
            return IsTrue(evaluator.Substitute(condition));
        }
        return IsTrue(evaluator.Evaluate(condition));
    }

    void One(const Element& source, Scope& scope, Filling* filling, Elements& out) {
        const std::string& tag = source.m_Tag;
        if (tag == "If" || tag == "Else") return Append(out, List(source.m_Children, scope, filling));
        if (tag == "Part" || tag == "Palette") source.Fail("belongs at the top of a file");
        if (tag == "Let") {
            for (const auto& [name, text] : source.m_Attributes) {
                // The evaluator is built anew after the previous Set, so b="$a" can use an `a`
                // from the same Let.
                if (name != "if") scope.Set(name, In(source, scope).Substitute(text));
            }
            return;
        }
        Element element = Head(source, scope);
        // Repeat gets the raw children, because they are expanded again in each round.
        if (tag == "Repeat") return Repeat(element, source.m_Children, scope, filling, out);
        if (tag == "Slot") {
            Elements given = filling ? filling->Take(element.Get("name")) : Elements();
            // The slot's own children are the default, expanded in the part's scope; the given
            // ones were already expanded in the caller's.
            if (given.empty()) given = List(source.m_Children, scope, filling);
            if (const std::string* onward = element.Find("slot")) {
                // Passes the children on: if this Slot stands inside the use of another part, they
                // now go to that part's slot of the name `onward`.
                for (Element& child : given) child.Set("slot", *onward);
            }
            return Append(out, std::move(given));
        }

        const bool isTemplate = tag == "Template" || tag == "Model";
        // Each definition rolls its own dice, so that editing one leaves the others as they were.
        if (isTemplate || tag == "Sprite") m_Dice = Dice(element.Get("name"));
        // Must follow the seeding of the dice, so that the children roll the definition's own
        // numbers, and precede Use, which hands them to slots as they are.
        element.m_Children = List(source.m_Children, scope, filling);
        if (isTemplate && element.Has("part")) return out.push_back(FromPart(std::move(element)));
        if (const Element* part = m_Library.FindPart(element)) return Append(out, Use(*part, std::move(element)));
        out.push_back(std::move(element));
    }

    // The element without its children.
    Element Head(const Element& source, const Scope& scope) {
        const Evaluator evaluator = In(source, scope);
        Element head{.m_Tag = source.m_Tag, .m_Text = evaluator.Substitute(source.m_Text), .m_Place = source.m_Place};
        head.m_Attributes.reserve(source.m_Attributes.size());
        for (const auto& [name, text] : source.m_Attributes) {
            // List has already answered the `if`; left on, it would end up in the output, and
            // Repeat would reject it as unknown.
            if (name != "if") head.m_Attributes.emplace_back(name, evaluator.Substitute(text));
        }
        return head;
    }

    static std::vector<std::string> Rounds(const Element& repeat, size_t variables) {
        if (const std::string* list = repeat.Find("in")) {
            // With one variable, "a b c" is three rounds. With two, "a 1; b 2" is two rows of two
            // words, and "a 1" is a single row.
            return list->find(';') != list->npos || variables > 1 ? Split(*list, ";") : Split(*list);
        }
        if (!repeat.Has("count") && !repeat.Has("to")) repeat.Fail("needs \"count\", \"to\" or \"in\"");
        const int from = repeat.Integer("from", 0);
        // `to` is included: from 2 to 5 makes 4 rounds. A `count` wins over `to`, and zero or less
        // makes no rounds.
        const int count = repeat.Integer("count", repeat.Integer("to", 0) - from + 1);
        if (count > MaxRounds) repeat.Fail("too many rounds");
        std::vector<std::string> rounds;
        for (int round = 0; round < count; ++round) rounds.push_back(std::to_string(from + round));
        return rounds;
    }

    void Repeat(const Element& repeat, const Elements& body, const Scope& outer, Filling* filling, Elements& out) {
        repeat.Allow("count from to in var");
        const std::vector<std::string> names = Split(repeat.Get("var", repeat.Has("in") ? "item" : "i"), " ,");
        const std::vector<std::string> rounds = Rounds(repeat, names.size());
        for (size_t round = 0; round < rounds.size(); ++round) {
            // A scope for each round keeps its variables out of the next.
            Scope scope(&outer);
            // A counter with a name of its own leaves the i and n of an outer repeat alone.
            if (!repeat.Has("var") || repeat.Has("in") || !outer.Find("i")) {
                scope.Set("i", std::to_string(round));
                scope.Set("n", std::to_string(rounds.size()));
            }
            // Comes after the plain round number is set, so that a counter called `i` replaces it:
            // with `from` 1, the first round sets `i` to 0 and then to 1.
            BindRow(repeat, names, rounds[round], scope);
            Append(out, List(body, scope, filling));
        }
    }

    // A word for each variable; the last takes the rest of the row.
    static void BindRow(const Element& repeat, const std::vector<std::string>& names, const std::string& row,
                        Scope& scope) {
        const std::vector<std::string> words = Split(row);
        // An empty `var` fails here too, since names.back() below needs a name.
        if (names.empty() || words.size() < names.size()) repeat.Fail(fmt::format("the row \"{}\" is too short", row));
        for (size_t index = 0; index + 1 < names.size(); ++index) scope.Set(names[index], words[index]);
        // With the names "key text", the row "ok Press here" sets key to "ok" and text to "Press
        // here".
        scope.Set(names.back(), fmt::format("{}", fmt::join(words.begin() + std::ssize(names) - 1, words.end(), " ")));
    }

    // Moves the use's arguments into a scope; what stays on the use falls through to the part's root.
    Scope Arguments(const Element& part, Element& use) {
        // The parent is the constants of the part's file, not the caller's scope, so the body does
        // not see the caller's variables.
        Scope scope(&m_Library.Constants(part.m_Place.m_File));
        // The name is copied, not taken, so it serves as $name and can still go to the root.
        scope.Set("name", use.Get("name"));
        for (const auto& [name, fallback] : part.m_Attributes) {
            if (name == "name") continue;
            std::optional<std::string> given = use.Take(name);
            // A default of "!" marks a parameter that must be given.
            if (!given && fallback == "!") use.Fail(fmt::format("\"{}\" is missing", name));
            // A default is worked out in the scope being filled, so it can refer to parameters
            // listed before it.
            scope.Set(name, given ? std::move(*given) : In(part, scope).Substitute(fallback));
        }
        return scope;
    }

    Elements Body(const Element& part, const Element& use, const Scope& scope, Filling& filling) {
        if (++m_Depth > MaxPartDepth) use.Fail("uses itself without end");
        try {
            Elements roots = List(part.m_Children, scope, &filling);
            --m_Depth;
            return roots;
        } catch (const SourceError& error) {
            // Inner bodies pass the error on unchanged. The one that brings the depth back to 0
            // adds where its part was used, beside the error's own place.
            if (--m_Depth > 0) throw;
            throw SourceError(error.m_Place, fmt::format("{} (used at {})", error.what(), use.m_Place.Text()));
        }
    }

    Elements Use(const Element& part, Element use) {
        // The order matters: Arguments takes the parameters off the use and Body lets the slots
        // empty the filling, so that what is left of both belongs to the root.
        const Scope scope = Arguments(part, use);
        Filling filling{std::move(use.m_Children)};
        Elements roots = Body(part, use, scope, filling);
        if (const std::optional<std::string> slot = use.Take("slot")) {
            // The slot is meant for the part around this use. Several roots carry it themselves if
            // the use has nothing else, since an attribute on the use would force a group round
            // them.
            if (roots.size() == 1 || !use.m_Attributes.empty()) use.Set("slot", *slot);
            for (Element& root : roots) root.Set("slot", *slot);
        }
        const auto isDefinition = [](const Element& root) {
            return HasWord("Template Model Sprite Clips", root.m_Tag);
        };
        if (std::ranges::any_of(roots, isDefinition)) {
            // The name has served as $name if the part spells out its definitions' names.
            if (roots.size() > 1 || roots[0].Has("name")) use.Take("name");
            // Several definitions have no single root to take the remaining attributes, so one
            // that is left is an error.
            if (roots.size() > 1) use.Allow("");
        }
        // With nothing left to merge, the roots stand without a group. The empty case must be
        // settled here, as the code below reads roots[0].
        if (roots.empty() || (use.m_Attributes.empty() && filling.m_Children.empty())) return roots;

        // A shape's own pose is part of the design, so the use's pose goes round it instead of replacing it.
        if (roots.size() > 1 || NeedsGroup(roots[0], use, filling)) {
            // The group now stands for the roots in the slots outside, and takes its `slot` from
            // the use in Finish.
            for (Element& root : roots) root.Take("slot");
            roots = {Grouped(std::move(roots), use)};
        }
        Finish(roots[0], use, std::move(filling.m_Children));
        return roots;
    }

    static bool NeedsGroup(const Element& root, const Element& use, const Filling& filling) {
        // Other roots take the use's attributes directly, unless both have a `transform`, where
        // the use's would overwrite the root's.
        if (!IsGeometry(root.m_Tag)) return root.Has("transform") && use.Has("transform");
        const auto placed = [](const Element::Attribute& attribute) {
            // An attribute that is not listed here is set on the shape itself and needs no group.
            return HasWord("name pos rot scale count mirror", attribute.first);
        };
        return std::ranges::any_of(use.m_Attributes, placed) || !filling.m_Children.empty();
    }

    static void Finish(Element& root, const Element& use, Elements children) {
        for (const auto& [name, value] : use.m_Attributes) root.Set(name, value);
        // Faults in a definition are then reported where the part was used, not where it was
        // written.
        if (HasWord("Template Model Sprite", root.m_Tag)) root.m_Place = use.m_Place;
        for (Element& child : children) {
            // A `slot` still on a child here means that no Slot in the body took it.
            if (child.Has("slot")) child.Fail(fmt::format("<{}> has no slot \"{}\"", use.m_Tag, child.Get("slot")));
            if (child.m_Tag == "At" && root.m_Tag != "Include") {
                ApplyChange(root, std::move(child));
            } else {
                root.m_Children.push_back(std::move(child));
            }
        }
    }

    // <Template part="dialog">: the part's root becomes the template's.
    Element FromPart(Element definition) {
        // The part's name becomes the tag, so that the lookup and Use treat the definition as a
        // use of that part. One has checked that `part` is there.
        const std::string tag = std::exchange(definition.m_Tag, *definition.Take("part"));
        const Element* part = m_Library.FindPart(definition);
        if (!part) definition.Fail("there is no such part");
        // Name and place are read now, because the definition is moved into Use.
        const std::string name = definition.Required("name");
        const Place place = definition.m_Place;
        Elements roots = Use(*part, std::move(definition));
        if (roots.size() != 1 || !HasWord("Node Template Model", roots[0].m_Tag)) {
            throw SourceError(place, "the part must have a node as its root");
        }
        Element root = std::move(roots[0]);
        root.m_Tag = tag;
        root.m_Place = place;
        // Set again, since Use drops the name if the part names its own definition.
        root.Set("name", name);
        return root;
    }

    const Library& m_Library;
    Dice m_Dice;
    int m_Depth = 0;
};

// Groups have no name, so a path looks through them.
std::pair<Element*, size_t> FindChild(Element& parent, std::string_view name) {
    // Returns the parent and the index instead of the child itself, so that ApplyChange can also
    // erase it.
    for (size_t index = 0; index < parent.m_Children.size(); ++index) {
        Element& child = parent.m_Children[index];
        if (!IsComponent(child) && child.Get("name") == name) return {&parent, index};
        if (child.m_Tag != "group") continue;
        // A match inside an earlier group comes before one among the later siblings.
        if (const auto found = FindChild(child, name); found.first) return found;
    }
    return {};
}

// A component that the node has already takes the new settings; one with another name is a second component.
void MergeChild(Element& node, Element child) {
    const auto same = std::ranges::find_if(node.m_Children, [&](const Element& other) {
        // A child that is not a component matches nothing here, so it is added even beside one
        // like it.
        return IsComponent(child) && other.m_Tag == child.m_Tag &&
               (!child.Has("name") || child.Get("name") == other.Get("name"));
    });
    // Taken off, so that `remove` does not become a setting of the component.
    if (IsTrue(child.Take("remove").value_or(""))) {
        if (same == node.m_Children.end()) child.Fail("there is none to remove");
        node.m_Children.erase(same);
    } else if (same == node.m_Children.end()) {
        node.m_Children.push_back(std::move(child));
    } else {
        for (auto& [name, value] : child.m_Attributes) same->Set(name, std::move(value));
    }
}

}  // namespace

std::vector<Element> Expand(const Element& element, const Library& library) {
    // The result can be empty or hold several elements, as after a false condition or a Repeat.
    // The null filling makes a Slot outside a part fall back to its own children.
    return Expander(library).List({&element, 1}, library.Constants(element.m_Place.m_File), nullptr);
}

void ApplyChange(Element& root, Element change) {
    // The path is taken off so that it is not set on the node below. Without one, the change is
    // for the root itself.
    const std::vector<std::string> path = Split(change.Take("path").value_or(""), "/");
    Element* node = &root;
    for (size_t depth = 0; depth < path.size(); ++depth) {
        // With the path "menu/list/row" and an Include at "menu", the change is stored there with
        // the path "list/row".
        if (node->m_Tag == "Include") {
            // What it includes is not known yet: the change waits inside it.
            change.Set("path", fmt::format("{}", fmt::join(path.begin() + depth, path.end(), "/")));
            break;
        }
        const auto [parent, index] = FindChild(*node, path[depth]);
        if (!parent) change.Fail(fmt::format("there is no node \"{}\"", path[depth]));
        if (depth + 1 == path.size() && change.Flag("remove")) {
            parent->m_Children.erase(parent->m_Children.begin() + index);
            return;
        }
        node = &parent->m_Children[index];
    }
    // This also covers an Include at the very end of the path, where the change is stored without
    // a path.
    if (node->m_Tag == "Include") return node->m_Children.push_back(std::move(change));
    for (auto& [name, value] : change.m_Attributes) node->Set(name, std::move(value));
    for (Element& child : change.m_Children) {
        // A nested At counts its path from this node, not from the root.
        child.m_Tag == "At" ? ApplyChange(*node, std::move(child)) : MergeChild(*node, std::move(child));
    }
}

}  // namespace tamwick::pack
