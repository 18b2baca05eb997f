/*
 * Holds a model as flat arrays of node and value records and builds node objects from them only on
 * request. Bytes, a file, printer data and XML all end in one step that takes over the image,
 * checks its sections and indexes the functions by fid; a refused image leaves the handler empty.
 * The getters then walk the records, and the load flags decide which of them become nodes. A
 * change of user elements goes through XML and replaces the whole handler.
 */
#include "uicore/files/model_bin_handler.h"

#include <algorithm>

#include "platform/files/io/file_reads.h"
#include "platform/files/io/file_replacement.h"
#include "platform/guard.h"
#include "platform/spooler/printer_data.h"
#include "uicore/files/function_filter.h"
#include "uicore/files/load_mode.h"
#include "uicore/files/xml/model_xml_handler.h"

namespace UICore {
namespace {

constexpr Tag kModelSections[] = {Tag::kModelInfo, Tag::kFunctionInfo, Tag::kProhibitInfo, Tag::kPriorityInfo};
constexpr Fid kRefusedFid = 0xFFFFFFFF;
constexpr Fid kFidWithoutElements = 0xFFFF;

}  // namespace

CModelInfoBinHandler::CModelInfoBinHandler() : sections_(kModelSections) {}

HRESULT CModelInfoBinHandler::LoadBytes(ByteView bytes, uint32_t flags) {
    // Emptied first, so that bytes that do not parse leave no earlier model behind to answer
    // queries.
    Reset();
    auto image = ModelImage::Parse(bytes);
    return image ? Adopt(std::move(*image), flags) : S_FALSE;
}

HRESULT CModelInfoBinHandler::LoadFile(const std::wstring& path, uint32_t flags) {
    return LoadBytes(ReadWholeFile(path).value_or(Bytes{}), flags);
}

HRESULT CModelInfoBinHandler::LoadFromPrinterData(HANDLE printer, const wchar_t* valueName, uint32_t flags) {
    return LoadBytes(GetPrinterDataBinary(printer, valueName).value_or(Bytes{}), flags);
}

HRESULT CModelInfoBinHandler::LoadFromXml(const CCfgXmlHandler& xml, uint32_t flags, const FunctionTypes* modelTypes) {
    Reset();
    ModelImage image;
    const HRESULT result = xml.BuildNodeArrays(image, modelTypes);
    return result == S_OK ? Adopt(std::move(image), flags) : result;
}

void CModelInfoBinHandler::Reset() {
    image_ = {.root = image_.root};
    functions_.clear();
    functionTypes_ = {};
    flags_ = 0;
}

HRESULT CModelInfoBinHandler::Adopt(ModelImage image, uint32_t flags) {
    image_ = std::move(image);
    flags_ = flags;
    if (IndexSections()) return S_OK;
    Reset();
    return S_FALSE;
}

bool CModelInfoBinHandler::IndexSections() {
    // A firstChild at or beyond the end of the node array means that the node has no children.
    const auto hasContent = [this](const NodeRecord& node) { return node.firstChild < image_.nodes.size(); };
    if (!image_.nodes[0].IsListed() || !hasContent(image_.nodes[0])) return false;
    for (const Tag tag : sections_) {
        // A section may be missing, but one that is present and empty makes the whole image
        // refused.
        if (const NodeRecord* section = FindSection(tag); section && !hasContent(*section)) return false;
    }

    if (const auto entries = Entries(Tag::kFunctionInfo)) {
        functions_.reserve(entries->size());
        for (const NodeRecord& entry : *entries) {
            const auto fid = entry.Is(Tag::kFunction) ? image_.Magnitude(entry, Attr::kFid) : std::nullopt;
            // The entries are a view into the node array, so the distance from its start is the
            // node's index.
            if (fid) functions_.push_back({*fid, static_cast<uint16_t>(&entry - image_.nodes.data())});
        }
        // Sorted for the binary search in FunctionChildren, and stably, so that of several nodes
        // for one fid the first in the document stays in front. Fids 9, 4, 9 at nodes 10, 11, 12
        // become 4 at 11, 9 at 10, 9 at 12, and both the search and BuildFunctions take node 10
        // for fid 9.
        std::ranges::stable_sort(functions_, {}, &FunctionEntry::fid);
        for (const auto& [fid, node] : functions_) {
            if (const auto type = image_.Magnitude(image_.nodes[node], Attr::kFtype)) functionTypes_.Note(fid, *type);
        }
    }
    return true;
}

const NodeRecord* CModelInfoBinHandler::FindSection(Tag section) const {
    if (!IsLoaded() || std::ranges::find(sections_, section) == sections_.end()) return nullptr;
    const NodeRecord* last = nullptr;
    for (const NodeRecord& child : image_.Children(image_.nodes[0])) {
        // No early exit: of a section that occurs twice the last one counts, whereas of functions
        // the first does.
        if (child.Is(section)) last = &child;
    }
    return last;
}

std::optional<std::span<const NodeRecord>> CModelInfoBinHandler::Entries(Tag section) const {
    const NodeRecord* record = FindSection(section);
    return record ? std::optional(image_.Children(*record)) : std::nullopt;
}

std::optional<std::span<const NodeRecord>> CModelInfoBinHandler::FunctionChildren(Fid fid) const {
    const auto entry = std::ranges::lower_bound(functions_, fid, {}, &FunctionEntry::fid);
    if (entry == functions_.end() || entry->fid != fid) return std::nullopt;
    return image_.Children(image_.nodes[entry->node]);
}

void CModelInfoBinHandler::BuildNode(CCoreBaseInfo& node, const NodeRecord& record, CCoreProhibitInfo* rule) const {
    if (record.IsListed()) {
        node.SetTag(Tag{record.keyword});
        // The kind has to be set before the children are read, because it decides below whether
        // they become nodes and how the text is taken.
        node.SetValueKind(ElementKeywordName(Tag{record.keyword})->kind);
        node.ClearKeywordName();  // a listed node read from the image is written back by its tag
    } else {
        node.SetTag(Tag::kUnlisted);
        node.SetKeywordName(image_.UnlistedName(record));
    }
    BuildAttributes(node, record);

    // Only these two kinds take child nodes; below a node of another kind nothing but the text is
    // read.
    const bool isContainer = node.GetValueKind() == ValueKind::kNone || node.GetValueKind() == ValueKind::kRoot;
    const auto children = image_.Children(record);
    if (rule && isContainer) rule->ReserveEntries(children.size());
    bool hasText = false;
    for (const NodeRecord& child : children) {
        if (child.kind == NodeKind::kText) {
            // Only the first text child is the node's content; further ones are passed over.
            if (!std::exchange(hasText, true)) BuildContent(node, image_.values[child.value]);
        } else if (rule && isContainer && child.Is(Tag::kElement)) {
            rule->AddEntry(EntryOf(child));
        } else if (isContainer && !IsLeftOut(child, record)) {
            node.AddChild(Build<CCoreBaseInfo>(child));
        }
    }
}

void CModelInfoBinHandler::BuildAttributes(CCoreBaseInfo& node, const NodeRecord& record) const {
    const auto attributes = image_.Attributes(record);
    // Beside the node, in its arena: a node built from a record takes no heap block of its own for its attributes.
    node.PlaceAttributesIn(arena_.Get(), attributes.size());
    for (const ValueRecord& attribute : attributes) {
        const Attr id{attribute.tag};
        switch (attribute.type) {
            case ValueType::kIntegerAttribute: node.AddIntAttribute(id, attribute.Integer()); break;
            case ValueType::kBoolAttribute: node.AddBoolAttribute(id, static_cast<BoolValue>(attribute.first)); break;
            case ValueType::kRealAttribute: node.AddRealAttribute(id, attribute.Real()); break;
            case ValueType::kTextAttribute: node.AddTextAttribute(id, image_.Text(attribute.first)); break;
            case ValueType::kUnlistedAttribute:
                node.AddAttribute(image_.Text(attribute.first), image_.Text(attribute.second));
                break;
            default: break;
        }
    }
}

RuleEntry CModelInfoBinHandler::EntryOf(const NodeRecord& record) const {
    // The first attribute of each name counts, even when its type is unusable and it reads as 0; a
    // missing one is 0 too. A fid of 5, an eid stored as text and an inversion of 1 give {5, 0,
    // true}, while an inversion of 2 counts as false.
    std::optional<int32_t> fid, eid, inversion;
    for (const ValueRecord& attribute : image_.Attributes(record)) {
        const Attr id{attribute.tag};
        std::optional<int32_t>* read = id == Attr::kFid         ? &fid
                                       : id == Attr::kEid       ? &eid
                                       : id == Attr::kInversion ? &inversion
                                                                : nullptr;
        if (!read || read->has_value()) continue;
        switch (attribute.type) {
            case ValueType::kIntegerAttribute: *read = attribute.Integer(); break;
            case ValueType::kBoolAttribute:
                *read = static_cast<int32_t>(static_cast<BoolValue>(attribute.first));
                break;
            case ValueType::kRealAttribute:
            case ValueType::kTextAttribute: *read = 0; break;
            default: break;  // an unlisted attribute's record names none of them
        }
    }
    return {static_cast<Fid>(fid.value_or(0)), static_cast<Eid>(eid.value_or(0)), inversion == 1};
}

void CModelInfoBinHandler::BuildContent(CCoreBaseInfo& node, const ValueRecord& content) const {
    switch (node.GetValueKind()) {
        case ValueKind::kInteger:
            if (content.type == ValueType::kInteger) node.SetChildIntValue(Tag::kSelf, content.Integer());
            // The writer stored a real function's Value as a real.
            if (content.type == ValueType::kReal && node.HasTag(Tag::kValue)) {
                node.SetChildRealValue(Tag::kSelf, content.Real());
            }
            break;
        case ValueKind::kReal:
            if (content.type == ValueType::kReal) node.SetChildRealValue(Tag::kSelf, content.Real());
            break;
        case ValueKind::kBinary: break;
        default:
            // Taken whole, as the XML form takes it: a cut or dropped text would change the model with its cache.
            if (content.type == ValueType::kText) node.SetChildText(Tag::kSelf, image_.Text(content.first));
    }
}

bool CModelInfoBinHandler::IsLeftOut(const NodeRecord& child, const NodeRecord& parent) const {
    if (child.Is(Tag::kDisable)) return (flags_ & load_mode::kNoDisableNodes) != 0;
    // Returning here for every other child of a function keeps its Recommend nodes even under
    // kNoRecommendNodes, which drops those below other nodes. The function's Elements are left out
    // whatever the flags; GetElementNodes builds them on demand.
    if (parent.Is(Tag::kFunction)) return child.Is(Tag::kElement);
    return child.Is(Tag::kRecommend) && (flags_ & load_mode::kNoRecommendNodes) != 0;
}

bool CModelInfoBinHandler::BuildFunctions(FunctionMap& functions, const FunctionContext& context) const {
    functions.reserve(functions.size() + functions_.size());
    for (const auto& [fid, node] : functions_) {
        // A fid already in the map is left as it is, which covers both functions that the caller
        // put there and later duplicates in the image.
        if (fid == kRefusedFid || !PassesFilter(context, fid) || functions.contains(fid)) continue;
        auto function = Build<CCoreFunction>(image_.nodes[node]);
        function->Init(fid, context);
        functions.emplace(fid, std::move(function));
    }
    return FindSection(Tag::kFunctionInfo) != nullptr;
}

bool CModelInfoBinHandler::GetElementNodes(Fid fid, ElementList& elements) const {
    const auto children = FunctionChildren(fid);
    if (!children || fid == kFidWithoutElements) return false;
    // A list without capacity is empty, so replacing it loses nothing; a list that has room keeps
    // its elements, and the new ones are appended.
    if (elements.capacity() == 0 && !children->empty()) {
        // The list's room beside its elements, in their arena.
        ElementList placed{ElementListAllocator<ElementList::value_type>(arena_.Get())};
        placed.reserve(children->size());
        elements = std::move(placed);
    }
    elements.reserve(elements.size() + children->size());
    for (const NodeRecord& child : *children) {
        if (child.Is(Tag::kElement) && child.HasAttributes()) elements.push_back(Build<CCoreItemInfo>(child));
    }
    return true;
}

std::unique_ptr<CCoreItemInfo> CModelInfoBinHandler::GetElementNode(Fid fid, Eid eid) const {
    const auto children = FunctionChildren(fid);
    if (!children) return nullptr;
    for (const NodeRecord& child : *children) {
        // The first Element with that eid is taken, and one without an eid never matches. Unlike
        // GetElementNodes, this does not turn kFidWithoutElements away.
        if (child.Is(Tag::kElement) && image_.Magnitude(child, Attr::kEid) == eid) return Build<CCoreItemInfo>(child);
    }
    return nullptr;
}

bool CModelInfoBinHandler::GetProhibitRules(RuleList& rules) const {
    const auto entries = Entries(Tag::kProhibitInfo);
    if (!entries) return false;
    // Still true: the model has the section, and only its rules are held back by the load mode.
    if (flags_ & load_mode::kNoProhibitRules) return true;
    for (const NodeRecord& entry : *entries) {
        if (!entry.Is(Tag::kProhibit)) continue;
        // The Elements are read into the rule's entries straight from their records: no rule needs them as nodes.
        std::unique_ptr<CCoreProhibitInfo> rule(new (arena_.Get()) CCoreProhibitInfo());
        // The rule goes in twice, as the node to fill and as the receiver of the entries; the
        // second is what makes its Elements bypass node building.
        BuildNode(*rule, entry, rule.get());
        rules.push_back(std::move(rule));
    }
    return true;
}

bool CModelInfoBinHandler::GetPriorityFids(std::vector<Fid>& fids) const {
    const auto entries = Entries(Tag::kPriorityInfo);
    if (!entries) return false;
    // Cleared only once the section is known to exist, so that a false leaves the caller's list
    // unchanged.
    fids.clear();
    fids.reserve(entries->size());
    for (const NodeRecord& entry : *entries) {
        if (!entry.Is(Tag::kFunction)) continue;
        if (const auto fid = image_.Magnitude(entry, Attr::kFid)) fids.push_back(*fid);
    }
    return true;
}

std::unique_ptr<CCoreBaseInfo> CModelInfoBinHandler::GetModelInfoNode() const {
    const NodeRecord* section = FindSection(Tag::kModelInfo);
    return section ? Build<CCoreBaseInfo>(*section) : nullptr;
}

// The edit is made on copies: the image is written out as XML, the elements are stored there, and
// a second handler loads the result. This handler changes only in the last step, so a failure
// before it keeps the old model. An unloaded handler starts without a model in the XML.
bool CModelInfoBinHandler::StoreUserElements(Fid fid, const ElementList& elements, const UserElementsTarget& target) {
    return Guarded(false, [&] {
        CModelInfoXmlHandler xml;
        xml.UseModelNamespace();
        // It gets the same sections, so that its image is checked and searched by the same rules.
        // It is loaded with flags 0, so the load mode of the old image no longer applies after the
        // edit.
        CModelInfoBinHandler edited(sections_);
        if ((IsLoaded() && !xml.BuildXmlFromArrays(image_)) || !xml.StoreUserElements(fid, elements, target) ||
            edited.LoadFromXml(xml, 0, target.modelTypes) != S_OK) {
            return false;
        }
        *this = std::move(edited);
        return true;
    });
}

// The whole image is written. The load flags act only while nodes are built, so a model loaded
// with kNoProhibitRules is still saved with its rules.
bool CModelInfoBinHandler::Save(const std::wstring& path) {
    return IsLoaded() && ReplaceFileContents(path, image_.Serialize());
}

bool CModelInfoBinHandler::SaveToPrinterData(HANDLE printer, const wchar_t* valueName) {
    return IsLoaded() && SetPrinterDataBinary(printer, valueName, image_.Serialize()) == ERROR_SUCCESS;
}

}  // namespace UICore
