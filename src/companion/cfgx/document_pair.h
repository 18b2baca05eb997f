// The two XML documents that a customisation session edits: the model configuration and the UI style template.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/bytes.h"
#include "platform/com.h"
#include "uicore/files/ust_handlers.h"
#include "uicore/files/xml/model_edits.h"
#include "uicore/id_types.h"

namespace CFGXAPI {

using UICore::Attr;
using UICore::Eid;
using UICore::Fid;
using UICore::SDeltaProhibitTest;
using UICore::Tag;
using UICore::XmlNode;

/// The state of a function, an element or a control, as both documents keep it.
using ItemState = UICore::NodeState;

/// What an edit that may find its work done already did.
enum class EditResult { kDone, kNothingToDo, kFailed };

/// In place of an element id: the function node itself, or its value node.
inline constexpr int32_t kFunctionNode = -1;
inline constexpr int32_t kValueNode = -2;

/// How a default element is marked: "default" true, or the unit forms of a paper size.
enum class DefaultForm { kPlain = 1, kMillimetre = 2, kInch = 3 };

/// Each test once, in the order given: a rule is known by its distinct tests.
inline std::vector<SDeltaProhibitTest> DistinctTests(std::span<const SDeltaProhibitTest> tests) {
    std::vector<SDeltaProhibitTest> distinct;
    for (const SDeltaProhibitTest& test : tests) {
        if (std::ranges::find(distinct, test) == distinct.end()) distinct.push_back(test);
    }
    return distinct;
}

struct Recommendation {
    Fid fid;
    uint32_t value;
    uint32_t kind;  ///< KX_CFGX_RECOMMEND_DEFAULT, KX_CFGX_RECOMMEND_CURRENT, else `value`
};

/// What a control of the style template edits and opens.
struct ControlTarget {
    std::optional<Fid> fid;
    std::optional<Eid> eid;  ///< when the control stands for one element
    std::optional<int32_t> opensDialog;
};

struct VersionString {
    std::wstring text;
    size_t needed;  ///< characters, with the terminator: the larger of "max_length" and the text's
};

/// Loads both documents with the model files' XML handlers, addresses nodes by the files' short names and edits them
/// in memory. A function id from 501 names a sub-function entry of the UI information instead of a Function node.
/// Every edit of a node that is missing fails, except where creating it is said.
class CCfgXUstXDataHandler {
public:
    CCfgXUstXDataHandler() = default;
    CCfgXUstXDataHandler(const CCfgXUstXDataHandler&) = delete;
    CCfgXUstXDataHandler& operator=(const CCfgXUstXDataHandler&) = delete;
    ~CCfgXUstXDataHandler();

    /// True only when both loaded. Keeps the file names for `SaveFiles`.
    /// Each document as read, and the file it was read from, whose name addresses it.
    struct Source {
        std::wstring path;
        Bytes content;
    };
    bool Load(const Source& cfgx, const Source& ustx);
    const std::wstring& CfgxFileName() const { return cfgxName_; }
    const std::wstring& UstxFileName() const { return ustxName_; }
    /// Writes each document as folder\name, each file replaced whole; true only when both were written.
    bool SaveFiles(const std::wstring& folder, const std::wstring& cfgxName, const std::wstring& ustxName) const;

    /// The larger "ctmver" of the two.
    std::optional<uint32_t> GetCustomVersion() const;
    bool SetCustomVersion(uint32_t version);

    std::optional<VersionString> GetVersionString() const;
    /// Refused when the entry's "max_length" is below `limit`. Creates the entry when it is missing.
    bool SetVersionString(std::wstring_view text, int32_t limit);

