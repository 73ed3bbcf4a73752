/*
 * Builds a tree of elements in one pass over the text. Each helper takes what it has read off the
 * front of the same view, while Parse keeps a pointer to the innermost open element, which
 * receives text and new children. Tags move that pointer: an opening tag moves it down, a closing
 * one up, and a self-closing one leaves it.
 */
#include "foundation/xml_tree.h"

#include "foundation/xml_markup.h"

namespace tamwick {
namespace {

using namespace XmlMarkup;

constexpr std::string_view QUOTES = "\"'";

bool AtTagEnd(std::string_view rest) { return rest.empty() || rest.starts_with('>') || rest.starts_with("/>"); }

// Takes characters until one of `stops` or the tag's end, which it leaves.
std::string_view TakeUntil(std::string_view& rest, std::string_view stops) {
    const std::string_view start = rest;
    while (!AtTagEnd(rest) && stops.find(rest.front()) == std::string_view::npos) rest.remove_prefix(1);
    return start.substr(0, start.size() - rest.size());
}

// Either kind of quote ends a value, whichever began it.
std::string_view TakeValue(std::string_view& rest) {
    // A value without quotes is skipped and read as empty. Within quotes only a quote ends the
    // value, so it may contain '>' or spaces.
    TakeUntil(rest, "\"' ");
    if (AtTagEnd(rest) || rest.starts_with(' ')) return {};
    rest.remove_prefix(1);
    const std::string_view value = rest.substr(0, rest.find_first_of(QUOTES));
    rest.remove_prefix(std::min(value.size() + 1, rest.size()));
    return value;
}

// Reads to the end of an opening tag; returns whether the element stays open.
bool TakeAttributes(std::string_view& rest, CGXMLNode& element) {
    while (!AtTagEnd(rest)) {
        const std::string_view name = TakeUntil(rest, " =");
        // Dropping the separator here moves the loop on even when the name is empty, as between
        // two spaces in a row.
        if (!AtTagEnd(rest)) rest.remove_prefix(1);
        if (!name.empty()) element.mAttributes[std::string(name)] = TakeValue(rest);
    }
    const bool staysOpen = !rest.starts_with("/>");
    TakeThrough(rest, ">");
    return staysOpen;
}

// Reads what follows a '<'; returns the element that is open after the tag.
CGXMLNode* TakeTag(std::string_view& rest, CGXMLNode* open) {
    const std::string_view name = TakeUntil(rest, " ");
    if (name.empty() || name.starts_with('/')) {
        TakeThrough(rest, ">");
        // The document has no parent, so a surplus closing tag leaves it open and the result is
        // never null.
        return !name.empty() && open->mParentNode ? open->mParentNode : open;
    }
    CGXMLNode& element = open->AddChildNode(name);
    return TakeAttributes(rest, element) ? &element : open;
}

}  // namespace

std::string CGXMLNode::GetAttribute(std::string_view name) const {
    const auto found = mAttributes.find(name);
    return found != mAttributes.end() ? found->second : "";
}

bool CGXMLNode::FindChildNode(std::string_view name) const {
    return std::ranges::find(mChildren, name, &CGXMLNode::mName) != mChildren.end();
}

// Adding b and then c to a links a to b, then b to c. The list keeps its elements in place, so
// these raw pointers survive later additions; a vector would break them. Copying or moving a node
// leaves its children's parent pointers on the old one.
CGXMLNode& CGXMLNode::AddChildNode(std::string_view name) {
    CGXMLNode& before = mChildren.empty() ? *this : mChildren.back();
    CGXMLNode& child = mChildren.emplace_back();
    child.mName = name;
    child.mParentNode = this;
    before.mNextNode = &child;
    return child;
}

void XMLParser::Parse(std::string_view text, CGXMLNode& document) {
    CGXMLNode* open = &document;
    while (!text.empty()) {
        // Comments, declarations and CDATA also begin with '<', so they must be tried before tags.
        if (SkipAside(text)) continue;
        if (AtCData(text)) {
            open->mText += TakeCData(text);
            continue;
        }
        const char c = text.front();
        text.remove_prefix(1);
        if (c == '<') {
            open = TakeTag(text, open);
        } else {
            open->mText += c;
        }
    }
}

}  // namespace tamwick
