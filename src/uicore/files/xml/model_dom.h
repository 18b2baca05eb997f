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

/// The pattern condition that an element's attribute is this number: `[@f='9']`.
std::wstring AttributeIs(std::wstring_view key, uint32_t number);
/// The pattern step for the elements with that tag whose attribute is this number: `F[@f='9']`. The names are given
/// as they stand in the file, whichever of the long and the short names it uses.
std::wstring Step(std::wstring_view tag, std::wstring_view key, uint32_t number);
/// The same, in the short names.
std::wstring Step(Tag tag, Attr key, uint32_t number);
/// The pattern that goes down from `start` through these steps: `start/A/B`.
std::wstring Path(std::wstring start, std::initializer_list<std::wstring_view> steps);
/// The same through nested elements, in the short names.
std::wstring Path(std::wstring start, std::initializer_list<Tag> tags);
/// The pattern that goes down from `start` to the elements with that tag whose attribute is this number.
std::wstring Path(std::wstring start, Tag tag, Attr key, uint32_t number);

/// The function's first element with that id, or null.
XmlNode ElementOf(const XmlNode& function, Eid eid);

}  // namespace UICore::dom
