#include "uicore/files/xml/model_xml_handler.h"

#include <algorithm>
#include <cwchar>

#include "platform/files/io/file_reads.h"
#include "platform/guard.h"
#include "platform/numbers.h"
#include "platform/spooler/printer_data.h"
#include "uicore/files/function_filter.h"
#include "uicore/files/xml/model_dom.h"
#include "uicore/files/xml/xml_prolog.h"

namespace UICore {
namespace {

constexpr wchar_t kModelPrefix[] = L"kxnsfx";
/// The longest text that a node writes into a user configuration.
constexpr size_t kMaxContentLength = 383;

std::wstring Anywhere(Tag tag) {
    return L"//" + std::wstring(ShortName(tag));
}

/// An integer attribute's text as the C conversion of base 0 reads it. Most are a few decimal digits, read here.
int32_t ParseIntegerText(std::wstring_view text) {
    constexpr size_t kPlainDigits = 9;  // fewer than int32_t's: no overflow to mimic
    const bool plain = !text.empty() && text.size() <= kPlainDigits && (text[0] != L'0' || text.size() == 1) &&
                       std::ranges::all_of(text, [](wchar_t c) { return c >= L'0' && c <= L'9'; });
    if (!plain) return ParseCInteger(std::wstring(text));
    int32_t value = 0;
    for (const wchar_t digit : text) value = value * 10 + (digit - L'0');
    return value;
}

/// The value of an integer or boolean attribute as a node holds it; nothing for a boolean that names no value.
std::optional<int32_t> IntegerValue(const AttributeKeyword& keyword, std::wstring_view value) {
    if (keyword.kind == AttrKind::kInteger) return ParseIntegerText(value);
    const auto* boolean = FindBooleanKeyword(value);
    return boolean ? std::optional(static_cast<int32_t>(boolean->id)) : std::nullopt;
}

void AddAttributeRecord(CCoreBaseInfo& node, std::wstring_view name, std::wstring_view value) {
    const AttributeKeyword* keyword = FindAttributeKeyword(name);
    if (!keyword) return node.AddAttribute(name, value);
    switch (keyword->kind) {
        case AttrKind::kInteger: return node.AddIntAttribute(keyword->id, *IntegerValue(*keyword, value));
        case AttrKind::kReal:
            return node.AddRealAttribute(keyword->id, std::wcstod(std::wstring(value).c_str(), nullptr));
        case AttrKind::kBool:
            if (const auto boolean = IntegerValue(*keyword, value)) {
                node.AddBoolAttribute(keyword->id, static_cast<BoolValue>(*boolean));
            }
            return;
        default: return node.AddTextAttribute(keyword->id, value);
    }
}

/// A rule's Element as compiling the rule reads its node: its "fid", "eid" and whether "inversion" is true.
RuleEntry ReadRuleEntry(const XmlNode& element) {
    RuleEntry entry;
    dom::ForEachAttribute(element, [&](std::wstring_view name, std::wstring_view value) {
        const AttributeKeyword* keyword = FindAttributeKeyword(name);
        if (!keyword || (keyword->id != Attr::kFid && keyword->id != Attr::kEid && keyword->id != Attr::kInversion)) {
            return;
        }
        const auto number = IntegerValue(*keyword, value);
        if (!number) return;
        if (keyword->id == Attr::kFid) entry.fid = static_cast<Fid>(*number);
        if (keyword->id == Attr::kEid) entry.eid = static_cast<Eid>(*number);
        if (keyword->id == Attr::kInversion) entry.inverted = *number == 1;
    });
    return entry;
}

dom::Attribute AsXml(const AttributeRecord& record) {
    std::wstring name(ShortName(record.id));
    if (name.empty()) return {std::wstring(record.Name()), std::wstring(record.Text())};
    switch (record.kind) {
        case AttrKind::kInteger: return {name, std::to_wstring(record.Integer())};
        case AttrKind::kReal: return {name, FormatRealNumber(record.Real())};
        case AttrKind::kBool: return {name, std::wstring(ShortName(static_cast<BoolValue>(record.Integer())))};
        default: return {name, std::wstring(record.Text())};
    }
}

std::wstring ContentAsXml(const CCoreBaseInfo& node) {
    switch (node.GetValueKind()) {
        case ValueKind::kInteger: return std::to_wstring(node.GetChildIntValue(Tag::kSelf).value_or(0));
        case ValueKind::kReal: return FormatRealNumber(node.GetChildRealValue(Tag::kSelf).value_or(0));
        case ValueKind::kBinary: return L"";
        default:
            std::wstring text = node.GetChildText(Tag::kSelf).value_or(L"").substr(0, kMaxContentLength);
            if (!text.empty() && IS_HIGH_SURROGATE(text.back())) text.pop_back();
            return text;
    }
}

}  // namespace

HRESULT CModelInfoXmlHandler::LoadFile(const std::wstring& path) {
    return LoadBytes(ReadWholeFile(path).value_or(Bytes{}));
}

HRESULT CModelInfoXmlHandler::LoadBytes(ByteView content) {
    functionNodes_.clear();
    builtElements_.clear();
    functionTypes_.reset();
    ForgetNotes();
    const HRESULT result = LoadDocument(content);
    if (result == S_OK) {
        UseModelNamespace();
        NoteModelInfo(content);
    }
    return result;
}

void CModelInfoXmlHandler::NoteModelInfo(ByteView content) {
    // The pattern of `GetModelInfoNode` visits every node of the document, a sixth of a large model's load; the markup
    // says where its answer stands, and the DOM's walk there is short.
    const auto place = FindFirstElement(content, ShortName(Tag::kModelInfo));
    if (!place) return;
    Guarded([&] {
        XmlNode element = place->present ? dom::ElementAt(Root(), place->path) : nullptr;
        // Where the DOM disagrees with the markup's reading, the pattern answers.
        if (place->present && dom::Name(element) != ShortName(Tag::kModelInfo)) return;
        modelInfo_ = NotedElement{Document(), std::move(element)};
    });
}

void CModelInfoXmlHandler::ForgetNotes() {
    modelInfo_.reset();
}

void CModelInfoXmlHandler::UseModelNamespace() {
    Namespaces().AddNamespace(kModelPrefix, kModelNamespace);
    Namespaces().SetDefaultNamespace(kModelNamespace);
}

bool CModelInfoXmlHandler::SetFileVersion(uint32_t customVersion) {
    return SetAttribute(Root(), kCustomVersionAttribute, std::to_wstring(customVersion));
}

bool CModelInfoXmlHandler::SetIntAttribute(const XmlNode& element, Attr id, int32_t value) const {
    return SetAttribute(element, ShortName(id), std::to_wstring(value));
}

bool CModelInfoXmlHandler::SetBoolAttribute(const XmlNode& element, Attr id, BoolValue value) const {
    return BooleanKeywordName(value) && SetAttribute(element, ShortName(id), ShortName(value));
}

void CModelInfoXmlHandler::BuildNodeFromXml(CCoreBaseInfo& node, const XmlNode& element,
                                            std::optional<Fid> owner) const {
    BuildNamedNode(node, element, dom::BaseNameText(element).view(), owner, {});
}

void CModelInfoXmlHandler::BuildNamedNode(CCoreBaseInfo& node, const XmlNode& element, std::wstring_view name,
                                          std::optional<Fid> owner, ElementSink elements) const {
    const ElementKeyword* keyword = FindElementKeyword(name);
    const Tag tag = keyword ? keyword->id : Tag::kUnlisted;
    node.SetTag(tag);
    node.SetValueKind(keyword ? keyword->kind : ValueKind::kNone);
    if (keyword) {
        node.SetKeywordName(*keyword);
    } else {
        node.SetKeywordName(name);
    }
    dom::ForEachAttribute(element, [&](std::wstring_view attribute, std::wstring_view value) {
        AddAttributeRecord(node, attribute, value);
    });
    if (const auto fid = node.GetUIntAttribute(Attr::kFid); fid && NamesValueOwner(tag)) owner = *fid;
    if (tag == Tag::kValue) node.SetValueKind(GetFunctionTypes().ValueKindOf(owner));

    const bool isFunction = !elements.rule && dynamic_cast<CCoreFunction*>(&node) != nullptr;
    bool hasText = false;
    dom::ForEachChild(element, [&](const XmlNode& child) {
        const DOMNodeType type = dom::Type(child);
        if (type == NODE_ELEMENT) {
            const Bstr childName = dom::BaseNameText(child);
            const bool isElement = childName.view() == ShortName(Tag::kElement);
            if (isElement && elements.rule) {
                elements.rule->AddEntry(ReadRuleEntry(child));
            } else if (!isElement || !isFunction) {
                std::unique_ptr<CCoreBaseInfo> built(new (arena_.Get()) CCoreBaseInfo());
                BuildNamedNode(*built, child, childName.view(), owner, {});
                node.AddChild(std::move(built));
            } else if (elements.list) {
                std::unique_ptr<CCoreItemInfo> built(new (arena_.Get()) CCoreItemInfo());
                BuildNamedNode(*built, child, childName.view(), elements.owner, {});
                elements.list->push_back(std::move(built));
            }
        } else if ((type == NODE_TEXT || type == NODE_CDATA_SECTION) && !std::exchange(hasText, true)) {
            node.SetChildText(Tag::kSelf, dom::Value(child));
        }
    });
}

const FunctionTypes& CModelInfoXmlHandler::GetFunctionTypes() const {
    if (!functionTypes_) functionTypes_ = DeclaredFunctionTypes();
    return *functionTypes_;
}

bool CModelInfoXmlHandler::BuildFunctions(FunctionMap& functions, const FunctionContext& context) const {
    const XmlNode section = Section(Tag::kFunctionInfo);
    functionTypes_.reset();  // read again at the first Value, from the document as it stands now
    dom::ForEachChildElement(section, [&](const XmlNode& element) {
        const auto number = dom::ConvertAttribute(element, Attr::kFid);
        if (!number) throw HResultError{DISP_E_TYPEMISMATCH};
        const auto fid = static_cast<Fid>(*number);
        if (!PassesFilter(context, fid)) return;
        functionNodes_.emplace(fid, element);
        if (functions.contains(fid)) return;
        // Its elements are built in the same walk, for `GetElementNodes` to hand over.
        std::unique_ptr<CCoreFunction> function(new (arena_.Get()) CCoreFunction());
        ElementList elements;
        BuildNamedNode(*function, element, dom::BaseNameText(element).view(), std::nullopt, {&elements, fid});
        builtElements_.insert_or_assign(fid, std::move(elements));
        function->Init(fid, context);
        functions.emplace(fid, std::move(function));
    });
    return static_cast<bool>(section);
}

bool CModelInfoXmlHandler::GetElementNodes(Fid fid, ElementList& elements) const {
    const auto function = functionNodes_.find(fid);
    if (function == functionNodes_.end()) return false;
    if (const auto built = builtElements_.find(fid); built != builtElements_.end()) {
        std::ranges::move(built->second, std::back_inserter(elements));
        builtElements_.erase(built);
        return true;
    }
    for (const XmlNode& element : dom::ChildElements(function->second, Tag::kElement)) {
        elements.push_back(Build<CCoreItemInfo>(element, fid));
    }
    return true;
}

std::unique_ptr<CCoreItemInfo> CModelInfoXmlHandler::GetElementNode(Fid fid, Eid eid) const {
    const auto known = functionNodes_.find(fid);
    const XmlNode function =
        known != functionNodes_.end()
            ? known->second
            : dom::SelectFirst(Root(), dom::Path(Anywhere(Tag::kFunctionInfo), Tag::kFunction, Attr::kFid, fid));
    return Build<CCoreItemInfo>(dom::ElementOf(function, eid), fid);
}

bool CModelInfoXmlHandler::GetProhibitRules(RuleList& rules) const {
    const XmlNode section = Section(Tag::kProhibitInfo);
    dom::ForEachChildElement(section, [&](const XmlNode& element) {
        // Its Elements become its entries as they are read, as compiling the built rule would make them.
        std::unique_ptr<CCoreProhibitInfo> rule(new (arena_.Get()) CCoreProhibitInfo());
        BuildNamedNode(*rule, element, dom::BaseNameText(element).view(), std::nullopt, {.rule = rule.get()});
        rules.push_back(std::move(rule));
    });
    return static_cast<bool>(section);
}

bool CModelInfoXmlHandler::GetPriorityFids(std::vector<Fid>& fids) const {
    fids.clear();
    const XmlNode section = Section(Tag::kPriorityInfo);
    dom::ForEachChildElement(section, [&](const XmlNode& element) {
        if (const auto text = dom::GetAttribute(element, Attr::kFid)) fids.push_back(ParseCInteger(*text, 10));
    });
    return static_cast<bool>(section);
}

std::unique_ptr<CCoreBaseInfo> CModelInfoXmlHandler::GetModelInfoNode() const {
    if (modelInfo_ && modelInfo_->document.get() == Document().get()) return Build<CCoreBaseInfo>(modelInfo_->element);
    return Build<CCoreBaseInfo>(SelectSingleNode(nullptr, Anywhere(Tag::kModelInfo)));
}

XmlNode CModelInfoXmlHandler::AppendElement(const XmlNode& parent, std::wstring_view name) const {
    XmlNode element = CreateNode(kModelNamespace, name);
    return AppendChildNode(parent.get(), element.get()) == S_OK ? element : nullptr;
}

bool CModelInfoXmlHandler::WriteNodeAsXml(const XmlNode& parent, const CCoreBaseInfo& node) const {
    const Tag tag = node.GetTag();
    if (tag == Tag::kNone || tag == Tag{} || tag == Tag::kSelf) return true;
    const XmlNode element = AppendElement(parent, ElementKeywordName(tag) ? ShortName(tag) : node.GetKeywordName());
    if (!element) return false;

    for (const AttributeRecord& record : node.Attributes()) {
        const dom::Attribute attribute = AsXml(record);
        if (!CopyAttribute(element, attribute.name, attribute.value)) return false;
    }
    const std::wstring content = ContentAsXml(node);
    return (content.empty() || SetNodeText(element, content)) &&
           std::ranges::all_of(node.Children(), [&](const auto& child) { return WriteNodeAsXml(element, *child); });
}

bool CModelInfoXmlHandler::StoreUserElements(Fid fid, const ElementList& elements, const UserElementsTarget& target) {
    ForgetNotes();
    UseModelNamespace();
    if (!Document() && !(CreateDocument() && CreateRootElement(kModelNamespace, ShortName(Tag::kUserData)))) {
        return false;
    }
    if (!SetAttribute(Root(), ShortName(Attr::kVersion), std::to_wstring(target.modelVersion))) return false;

    XmlNode section = SelectSingleNode(nullptr, Anywhere(Tag::kFunctionInfo));
    if (!section) section = AppendElement(Root(), ShortName(Tag::kFunctionInfo));
    const XmlNode earlier = dom::SelectFirst(section, dom::Step(Tag::kFunction, Attr::kFid, fid));
    if (earlier && !RemoveChild(section, earlier)) return false;

    const XmlNode function = AppendElement(section, ShortName(Tag::kFunction));
    if (!SetIntAttribute(function, Attr::kFid, static_cast<int32_t>(fid))) return false;
    if (const auto known = functionNodes_.find(fid); known != functionNodes_.end()) known->second = function;
    builtElements_.erase(fid);
    return std::ranges::all_of(elements, [&](const auto& element) {
        const bool belongs = element->IsUserDefined() && element->IsAdminLocked() == target.administrator;
        return !belongs || WriteNodeAsXml(function, *element);
    });
}

bool CModelInfoXmlHandler::SaveToPrinterData(HANDLE printer, const wchar_t* valueName) {
    Bstr xml;
    if (!Document() || Document()->get_xml(xml.put()) != S_OK) return false;
    std::wstring_view text = xml.view();
    if (text.ends_with(L"\r\n")) text.remove_suffix(2);

    const auto convert = [&](Bytes& into) {
        return WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                   reinterpret_cast<char*>(into.data()), static_cast<int>(into.size()), nullptr,
                                   nullptr);
    };
    Bytes utf8;
    utf8.resize(convert(utf8));
    return convert(utf8) > 0 && SetPrinterDataBinary(printer, valueName, utf8) == ERROR_SUCCESS;
}

uint32_t CModelInfoXmlHandler::GetVersion() const {
    return dom::AttributeMagnitude(Root(), ShortName(Attr::kVersion)).value_or(UINT32_MAX);
}

uint32_t CModelInfoXmlHandler::GetCustomVersion() const {
    return Root() ? dom::AttributeMagnitude(Root(), kCustomVersionAttribute).value_or(0) : UINT32_MAX;
}

uint16_t CModelInfoXmlHandler::GetPrinterCategory() const {
    if (!Root()) return UINT16_MAX;
    return static_cast<uint16_t>(dom::AttributeMagnitude(Root(), ShortName(Attr::kPrinterCategory)).value_or(0));
}

}  // namespace UICore
