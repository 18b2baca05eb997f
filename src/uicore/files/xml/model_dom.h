// DOM operations in the model files' vocabulary: elements and attributes by their keyword ids, and the patterns that
// address them. The generic operations are in `xml_dom.h`.
#pragma once

#include <initializer_list>

#include "uicore/files/xml/xml_dom.h"
#include "uicore/id_types.h"
#include "uicore/keywords.h"

namespace UICore::dom {

XmlNodes ChildElements(const XmlNode& node, Tag tag);
std::optional<std::wstring> GetAttribute(const XmlNode& element, Attr id);
void RemoveAttribute(const XmlNode& element, Attr id);
std::optional<int32_t> ConvertAttribute(const XmlNode& element, Attr id);

/// The pattern step for the elements with that tag whose attribute is this number: `F[@f='9']`.
std::wstring Step(Tag tag, Attr key, uint32_t number);
/// The pattern that goes down from `start` through these nested elements: `start/A/B`.
std::wstring Path(std::wstring start, std::initializer_list<Tag> tags);
/// The pattern that goes down from `start` to the elements with that tag whose attribute is this number.
std::wstring Path(std::wstring start, Tag tag, Attr key, uint32_t number);

/// The function's first element with that id, or null.
XmlNode ElementOf(const XmlNode& function, Eid eid);

}  // namespace UICore::dom
