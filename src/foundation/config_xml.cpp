#include "foundation/config_xml.h"

#include "engine/base/log.h"
#include "foundation/config_assets.h"

namespace tamwick {
namespace {

// Starts after `node`; without one, at the parent's first child.
const CGXMLNode* Successor(const CGXMLNode& parent, const CGXMLNode* node) {
    if (node) return node->mNextNode;
    return parent.mChildren.empty() ? nullptr : &parent.mChildren.front();
}

const CGXMLNode* Seek(const CGXMLNode* node, std::string_view name) {
    while (node && !name.empty() && node->mName != name) node = node->mNextNode;
    return node;
}

}  // namespace

bool ConfigXml::Open(std::string_view path, bool needLoad) {
    const auto text = ConfigAssets::LoadPath(path, needLoad);
    OpenText(text ? AsText(*text) : "");
    return text.has_value();
}

void ConfigXml::OpenText(std::string_view text) {
    ResetPos();
    mXmlRootNode = std::make_unique<CGXMLNode>();
    XMLParser::Parse(text, *mXmlRootNode);
}

void ConfigXml::Close() {
    ResetPos();
    mXmlRootNode.reset();
}

bool ConfigXml::FindNode(std::string_view name) {
    if (!IsValid()) return false;
    const bool atStart = !mCurNode && !mCurParentNode;
    const CGXMLNode* found = Seek(atStart ? mXmlRootNode.get() : Successor(OrBlank(mCurParentNode), mCurNode), name);
    if (found) SetNodes(found->mParentNode, found, nullptr);
    return found != nullptr;
}

bool ConfigXml::FindChildNode(std::string_view name) {
    if (!mCurNode && !FindNode()) return false;
    const CGXMLNode* found = Seek(Successor(*mCurNode, mCurChildNode), name);
    if (found) SetNodes(found->mParentNode->mParentNode, found->mParentNode, found);
    return found != nullptr;
}

bool ConfigXml::ResetCPFindNode(std::string_view name) {
    ResetCurPos();
    return FindNode(name);
}

bool ConfigXml::FindAndEnterNode(std::string_view name) {
    if (FindChildNode(name)) return IntoNode();
    OutNode();
    Log::Error("Can't found node-{}", name);
    return false;
}

bool ConfigXml::IntoNode() {
    if (!mCurNode) return false;
    SetNodes(mCurNode, mCurChildNode, nullptr);
    return true;
}

bool ConfigXml::OutNode() {
    if (!mCurParentNode && !mCurNode) return false;
    const CGXMLNode* outer = mCurParentNode ? mCurParentNode : mCurNode->mParentNode;
    SetNodes(OrBlank(outer).mParentNode, outer, mCurNode);
    return true;
}

const CGXMLNode& ConfigXml::OrBlank(const CGXMLNode* node) {
    static const CGXMLNode blank;
    return node ? *node : blank;
}

void ConfigXml::SetNodes(const CGXMLNode* parent, const CGXMLNode* current, const CGXMLNode* child) {
    mCurParentNode = parent;
    mCurNode = current;
    mCurChildNode = child;
}

}  // namespace tamwick
