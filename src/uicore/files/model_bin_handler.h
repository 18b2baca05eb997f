#pragma once

#include "uicore/files/model_handler.h"
#include "uicore/files/model_image.h"

namespace UICore {

class CCfgXmlHandler;

/// A model file in binary form. The loads take `load_mode` bits, and leave the handler empty when they fail.
/// They answer S_FALSE for bytes that are missing, are no sound image, or have a section without content.
class CModelInfoBinHandler : public IModelInfoHandler {
public:
    CModelInfoBinHandler();

    HRESULT LoadBytes(ByteView bytes, uint32_t flags = 0);
    HRESULT LoadFile(const std::wstring& path, uint32_t flags = 0);
    HRESULT LoadFromPrinterData(HANDLE printer, const wchar_t* valueName, uint32_t flags = 0);
    /// `modelTypes` adds the functions that the document does not declare itself.
    HRESULT LoadFromXml(const CCfgXmlHandler& xml, uint32_t flags = 0, const FunctionTypes* modelTypes = nullptr);
    void Reset();
    bool IsLoaded() const { return !image_.nodes.empty(); }

    bool BuildFunctions(FunctionMap& functions, const FunctionContext& context) const override;
    bool GetElementNodes(Fid fid, ElementList& elements) const override;
    std::unique_ptr<CCoreItemInfo> GetElementNode(Fid fid, Eid eid) const override;
    bool GetProhibitRules(RuleList& rules) const override;
    bool GetPriorityFids(std::vector<Fid>& fids) const override;
    std::unique_ptr<CCoreBaseInfo> GetModelInfoNode() const override;
    /// A failure leaves the image as it was.
    bool StoreUserElements(Fid fid, const ElementList& elements, const UserElementsTarget& target) override;
    bool Save(const std::wstring& path) override;
    bool SaveToPrinterData(HANDLE printer, const wchar_t* valueName) override;
    uint32_t GetVersion() const override { return image_.root.version; }
    uint32_t GetCustomVersion() const override { return image_.root.customVersion; }
    uint16_t GetPrinterCategory() const override { return image_.root.printerCategory; }
    const FunctionTypes& GetFunctionTypes() const override { return functionTypes_; }

protected:
    /// For a file of another kind, whose root has these sections.
    explicit CModelInfoBinHandler(std::span<const Tag> sections) : sections_(sections) {}

    /// The records in a section; nothing when the section is absent.
    std::optional<std::span<const NodeRecord>> Entries(Tag section) const;

    template <class Node>
    std::unique_ptr<Node> Build(const NodeRecord& record) const {
        std::unique_ptr<Node> node(new (arena_.Get()) Node());
        BuildNode(*node, record);
        return node;
    }

private:
    struct FunctionEntry {
        Fid fid;
        uint16_t node;
    };

    HRESULT Adopt(ModelImage image, uint32_t flags);
    bool IndexSections();
    const NodeRecord* FindSection(Tag section) const;
    std::optional<std::span<const NodeRecord>> FunctionChildren(Fid fid) const;
    /// With a rule, the record's Element children become the rule's entries instead of nodes.
    void BuildNode(CCoreBaseInfo& node, const NodeRecord& record, CCoreProhibitInfo* rule = nullptr) const;
    /// The rule entry of an Element record, read in one pass: its fid, eid and inversion as the node built from it
    /// would answer them, each from its first record of that id (0 for a real or a text, and for one that is missing).
    RuleEntry EntryOf(const NodeRecord& record) const;
    void BuildAttributes(CCoreBaseInfo& node, const NodeRecord& record) const;
    void BuildContent(CCoreBaseInfo& node, const ValueRecord& content) const;
    bool IsLeftOut(const NodeRecord& child, const NodeRecord& parent) const;

    std::span<const Tag> sections_;
    ModelImage image_;
    mutable NodeArena::Owner arena_;        // the nodes that the queries build
    std::vector<FunctionEntry> functions_;  // by fid, then in the order of the file
    FunctionTypes functionTypes_;
    uint32_t flags_ = 0;
};

}  // namespace UICore
