/*
 * Loads a delta document into one XML handler and answers each query by searching that document
 * again; no result is kept between calls. Opening fixes the keyword spelling from which the
 * settings queries build their paths, while the capability queries use fixed names. A caller first
 * lists the function ids of a section and then asks for the edit of each, which is read from the
 * first matching entry. What is missing comes back as an empty optional or is left out of a list.
 */
#include "uicore/files/delta/delta_reader.h"

#include <cwchar>
#include <new>

#include "platform/files/io/file_reads.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "uicore/files/xml/cfg_xml_handler.h"
#include "uicore/files/xml/model_dom.h"

namespace UICore {
namespace {

constexpr wchar_t kCapabilitiesSection[] = L"SetPrinterAndDriverCapabilities";
constexpr wchar_t kIsotopeSection[] = L"SetIsotopeIDToFunctionElement";
constexpr wchar_t kDriverInfoSection[] = L"SetCustomDriverInfo";
constexpr size_t kMaxItemTextLength = 31;

// The converted number is signed and keeps its bits here as unsigned, so an id of -1 comes out as
// 4294967295.
std::optional<uint32_t> Id(const XmlNode& element, auto attribute) {
    return dom::ConvertAttribute(element, attribute);
}

/// A number too wide for a keyword id must not pass for the id in its low bits.
template <class Keyword>
Keyword KeywordId(uint32_t number) {
    // 65537 has 1 in its low 16 bits; without the range check it would pass for the keyword with
    // id 1, and here it becomes kUnlisted.
    return number <= UINT16_MAX ? static_cast<Keyword>(number) : Keyword::kUnlisted;
}

std::optional<std::wstring> ShortText(const XmlNode& element) {
    auto text = dom::Text(element);
    // Too long a text is dropped whole, not cut: 259 characters pass, 260 do not.
    return text && text->size() < kNameCapacity ? text : std::nullopt;
}

std::optional<SDeltaAttribute> AttributeEdit(const XmlNode& entry, std::wstring_view idName,
                                             std::wstring_view valueName) {
    const auto id = Id(entry, idName);
    const auto value = dom::ConvertAttribute(entry, valueName);
    if (!id || !value) return std::nullopt;
    return SDeltaAttribute{KeywordId<Attr>(*id), *value};
}

}  // namespace

bool CDeltaCfgXDataHandler::Open(const std::wstring& path, KeywordNames names) {
    // A file that cannot be read is opened as an empty document, so it fails on the same path as
    // one that does not parse.
    return OpenBytes(ReadWholeFile(path).value_or(Bytes{}), names);
}

bool CDeltaCfgXDataHandler::OpenBytes(ByteView document, KeywordNames names) {
    names_ = names;
    // COM has to be running before the XML handler loads; where it cannot be started, the open
    // counts as failed.
    const HRESULT loaded = EnsureCom(com_) ? xml_.LoadBytes(document) : E_FAIL;
    if (loaded == S_OK) return true;
    // Unloaded before the throw as well, so that after either kind of failure no query answers
    // from a document opened earlier.
    xml_.Unload();
    // A delta that could not be read for lack of memory is still there: going on without it would answer, and cache,
    // a model that lacks its edits.
    if (loaded == E_OUTOFMEMORY) throw std::bad_alloc();
    return false;
}

std::wstring_view CDeltaCfgXDataHandler::Name(Tag id) const {
    return names_ == KeywordNames::kLong ? LongName(id) : ShortName(id);
}

std::wstring_view CDeltaCfgXDataHandler::Name(Attr id) const {
    return names_ == KeywordNames::kLong ? LongName(id) : ShortName(id);
}

std::wstring CDeltaCfgXDataHandler::Step(Tag tag, Attr key, uint32_t number) const {
    return dom::Step(Name(tag), Name(key), number);
}

XmlNodes CDeltaCfgXDataHandler::ChildEntries(const XmlNode& entry, Tag tag) const {
    XmlNodes children = dom::ChildElements(entry);
    std::erase_if(children, [&](const XmlNode& child) { return dom::BaseName(child) != Name(tag); });
    return children;
}

bool CDeltaCfgXDataHandler::HasSettingsSections() const {
    for (const Tag section : {Tag::kSetLogPrinterData, Tag::kSetFunctionDefault, Tag::kSetFunctionStatus,
                              Tag::kSetFunctionElementStatus, Tag::kAddProhibitData, Tag::kDeleteProhibitData,
                              Tag::kSetFunctionAttribute, Tag::kSetFunctionElementAttribute}) {
        if (xml_.SelectSingleNode(nullptr, L"./" + std::wstring(Name(section)))) return true;
    }
    return false;
}

XmlNodes CDeltaCfgXDataHandler::Entries(std::wstring_view section, std::wstring_view step) const {
    return xml_.SelectNodes(nullptr, dom::Path(L".", {section, step}));
}

XmlNode CDeltaCfgXDataHandler::FirstEntry(std::wstring_view section, std::wstring_view step) const {
    return xml_.SelectSingleNode(nullptr, dom::Path(L".", {section, step}));
}

XmlNode CDeltaCfgXDataHandler::FunctionEntry(Tag section, Fid fid) const {
    return FirstEntry(Name(section), Step(Tag::kFunction, Attr::kFid, fid));
}

std::vector<Fid> CDeltaCfgXDataHandler::Fids(Tag section) const {
    std::vector<Fid> fids;
    for (const XmlNode& entry : Entries(Name(section), Name(Tag::kFunction))) {
        // Repeated ids are not merged: entries for 7, 9 and 7 give all three, and a query for 7
        // then answers from the first entry both times.
        if (const auto fid = Id(entry, Name(Attr::kFid))) fids.push_back(*fid);
    }
    return fids;
}

std::optional<SDeltaHeader> CDeltaCfgXDataHandler::GetVersionAndType() const {
    const XmlNode& root = xml_.Root();
    if (!root) return std::nullopt;
    // The type goes by its short keyword name or else by the literal one, whatever spelling the
    // document was opened with. A missing number reads as 0, and type 0 makes a settings delta.
    const std::wstring_view typeName = dom::GetAttribute(root, Attr::kType) ? ShortName(Attr::kType) : L"type";
    return SDeltaHeader{dom::AttributeMagnitude(root, typeName).value_or(0),
                        dom::AttributeMagnitude(root, kCustomVersionAttribute).value_or(0)};
}

std::optional<bool> CDeltaCfgXDataHandler::GetCapabilityEnable(const wchar_t* name) const {
    const auto enable = dom::GetAttribute(FirstEntry(kCapabilitiesSection, name), L"enable");
    // The comparison is exact: "TRUE" or "1" means false, and only a missing entry or attribute
    // gives no answer.
    return enable ? std::optional(*enable == L"true") : std::nullopt;
}

std::vector<Eid> CDeltaCfgXDataHandler::GetCapabilityElements(const wchar_t* name) const {
    std::vector<Eid> eids;
    for (const XmlNode& entry : Entries(kIsotopeSection, name)) {
        if (const auto eid = Id(entry, L"eid")) eids.push_back(*eid);
    }
    return eids;
}

std::optional<Eid> CDeltaCfgXDataHandler::FindCapabilityElement(const wchar_t* name, Eid eid) const {
    // The entry is found by one id and answers with the other: where eid is 3 and isotope_eid is
    // 7, asking for 3 gives 7.
    return Id(FirstEntry(kIsotopeSection, dom::Step(name, L"eid", eid)), L"isotope_eid");
}

std::optional<std::wstring> CDeltaCfgXDataHandler::GetCustomDriverInfo(const wchar_t* name) const {
    return ShortText(FirstEntry(kDriverInfoSection, name));
}

std::vector<SDeltaLogPrinterData> CDeltaCfgXDataHandler::GetLogPrinterData() const {
    std::vector<SDeltaLogPrinterData> records;
    for (const XmlNode& entry : Entries(Name(Tag::kSetLogPrinterData), Name(Tag::kLogPrinterData))) {
        const auto item = Id(entry, Name(Attr::kIid));
        const auto value = dom::GetAttribute(entry, Name(Attr::kValue));
        if (!item || !value) continue;
        // An item number beyond 16 bits still gives a record, with the item kUnlisted. A missing
        // type becomes 0, which replaces the value.
        SDeltaLogPrinterData record{KeywordId<Tag>(*item), DeltaItemType{Id(entry, Name(Attr::kType)).value_or(0)}};
        if (record.type == DeltaItemType::kText) {
            // Cut here, where ShortText would drop the text: of 40 characters the first 31 remain.
            record.text = value->substr(0, kMaxItemTextLength);
        } else {
            // Decimal or "0x" hexadecimal, as the model's numbers; a default's text is read as C reads it (below).
            record.value = ParseIntegerText(*value).value_or(0);
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::optional<Eid> CDeltaCfgXDataHandler::GetFunctionDefaultElement(Fid fid) const {
    return Id(dom::SelectFirst(FunctionEntry(Tag::kSetFunctionDefault, fid), Name(Tag::kElement)), Name(Attr::kEid));
}

std::optional<std::wstring> CDeltaCfgXDataHandler::DefaultText(Fid fid, Tag child) const {
    // A text is reported only for a function that has a default element, because it belongs to
    // that Element and sits one level below it.
    if (!GetFunctionDefaultElement(fid)) return std::nullopt;
    const XmlNode entry = FunctionEntry(Tag::kSetFunctionDefault, fid);
    return ShortText(dom::SelectFirst(entry, dom::Path(L".", {Name(Tag::kElement), Name(child)})));
}

std::optional<int32_t> CDeltaCfgXDataHandler::GetFunctionDefaultInt(Fid fid) const {
    // "010" gives 8 here, but 10 as a log-printer value.
    const auto text = DefaultText(fid, Tag::kValue);
    // As C reads it, a leading "0" octal; a log-printer value is read as the model's numbers (above).
    return text ? std::optional(ParseCInteger(*text)) : std::nullopt;
}

std::optional<double> CDeltaCfgXDataHandler::GetFunctionDefaultReal(Fid fid) const {
    const auto text = DefaultText(fid, Tag::kValue);
    // wcstod stops at the first character it cannot use, so "1.5mm" reads as 1.5, and a text
    // without a number reads as 0 instead of giving no answer.
    return text ? std::optional(std::wcstod(text->c_str(), nullptr)) : std::nullopt;
}

std::optional<DeltaStatus> CDeltaCfgXDataHandler::GetFunctionStatus(Fid fid) const {
    const auto status = Id(FunctionEntry(Tag::kSetFunctionStatus, fid), Name(Attr::kStatus));
    // The number is not checked against the named states: 7 comes back as a DeltaStatus of 7, and
    // the caller has to expect that.
    return status ? std::optional(DeltaStatus{*status}) : std::nullopt;
}

std::vector<SDeltaElementStatus> CDeltaCfgXDataHandler::GetFunctionElementStatus(Fid fid) const {
    std::vector<SDeltaElementStatus> states;
    for (const XmlNode& entry : ChildEntries(FunctionEntry(Tag::kSetFunctionElementStatus, fid), Tag::kElement)) {
        const auto eid = Id(entry, Name(Attr::kEid));
        const auto status = Id(entry, Name(Attr::kStatus));
        if (eid && status) states.push_back({*eid, DeltaStatus{*status}});
    }
    return states;
}

XmlNodes CDeltaCfgXDataHandler::RuleEntries(Tag section) const {
    return Entries(Name(section), Name(Tag::kProhibit));
}

// The entries are selected afresh on each call, so n indexes the same list that the count
// functions measure. Added rules have to be read in ascending order with one mid variable: entries
// with "m" 5, none and 8 then get 5, 5 and 8.
std::optional<SDeltaProhibit> CDeltaCfgXDataHandler::Rule(Tag section, size_t n, uint32_t* mid) const {
    const XmlNodes entries = RuleEntries(section);
    if (n >= entries.size()) return std::nullopt;
    const XmlNode& entry = entries[n];
    const std::wstring_view inverted =
        names_ == KeywordNames::kLong ? LongName(BoolValue::kTrue) : ShortName(BoolValue::kTrue);
    SDeltaProhibit rule;
    if (mid) {
        if (const auto own = Id(entry, Name(Attr::kMid))) *mid = *own;
        rule.mid = *mid;
    }
    for (const XmlNode& test : ChildEntries(entry, Tag::kElement)) {
        const auto fid = Id(test, Name(Attr::kFid));
        const auto eid = Id(test, Name(Attr::kEid));
        // A missing attribute compares unequal to the word for true, so the test is then not
        // inverted.
        const bool inversion = dom::GetAttribute(test, Name(Attr::kInversion)) == inverted;
        if (fid && eid) rule.tests.push_back({*fid, *eid, inversion});
    }
    if (rule.tests.empty()) return std::nullopt;
    return rule;
}

std::optional<SDeltaAttribute> CDeltaCfgXDataHandler::GetFunctionAttribute(Fid fid) const {
    return AttributeEdit(FunctionEntry(Tag::kSetFunctionAttribute, fid), Name(Attr::kIid), Name(Attr::kValue));
}

std::vector<SDeltaElementKey> CDeltaCfgXDataHandler::GetFunctionElementAttributeFids() const {
    std::vector<SDeltaElementKey> keys;
    for (const XmlNode& entry : Entries(Name(Tag::kSetFunctionElementAttribute), Name(Tag::kElement))) {
        const auto fid = Id(entry, Name(Attr::kFid));
        const auto eid = Id(entry, Name(Attr::kEid));
        if (fid && eid) keys.push_back({*fid, *eid});
    }
    return keys;
}

std::optional<SDeltaAttribute> CDeltaCfgXDataHandler::GetFunctionElementAttribute(Fid fid, Eid eid) const {
    // Both conditions sit on one step, so a single element has to match both ids; the right fid
    // with another eid is not taken.
    const std::wstring step = Step(Tag::kElement, Attr::kFid, fid) + dom::AttributeIs(Name(Attr::kEid), eid);
    return AttributeEdit(FirstEntry(Name(Tag::kSetFunctionElementAttribute), step), Name(Attr::kIid),
                         Name(Attr::kValue));
}

}  // namespace UICore
