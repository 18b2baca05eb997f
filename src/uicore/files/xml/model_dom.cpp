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

std::wstring Step(Tag tag, Attr key, uint32_t number) {
    return FormatText(L"%s[@%s='%d']", ShortName(tag).data(), ShortName(key).data(), number);
}

std::wstring Path(std::wstring start, std::initializer_list<Tag> tags) {
    for (const Tag tag : tags) start.append(L"/").append(ShortName(tag));
    return start;
}

std::wstring Path(std::wstring start, Tag tag, Attr key, uint32_t number) {
    return start.append(L"/").append(Step(tag, key, number));
}

XmlNode ElementOf(const XmlNode& function, Eid eid) {
    return SelectFirst(function, Step(Tag::kElement, Attr::kEid, eid));
}

}  // namespace UICore::dom
