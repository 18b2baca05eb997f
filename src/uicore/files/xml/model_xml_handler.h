#pragma once

#include <span>
#include <string_view>
#include <unordered_map>

#include "uicore/files/delta/delta_reader.h"
#include "uicore/files/function_types.h"
#include "uicore/files/model_handler.h"
#include "uicore/files/xml/cfg_xml_handler.h"

namespace UICore {

/// What `EditProhibit` does with the rule that its tests name.
enum class ProhibitEdit { kAdd = 0, kDelete = 1 };

/// A model file in XML form. `BuildFunctions` and `MergeDeltaFile` throw HResultError for an id that is no number.
class CModelInfoXmlHandler : public CCfgXmlHandler, public IModelInfoHandler {
public:
    /// Loads the document and readies it for new elements. S_FALSE when the file cannot be read or parsed.
    HRESULT LoadFile(const std::wstring& path);
    /// The same from a file's bytes.
    HRESULT LoadBytes(ByteView content);
    /// Makes the model files' namespace the one in which elements are created without a prefix.
    void UseModelNamespace();
    /// Sets "ctmver".
    bool SetFileVersion(uint32_t customVersion);
    /// Applies a delta document; one that does not open changes nothing. False only without a document. Lack of
    /// memory, also while one rule's tests are copied, throws std::bad_alloc rather than skip what it was reading:
    /// the model would be cached without it.
    bool MergeDeltaFile(const std::wstring& path);

    // The edits that a delta makes. Each finds its place from the document element; one that finds nothing changes
    // nothing and answers false. An item is named by its keyword id: the first such entry of the log-printer data or
    // the UI information, at any depth, is meant. Numbers are read as decimal or "0x" hexadecimal, but for the ids
    // that `SetDefaultElement` and `EditProhibit` compare, which throw HResultError when they are no number.
    bool GetLogPrinterValue(Tag item, int32_t& value) const;
    bool GetUIInfoValue(Tag item, int32_t& value) const;
    bool SetLogPrinterValue(Tag item, int32_t value);
    bool SetUIInfoValue(Tag item, int32_t value);
    /// Sets the entry's "str_data"; with `create`, a missing entry is made in the first log-printer section.
    bool SetLogPrinterText(Tag item, std::wstring_view text, bool create);
    /// An attribute of the first function with that id.
    bool GetFunctionAttributeValue(Fid fid, Attr id, int32_t& value) const;
    /// A boolean attribute takes the word of its value, and no number beyond the words; false for an attribute that the
    /// keyword table lacks.
    bool SetFunctionAttributeValue(Fid fid, Attr id, int32_t value);
    /// The same on the function's first element with that id.
    bool SetElementAttributeValue(Fid fid, Eid eid, Attr id, int32_t value);
    /// Makes the function, or its element, usable, disabled or hidden; another status changes nothing.
    bool SetFunctionState(Fid fid, DeltaStatus state);
    bool SetElementState(Fid fid, Eid eid, DeltaStatus state);
    /// Marks that element of the function as its default and no other one, also when none has that id.
    bool SetDefaultElement(Fid fid, Eid eid);
    /// The text of the function's first Value, or String, under an element.
    bool SetDefaultIntValue(Fid fid, int32_t value);
    bool SetDefaultTextValue(Fid fid, std::wstring_view text);
    /// Adds a rule of these tests unless one is there already, or removes the one there. A rule is there when each of
    /// its tests is among these; an inverted test of the rule only among inverted ones. An added rule is forcible and
    /// carries `mid` unless it is 0; a write that fails leaves the rules as they were.
    bool EditProhibit(ProhibitEdit mode, std::span<const SDeltaProhibitTest> tests, uint32_t mid);

    /// A new element of the model files' namespace, detached from the tree.
    XmlNode CreateElement(Tag tag) const { return CreateNode(kModelNamespace, ShortName(tag)); }
    /// Writes a number in decimal, or the word of a boolean value.
    bool SetIntAttribute(const XmlNode& element, Attr id, int32_t value) const;
    bool SetBoolAttribute(const XmlNode& element, Attr id, BoolValue value) const;

    /// Fills a new node with the element's subtree; a function is built without its elements. `owner` is the
    /// function that the element's Values belong to, when the element does not name one itself.
    void BuildNodeFromXml(CCoreBaseInfo& node, const XmlNode& element, std::optional<Fid> owner = {}) const;
    /// Appends the node's subtree to `parent`.
    bool WriteNodeAsXml(const XmlNode& parent, const CCoreBaseInfo& node) const;

    bool BuildFunctions(FunctionMap& functions, const FunctionContext& context) const override;
    /// Answers only for the functions that `BuildFunctions` has met.
    bool GetElementNodes(Fid fid, ElementList& elements) const override;
    std::unique_ptr<CCoreItemInfo> GetElementNode(Fid fid, Eid eid) const override;
    bool GetProhibitRules(RuleList& rules) const override;
    bool GetPriorityFids(std::vector<Fid>& fids) const override;
    std::unique_ptr<CCoreBaseInfo> GetModelInfoNode() const override;
    /// A failure can leave the document partly edited.
    bool StoreUserElements(Fid fid, const ElementList& elements, const UserElementsTarget& target) override;
    bool Save(const std::wstring& path) override { return SaveToFile(path); }
    bool SaveToPrinterData(HANDLE printer, const wchar_t* valueName) override;
    /// All bits set without a document, and also for a missing version.
    uint32_t GetVersion() const override;
    uint32_t GetCustomVersion() const override;
    uint16_t GetPrinterCategory() const override;
    const FunctionTypes& GetFunctionTypes() const override;

protected:
    XmlNode Section(Tag tag) const { return FindChildElement(nullptr, ShortName(tag)); }

    template <class Node>
    std::unique_ptr<Node> Build(const XmlNode& element, std::optional<Fid> owner = {}) const {
        if (!element) return nullptr;
        std::unique_ptr<Node> node(new (arena_.Get()) Node());
        BuildNodeFromXml(*node, element, owner);
        return node;
    }

private:
    XmlNode AppendElement(const XmlNode& parent, std::wstring_view name) const;
    /// Where a node's Elements go: a function's, built with their Values belonging to `owner`, into the list or,
    /// without one, nowhere; a rule's into its entries. Elsewhere they are built as children.
    struct ElementSink {
        ElementList* list = nullptr;
        Fid owner = 0;
        CCoreProhibitInfo* rule = nullptr;
    };
    /// `BuildNodeFromXml` of an element whose name is known.
    void BuildNamedNode(CCoreBaseInfo& node, const XmlNode& element, std::wstring_view name, std::optional<Fid> owner,
                        ElementSink elements) const;

    /// The first model-information element, as the markup placed it when the document was read: a null one when the
    /// document had none. It holds only for that document and until the handler edits it.
    struct NotedElement {
        XmlDocument document;
        XmlNode element;
    };
    void NoteModelInfo(ByteView content);
    /// Forgets what was noted of the document as it was read: call it before the handler edits the document.
    void ForgetNotes();

    mutable NodeArena::Owner arena_;  // the nodes that the queries build
    std::optional<NotedElement> modelInfo_;
    mutable std::unordered_map<Fid, XmlNode> functionNodes_;
    /// The elements that `BuildFunctions` built with their function, until `GetElementNodes` takes them.
    mutable std::unordered_map<Fid, ElementList> builtElements_;
    mutable std::optional<FunctionTypes> functionTypes_;  // read when first needed
};

}  // namespace UICore
