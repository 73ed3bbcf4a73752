#pragma once

#include <list>
#include <map>
#include <string>
#include <string_view>

namespace tamwick {

// An element of a parsed document, or the nameless document itself. It owns its children.
struct CGXMLNode {
    std::string mName;
    std::string mText;  // every run of text between its tags, white space included
    std::map<std::string, std::string, std::less<>> mAttributes;
    CGXMLNode* mParentNode = nullptr;
    // The following sibling; for an element without one, its first child.
    CGXMLNode* mNextNode = nullptr;
    std::list<CGXMLNode> mChildren;

    // Empty when it is missing or has no quoted value.
    std::string GetAttribute(std::string_view name) const;
    bool FindChildNode(std::string_view name) const;
    CGXMLNode& AddChildNode(std::string_view name);
};

namespace XMLParser {

// Never fails. A closing tag closes the innermost open element, whatever its name; entities stay as written.
void Parse(std::string_view text, CGXMLNode& document);

}  // namespace XMLParser
}  // namespace tamwick
