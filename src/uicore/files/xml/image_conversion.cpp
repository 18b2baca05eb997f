// Converts a model file between its XML form and its binary form.
#include <algorithm>
#include <bit>

#include "platform/guard.h"
#include "platform/numbers.h"
#include "uicore/files/xml/cfg_xml_handler.h"
#include "uicore/files/xml/model_dom.h"

namespace UICore {
namespace {

constexpr uint16_t kContentTag = 1;

template <class T>
auto Required(T value) {
    if (!value) throw HResultError{E_FAIL};
    return *value;
}

uint16_t Narrow(size_t number) {
    if (number > UINT16_MAX) throw HResultError{E_FAIL};
    return static_cast<uint16_t>(number);
}

ValueRecord IntegerRecord(ValueType type, uint16_t tag, std::wstring_view text) {
    const SignedNumber number = Required(ParseNumberAndSign(text));
    return {type, tag, number.magnitude, static_cast<uint32_t>(number.sign)};
}

ValueRecord RealRecord(ValueType type, uint16_t tag, std::wstring_view text) {
    return {type, tag, std::bit_cast<uint32_t>(Required(ParseDecimalText(text)))};
}

/// Walks a document in its order and appends the records. Throws HResultError for what the format cannot hold.
class ImageWriter {
public:
    explicit ImageWriter(const FunctionTypes& types) : types_(types) {}

    ModelImage Write(const XmlNode& root) {
        image_.nodes.resize(1);
        WriteElement(root, 0, kNoIndex, 1, std::nullopt);
        return std::move(image_);
    }

private:
    void WriteElement(const XmlNode& element, uint16_t index, uint16_t parent, size_t depth, std::optional<Fid> owner) {
        if (depth > kMaxModelDepth) throw HResultError{E_FAIL};
        const std::wstring name = dom::Name(element);
        const ElementKeyword* keyword = FindElementKeyword(name);
        if (keyword && NamesValueOwner(keyword->id)) {
            if (const auto fid = dom::AttributeMagnitude(element, ShortName(Attr::kFid))) owner = *fid;
        }

        NodeRecord record{.kind = keyword ? NodeKind::kElement : NodeKind::kUnlisted, .parent = parent};
        record.keyword =
            keyword ? static_cast<uint16_t>(keyword->id) : AddValue({ValueType::kText, kContentTag, AddString(name)});
        if (const auto attributes = dom::Attributes(element); !attributes.empty()) {
            record.kind = keyword ? NodeKind::kElementWithAttributes : NodeKind::kUnlistedWithAttributes;
            record.value =
                AddValue({ValueType::kAttributeList, Narrow(attributes.size() + 1), Narrow(attributes.size())});
            for (const auto& attribute : attributes) AddValue(AttributeValue(attribute));
        }

        XmlNodes children = dom::Children(element);
        if (!children.empty()) record.firstChild = Narrow(image_.nodes.size());
        // A CDATA section is text, as the XML form reads it; without it a cached model would lose the text.
        std::erase_if(children, [](const XmlNode& child) {
            const DOMNodeType type = dom::Type(child);
            return type != NODE_ELEMENT && type != NODE_TEXT && type != NODE_CDATA_SECTION;
        });
        record.childCount = Narrow(children.size());
        image_.nodes.resize(Narrow(image_.nodes.size() + children.size()));
        image_.nodes[index] = record;

        uint16_t slot = record.firstChild;
        for (const XmlNode& child : children) {
            if (dom::Type(child) == NODE_ELEMENT) {
                WriteElement(child, slot, index, depth + 1, owner);
            } else {
                const uint16_t value = AddValue(ContentValue(element, keyword, owner, dom::Value(child)));
                image_.nodes[slot] = {.kind = NodeKind::kText, .parent = index, .value = value};
            }
            ++slot;
        }
    }

    ValueRecord AttributeValue(const dom::Attribute& attribute) {
        const AttributeKeyword* keyword = FindAttributeKeyword(attribute.name);
        if (!keyword) return {ValueType::kUnlistedAttribute, 0, AddString(attribute.name), AddString(attribute.value)};
        const auto id = static_cast<uint16_t>(keyword->id);
        switch (keyword->kind) {
            case AttrKind::kInteger: return IntegerRecord(ValueType::kIntegerAttribute, id, attribute.value);
            case AttrKind::kReal: return RealRecord(ValueType::kRealAttribute, id, attribute.value);
            case AttrKind::kBool:
                return {ValueType::kBoolAttribute, id,
                        static_cast<uint32_t>(Required(FindBooleanKeyword(attribute.value)).id)};
            default: return {ValueType::kTextAttribute, id, AddString(attribute.value)};
        }
    }

