#pragma once

#include "uicore/files/xml/xml_reader.h"
#include "uicore/id_types.h"
#include "uicore/ids.h"
#include "uicore/keywords.h"

namespace UICore {

/// The names that a capabilities delta writes in full.
namespace delta_name {
inline constexpr wchar_t kDMFieldsPrintQuality[] = L"DMFieldsPrintQuality";
inline constexpr wchar_t kMonoPrint2Bpp[] = L"MonoPrint2BPP";
inline constexpr wchar_t kDuplexBinPosOldSpec[] = L"DuplexBinPosOldSpec";
inline constexpr wchar_t kFormOverLay[] = L"FormOverLay";
inline constexpr wchar_t kInputBinElement[] = L"InputBinElement";
inline constexpr wchar_t kCustomDriverVersionString[] = L"CustomDriverVersionString";
}  // namespace delta_name

struct SDeltaHeader {
    uint32_t type = 0;
    uint32_t customVersion = 0;

    /// Any other type makes a settings delta.
    bool IsCapabilities() const { return type == 2; }
};

/// A delta's own numbers for the state of a function or element. Other numbers change nothing.
enum class DeltaStatus : uint32_t { kUsable = 1, kDisabled = 2, kHidden = 3 };

struct SDeltaElementStatus {
    Eid eid;
    DeltaStatus status;
};

struct SDeltaElementKey {
    Fid fid;
    Eid eid;
};

/// A test of a rule or of a condition, as a delta, the model and the editor name it.
struct SDeltaProhibitTest {
    Fid fid;
    Eid eid;
    bool inversion;
    bool operator==(const SDeltaProhibitTest&) const = default;
};

struct SDeltaProhibit {
    std::vector<SDeltaProhibitTest> tests;
    uint32_t mid = 0;  ///< 0 for none.
};

struct SDeltaAttribute {
    Attr id;
    int32_t value;
};

/// Any other type replaces the value.
enum class DeltaItemType : uint32_t { kSetBits = 1, kClearBits = 2, kText = 3 };

struct SDeltaLogPrinterData {
    Tag item{};
    DeltaItemType type{};
    int32_t value = 0;
    std::wstring text;  ///< At most 31 characters.
};

/// Which names of the keyword table a delta document is written with.
enum class KeywordNames { kShort, kLong };

/// Reads a delta document, which edits a model configuration. Lists are in document order and leave out incomplete
/// entries; of several entries for one key, the first answers. Nothing is found in a document that did not open.
/// A query throws HResultError for an id or value that is no number.
class CDeltaCfgXDataHandler {
public:
    /// False for a file that is missing or does not parse, or whose root has no attributes. Throws std::bad_alloc
    /// when memory ran short while reading it.
    bool Open(const std::wstring& path, KeywordNames names = KeywordNames::kShort);
    /// The same for a document already read.
    bool OpenBytes(ByteView document, KeywordNames names = KeywordNames::kShort);
    std::optional<SDeltaHeader> GetVersionAndType() const;
    /// Whether the document has a section of a settings delta under the names it was opened with.
    bool HasSettingsSections() const;

    // A capabilities delta; the names are those of `delta_name`.
    std::optional<bool> GetCapabilityEnable(const wchar_t* name) const;
    std::vector<Eid> GetCapabilityElements(const wchar_t* name) const;
    /// The element's isotope eid.
    std::optional<Eid> FindCapabilityElement(const wchar_t* name, Eid eid) const;
    /// Texts of 260 characters or more count as absent, here and in the defaults.
    std::optional<std::wstring> GetCustomDriverInfo(const wchar_t* name) const;

    // A settings delta.
    std::vector<SDeltaLogPrinterData> GetLogPrinterData() const;

    std::vector<Fid> GetSetFunctionDefaultFids() const { return Fids(Tag::kSetFunctionDefault); }
    std::optional<Eid> GetFunctionDefaultElement(Fid fid) const;
    /// These answer only where `GetFunctionDefaultElement` does.
    std::optional<int32_t> GetFunctionDefaultInt(Fid fid) const;
    std::optional<double> GetFunctionDefaultReal(Fid fid) const;
    std::optional<std::wstring> GetFunctionDefaultString(Fid fid) const { return DefaultText(fid, Tag::kString); }

    std::vector<Fid> GetSetFunctionStatusFids() const { return Fids(Tag::kSetFunctionStatus); }
    std::optional<DeltaStatus> GetFunctionStatus(Fid fid) const;
    std::vector<Fid> GetSetFunctionElementStatusFids() const { return Fids(Tag::kSetFunctionElementStatus); }
    std::vector<SDeltaElementStatus> GetFunctionElementStatus(Fid fid) const;

    /// The rule entries, also those without a test; 0 in a document that did not open.
    size_t GetAddProhibitCount() const { return RuleEntries(Tag::kAddProhibitData).size(); }
    size_t GetDeleteProhibitCount() const { return RuleEntries(Tag::kDeleteProhibitData).size(); }
    /// The n-th rule entry, counted from 0; nothing when there is none or it has no test. An added rule's message id
    /// is the caller's `mid` once the entry's "m" (also of an entry without a test) is written into it: an entry
    /// without "m" leaves it as it was, so that it takes the message of the entry before it.
    std::optional<SDeltaProhibit> GetAddProhibit(size_t n, uint32_t& mid) const {
        return Rule(Tag::kAddProhibitData, n, &mid);
    }
    std::optional<SDeltaProhibit> GetDeleteProhibit(size_t n) const {
        return Rule(Tag::kDeleteProhibitData, n, nullptr);
    }

    std::vector<Fid> GetSetFunctionAttributeFids() const { return Fids(Tag::kSetFunctionAttribute); }
    std::optional<SDeltaAttribute> GetFunctionAttribute(Fid fid) const;
    std::vector<SDeltaElementKey> GetFunctionElementAttributeFids() const;
    std::optional<SDeltaAttribute> GetFunctionElementAttribute(Fid fid, Eid eid) const;

private:
    std::wstring_view Name(Tag id) const;
    std::wstring_view Name(Attr id) const;
    /// The pattern step for the elements with that tag whose attribute is this number, in the delta's names.
    std::wstring Step(Tag tag, Attr key, uint32_t number) const;
    XmlNodes ChildEntries(const XmlNode& entry, Tag tag) const;
    XmlNodes Entries(std::wstring_view section, std::wstring_view step) const;
    XmlNode FirstEntry(std::wstring_view section, std::wstring_view step) const;
    XmlNode FunctionEntry(Tag section, Fid fid) const;
    std::vector<Fid> Fids(Tag section) const;
    XmlNodes RuleEntries(Tag section) const;
    std::optional<SDeltaProhibit> Rule(Tag section, size_t n, uint32_t* mid) const;
    std::optional<std::wstring> DefaultText(Fid fid, Tag child) const;

    KeywordNames names_ = KeywordNames::kShort;
    std::optional<ComScope> com_;  // outlives the document
    CKXXmlHandler xml_;
};

}  // namespace UICore
