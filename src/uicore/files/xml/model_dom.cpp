#include "uicore/files/xml/model_dom.h"

#include "platform/text.h"

namespace UICore::dom {

XmlNodes ChildElements(const XmlNode& node, Tag tag) {
    XmlNodes children = ChildElements(node);
    std::erase_if(children, [&](const XmlNode& child) { return BaseName(child) != ShortName(tag); });
    return children;
}

std::optional<std::wstring> GetAttribute(const XmlNode& element, Attr id) {
    return GetAttribute(element, ShortName(id));
}

void RemoveAttribute(const XmlNode& element, Attr id) {
    if (GetAttribute(element, id)) AsElement(element)->removeAttribute(Bstr(ShortName(id)).get());
}

std::optional<int32_t> ConvertAttribute(const XmlNode& element, Attr id) {
    return ConvertAttribute(element, ShortName(id));
}

std::wstring AttributeIs(std::wstring_view key, uint32_t number) {
    return FormatText(L"[@%.*s='%d']", static_cast<int>(key.size()), key.data(), number);
}

std::wstring Step(std::wstring_view tag, std::wstring_view key, uint32_t number) {
    return std::wstring(tag).append(AttributeIs(key, number));
}

std::wstring Step(Tag tag, Attr key, uint32_t number) {
    return Step(ShortName(tag), ShortName(key), number);
}

std::wstring Path(std::wstring start, std::initializer_list<std::wstring_view> steps) {
    for (const std::wstring_view step : steps) start.append(L"/").append(step);
    return start;
}

std::wstring Path(std::wstring start, std::initializer_list<Tag> tags) {
    for (const Tag tag : tags) start = Path(std::move(start), {ShortName(tag)});
    return start;
}

std::wstring Path(std::wstring start, Tag tag, Attr key, uint32_t number) {
    return Path(std::move(start), {Step(tag, key, number)});
}

XmlNode ElementOf(const XmlNode& function, Eid eid) {
    return SelectFirst(function, Step(Tag::kElement, Attr::kEid, eid));
}

}  // namespace UICore::dom