    ValueRecord ContentValue(const XmlNode& element, const ElementKeyword* keyword, std::optional<Fid> owner,
                             const std::wstring& text) {
        if (!keyword) return {ValueType::kText, kContentTag, AddString(text)};
        switch (keyword->id == Tag::kValue ? types_.ValueKindOf(owner) : keyword->kind) {
            case ValueKind::kInteger: return IntegerRecord(ValueType::kInteger, kContentTag, text);
            case ValueKind::kReal: return RealRecord(ValueType::kReal, kContentTag, text);
            case ValueKind::kBinary:
                throw HResultError{E_FAIL};  // binary content needs a reserve, and only a text gets one
            default:
                const uint32_t maxLength = dom::AttributeMagnitude(element, ShortName(Attr::kMaxLength)).value_or(0);
                return {ValueType::kText, kContentTag,
                        AddString(text, static_cast<uint16_t>(maxLength * sizeof(wchar_t)))};
        }
    }

    uint16_t AddValue(const ValueRecord& value) {
        image_.values.push_back(value);
        return Narrow(image_.values.size()) - 1;
    }

    uint32_t AddString(std::wstring_view text, size_t reserve = 0) {
        const size_t offset = image_.blob.size();
        const uint16_t slotSize = Narrow(std::max(reserve, (text.size() + 1) * sizeof(wchar_t)));
        if (uint64_t{offset} + slotSize > INT32_MAX) throw HResultError{E_FAIL};
        AppendBytes(image_.blob, ViewOf(text.data(), text.size() * sizeof(wchar_t)));
        image_.blob.resize(offset + slotSize);
        image_.strings.push_back({static_cast<uint32_t>(offset), Narrow(text.size()), slotSize});
        return static_cast<uint32_t>(image_.strings.size() - 1);
    }

    const FunctionTypes& types_;
    ModelImage image_;
};

/// The XML text of an attribute's or a text node's record.
std::optional<std::wstring> TextOf(const ModelImage& image, const ValueRecord& value) {
    switch (value.type) {
        case ValueType::kInteger:
        case ValueType::kIntegerAttribute: return (value.IsNegative() ? L"-" : L"") + std::to_wstring(value.first);
        case ValueType::kReal:
        case ValueType::kRealAttribute: return FormatRealNumber(value.Real());
        case ValueType::kText:
        case ValueType::kTextAttribute: return image.Text(value.first);
        case ValueType::kUnlistedAttribute: return image.Text(value.second);
        case ValueType::kBoolAttribute:
            if (const auto* keyword = BooleanKeywordName(static_cast<BoolValue>(value.first))) {
                return std::wstring(keyword->name);
            }
            return std::nullopt;
        default: return std::nullopt;
    }
}

std::wstring AttributeName(const ModelImage& image, const ValueRecord& attribute) {
    if (attribute.type == ValueType::kUnlistedAttribute) return image.Text(attribute.first);
    return std::wstring(ShortName(Attr{attribute.tag}));
}

}  // namespace

HRESULT CCfgXmlHandler::BuildNodeArrays(ModelImage& image, const FunctionTypes* modelTypes) const {
    return GuardedHResult([&] {
        const auto info = GetRootInfo();
        if (!info) return S_FALSE;
        FunctionTypes types = DeclaredFunctionTypes();
        if (modelTypes) types.Note(*modelTypes);
        image = ImageWriter(types).Write(root_);
        image.root = *info;
        return S_OK;
    });
}

bool CCfgXmlHandler::BuildXmlFromArrays(const ModelImage& image) {
    const bool built = Guarded(false, [&] {
        return namespaces_ && !image.nodes.empty() && CreateDocument() && WriteXmlNode(image, image.nodes[0], nullptr);
    });
    if (!built) Clear();
    return built;
}

bool CCfgXmlHandler::WriteXmlNode(const ModelImage& image, const NodeRecord& record, const XmlNode& parent) {
    if (record.kind == NodeKind::kText) {
        const auto text = TextOf(image, image.values[record.value]);
        return text && SetNodeText(parent, *text);
    }

    const std::wstring name =
        record.IsListed() ? std::wstring(ShortName(Tag{record.keyword})) : image.UnlistedName(record);
    const std::wstring& uri = namespaces_->GetDefaultNamespace();
    const XmlNode element = parent ? CreateNode(uri, name) : CreateRootElement(uri, name);
    if (!element || (parent && AppendChildNode(parent.get(), element.get()) != S_OK)) return false;

    for (const ValueRecord& attribute : image.Attributes(record)) {
        const auto text = TextOf(image, attribute);
        if (!text || !CopyAttribute(element, AttributeName(image, attribute), *text)) return false;
    }
    return std::ranges::all_of(image.Children(record),
                               [&](const NodeRecord& child) { return WriteXmlNode(image, child, element); });
}

}  // namespace UICore