    /// The "value" of an entry of the log-printer data or of the UI information.
    std::optional<int32_t> GetEntryValue(Tag section, Tag entry) const;
    bool SetEntryValue(Tag section, Tag entry, int32_t value);
    std::optional<int32_t> GetLogPrinterValue(Tag entry) const { return GetEntryValue(Tag::kLogPrinterData, entry); }
    bool SetLogPrinterValue(Tag entry, int32_t value) { return SetEntryValue(Tag::kLogPrinterData, entry, value); }
    /// The "str_data" of a log-printer entry; creates the entry when it is missing.
    bool SetLogPrinterText(Tag entry, std::wstring_view text);
    std::optional<int32_t> GetUIInfoValue(Tag entry) const { return GetEntryValue(Tag::kUIInfoData, entry); }
    bool SetUIInfoValue(Tag entry, int32_t value) { return SetEntryValue(Tag::kUIInfoData, entry, value); }

    /// `selector` is an element id, or `kFunctionNode`.
    std::optional<ItemState> GetFunctionState(Fid fid, int32_t selector) const;
    bool SetFunctionState(Fid fid, int32_t selector, ItemState state);
    /// Control 0: the sheet of the document sheets with that id, else of the device sheets, else the dialog.
    std::optional<ItemState> GetControlState(int32_t dialog, int32_t control) const;
    /// Control 0: the sheet of the document sheets with that id, else of the device sheets.
    bool SetControlState(int32_t dialog, int32_t control, ItemState state);

    /// An integer or boolean attribute of the function, element or value node. The outer nothing is a failure, the
    /// inner an attribute that the node lacks.
    std::optional<std::optional<int32_t>> GetAttribute(Fid fid, int32_t selector, Attr id) const;
    bool SetAttribute(Fid fid, int32_t selector, Attr id, int32_t value);

    bool SetDefaultElement(Fid fid, Eid eid, DefaultForm form = DefaultForm::kPlain);
    /// Whether the element is marked as a default in any form, such as one that holds for a region only.
    bool IsMarkedDefault(Fid fid, Eid eid) const;
    /// The text of the value node of an integer, real or string function.
    bool SetDefaultValue(Fid fid, std::wstring_view text);

    /// A negative `selector` names the function. At most 260 characters are written.
    bool SetName(Fid fid, int32_t selector, std::wstring_view text, uint32_t language);
    bool AddCustomElement(Fid fid, Eid eid, Eid baseEid);

    /// Rules are known by their tests, in order.
    EditResult AddProhibit(std::span<const SDeltaProhibitTest> tests, uint32_t messageId, uint32_t flag);
    EditResult DeleteProhibit(std::span<const SDeltaProhibitTest> tests);
    bool AddRecommend(Fid fid, Eid eid, std::span<const Recommendation> entries,
                      std::span<const SDeltaProhibitTest> condition);
    EditResult DeleteRecommends(Fid fid, Eid eid);

    /// Dialog 0: the ids of every sheet and dialog; else the ids of that dialog's controls.
    std::optional<std::vector<int32_t>> GetControls(int32_t dialog) const;
    std::optional<ControlTarget> GetControlTarget(int32_t dialog, int32_t control) const;

    /// The type ("ftype") of a setting, as the document has it.
    std::optional<int32_t> GetFunctionType(Fid fid) const;

private:
    XmlNode CfgxNode(std::wstring_view pattern) const;
    XmlNode UstxNode(std::wstring_view pattern) const;
    XmlNode FunctionNode(Fid fid) const;
    XmlNode ElementNode(Fid fid, Eid eid) const;
    XmlNode ValueNode(Fid fid) const;
    XmlNode SelectNode(Fid fid, int32_t selector) const;
    XmlNode SheetNode(int32_t sheet) const;
    XmlNode Entry(Tag section, Tag entry) const;
    XmlNode FindProhibit(std::span<const SDeltaProhibitTest> tests) const;
    bool AppendTests(const XmlNode& parent, std::span<const SDeltaProhibitTest> tests) const;

    std::optional<ComScope> com_;  // outlives the documents
    std::unique_ptr<UICore::CModelInfoXmlHandler> cfgx_;
    std::unique_ptr<UICore::CUSTInfoXmlHandler> ustx_;
    std::wstring cfgxName_;
    std::wstring ustxName_;
    /// The Function nodes by id: a pattern that picks one among hundreds of siblings is slow.
    mutable std::optional<std::unordered_map<Fid, XmlNode>> functions_;
};

}  // namespace CFGXAPI
