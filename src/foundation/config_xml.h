#pragma once

#include <memory>

#include "foundation/xml_tree.h"
#include "foundation/xml_value.h"

namespace tamwick {

// A read-only cursor over a document that keeps its nesting: a parent, a current node and a child, any of which may be
// missing. Texts are empty for a missing node or attribute.
class ConfigXml {
public:
    ConfigXml() = default;
    explicit ConfigXml(std::string_view path, bool needLoad = true) { Open(path, needLoad); }

    bool Open(std::string_view path, bool needLoad);
    void OpenText(std::string_view text);
    void Close();
    bool IsValid() const { return mXmlRootNode && !mXmlRootNode->mChildren.empty(); }

    // Moves the current node, or the child, on to the next node of that name; with no name, to the very next.
    bool FindNode(std::string_view name = {});
    bool FindChildNode(std::string_view name = {});
    // Searches again from the parent's first child.
    bool ResetCPFindNode(std::string_view name);
    // Makes a child of that name the current node; failing that, logs an error and steps out.
    bool FindAndEnterNode(std::string_view name);
    // Shifts the whole cursor one level down, or up.
    bool IntoNode();
    bool OutNode();

    void ResetPos() { SetNodes(nullptr, nullptr, nullptr); }
    void ResetCurPos() { SetNodes(mCurParentNode, nullptr, nullptr); }
    void ResetChildPos() { mCurChildNode = nullptr; }

    std::string GetNodeName() const { return OrBlank(mCurNode).mName; }
    std::string GetChildNodeName() const { return OrBlank(mCurChildNode).mName; }
    std::string GetData() const { return OrBlank(mCurNode).mText; }
    std::string GetChildData() const { return OrBlank(mCurChildNode).mText; }
    std::string GetAttrib(std::string_view name) const { return OrBlank(mCurNode).GetAttribute(name); }
    std::string GetChildAttrib(std::string_view name) const { return OrBlank(mCurChildNode).GetAttribute(name); }
    std::string GetParentAttrib(std::string_view name) const { return OrBlank(mCurParentNode).GetAttribute(name); }
    std::string GetRootAttrib(std::string_view name) const { return OrBlank(mXmlRootNode.get()).GetAttribute(name); }

    // The same places as typed values: xml.GetAttrib_("size").Float(1), xml.GetChildData_().IntArray().
    XmlValue GetData_() const { return {GetData()}; }
    XmlValue GetChildData_() const { return {GetChildData()}; }
    XmlValue GetAttrib_(std::string_view name) const { return {GetAttrib(name)}; }
    XmlValue GetChildAttrib_(std::string_view name) const { return {GetChildAttrib(name)}; }
    XmlValue GetParentAttrib_(std::string_view name) const { return {GetParentAttrib(name)}; }

private:
    static const CGXMLNode& OrBlank(const CGXMLNode* node);
    void SetNodes(const CGXMLNode* parent, const CGXMLNode* current, const CGXMLNode* child);

    std::unique_ptr<CGXMLNode> mXmlRootNode;
    const CGXMLNode* mCurParentNode = nullptr;
    const CGXMLNode* mCurNode = nullptr;
    const CGXMLNode* mCurChildNode = nullptr;
};

}  // namespace tamwick
