#include "companion/cfgx/document_pair.h"

#include <algorithm>

#include "kxui/cfgx.h"
#include "platform/files/path.h"
#include "platform/guard.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "uicore/files/xml/model_dom.h"
#include "uicore/ids.h"

namespace CFGXAPI {
namespace {

using UICore::BoolValue;
namespace dom = UICore::dom;

constexpr size_t kMaxNameLength = 260;

/// The pattern from `parent` to its elements with that tag whose attribute is this number.
std::wstring Keyed(std::wstring parent, Tag tag, Attr key, int32_t number) {
    return dom::Path(std::move(parent), tag, key, static_cast<uint32_t>(number));
}

std::wstring Section(Tag section) {
    return dom::Path(L".", {Tag::kModelInfo, section});
}

bool IsFalse(const std::optional<std::wstring>& word) {
    return word == UICore::ShortName(BoolValue::kFalse);
}

bool IsInverted(const XmlNode& test) {
    const auto word = dom::GetAttribute(test, Attr::kInversion);
    return word && !IsFalse(word);
}

/// The editor reads its documents' numbers as the C library does (a leading "0" octal, a "+" allowed); the model load
/// reads a model's as decimal or "0x" hexadecimal: each keeps its own reading.
std::optional<int32_t> IntOf(const XmlNode& node, Attr id) {
    const auto text = dom::GetAttribute(node, id);
    if (!text) return std::nullopt;
    return ParseCInteger(*text);
}

/// A rule is known by exactly its tests, in order, as the exports give them; a delta applied at the model load instead
/// takes any rule whose tests are all among its own, since the model's rules may name fewer.
bool TestsEqual(const XmlNode& rule, std::span<const SDeltaProhibitTest> tests) {
    const UICore::XmlNodes entries = dom::ChildElements(rule, Tag::kElement);
    if (entries.size() != tests.size()) return false;
    for (size_t i = 0; i < tests.size(); ++i) {
        const auto fid = IntOf(entries[i], Attr::kFid);
        const auto eid = IntOf(entries[i], Attr::kEid);
        if (!fid || !eid || static_cast<Fid>(*fid) != tests[i].fid || static_cast<Eid>(*eid) != tests[i].eid ||
            IsInverted(entries[i]) != tests[i].inversion) {
            return false;
        }
    }
    return true;
}

/// Appends `child` to `parent` and answers whether it is there.
bool Append(const XmlNode& parent, const XmlNode& child) {
    return parent && child && UICore::CCfgXmlHandler::AppendChildNode(parent.get(), child.get()) == S_OK;
}

}  // namespace

CCfgXUstXDataHandler::~CCfgXUstXDataHandler() {
    ustx_.reset();
    cfgx_.reset();
}

bool CCfgXUstXDataHandler::Load(const Source& cfgxSource, const Source& ustxSource) {
    if (cfgxSource.path.empty() || ustxSource.path.empty()) return false;
    cfgxName_ = FileNameOf(cfgxSource.path).substr(0, kMaxNameLength - 1);
    ustxName_ = FileNameOf(ustxSource.path).substr(0, kMaxNameLength - 1);
    if (!EnsureCom(com_)) return false;
    auto cfgx = std::make_unique<UICore::CModelInfoXmlHandler>();
    auto ustx = std::make_unique<UICore::CUSTInfoXmlHandler>();
    if (cfgx->LoadBytes(cfgxSource.content) != S_OK || ustx->LoadBytes(ustxSource.content) != S_OK) return false;
    cfgx_ = std::move(cfgx);
    ustx_ = std::move(ustx);
    functions_.reset();
    return true;
}

bool CCfgXUstXDataHandler::SaveFiles(const std::wstring& folder, const std::wstring& cfgxName,
                                     const std::wstring& ustxName) const {
    if (!cfgx_ || !ustx_) return false;
    const bool cfgxSaved = cfgx_->SaveToFile(JoinPath(folder, cfgxName));
    return ustx_->SaveToFile(JoinPath(folder, ustxName)) && cfgxSaved;
}

XmlNode CCfgXUstXDataHandler::CfgxNode(std::wstring_view pattern) const {
    return cfgx_ ? cfgx_->SelectSingleNode(nullptr, pattern) : nullptr;
}

XmlNode CCfgXUstXDataHandler::UstxNode(std::wstring_view pattern) const {
    return ustx_ ? ustx_->SelectSingleNode(nullptr, pattern) : nullptr;
}

XmlNode CCfgXUstXDataHandler::FunctionNode(Fid fid) const {
    if (fid >= fid_range::kFirstUiOnly) {
        return CfgxNode(Keyed(Section(Tag::kUIInfoData), Tag::kDrvSubFunction, Attr::kIid, fid));
    }
    if (!functions_) {
        functions_.emplace();
        for (XmlNode& function : dom::ChildElements(CfgxNode(dom::Path(L".", {Tag::kFunctionInfo})), Tag::kFunction)) {
            if (const auto id = IntOf(function, Attr::kFid)) functions_->try_emplace(static_cast<Fid>(*id), function);
        }
    }
    const auto found = functions_->find(fid);
    return found != functions_->end() ? found->second : nullptr;
}

XmlNode CCfgXUstXDataHandler::ElementNode(Fid fid, Eid eid) const {
    if (fid >= fid_range::kFirstUiOnly) return nullptr;
    return dom::ElementOf(FunctionNode(fid), eid);
}

std::optional<int32_t> CCfgXUstXDataHandler::GetFunctionType(Fid fid) const {
    return fid < fid_range::kFirstUiOnly ? IntOf(FunctionNode(fid), Attr::kFtype) : std::nullopt;
}

XmlNode CCfgXUstXDataHandler::ValueNode(Fid fid) const {
    const auto type = GetFunctionType(fid);
    if (!type) return nullptr;
    switch (static_cast<UICore::FunctionType>(*type)) {
        case UICore::FunctionType::kInteger:
        case UICore::FunctionType::kReal:
            return dom::SelectFirst(FunctionNode(fid), dom::Path(L".", {Tag::kElement, Tag::kValue}));
        case UICore::FunctionType::kString:
            return dom::SelectFirst(FunctionNode(fid), dom::Path(L".", {Tag::kElement, Tag::kString}));
        default: return nullptr;
    }
}

XmlNode CCfgXUstXDataHandler::SelectNode(Fid fid, int32_t selector) const {
    if (selector == kFunctionNode) return FunctionNode(fid);
    if (selector == kValueNode) return ValueNode(fid);
    return selector >= 0 ? ElementNode(fid, static_cast<Eid>(selector)) : nullptr;
}

XmlNode CCfgXUstXDataHandler::SheetNode(int32_t sheet) const {
    const XmlNode document =
        UstxNode(Keyed(dom::Path(L".", {Tag::kDocumentPropertySheetsInfo}), Tag::kPropertySheet, Attr::kDid, sheet));
    return document ? document
                    : UstxNode(Keyed(dom::Path(L".", {Tag::kDevicePropertySheetsInfo}), Tag::kPropertySheet, Attr::kDid,
                                     sheet));
}

XmlNode CCfgXUstXDataHandler::Entry(Tag section, Tag entry) const {
    return UICore::ShortName(entry).empty() ? nullptr : CfgxNode(dom::Path(Section(section), {entry}));
}

std::optional<uint32_t> CCfgXUstXDataHandler::GetCustomVersion() const {
    if (!cfgx_ || !ustx_) return std::nullopt;
    return std::max(cfgx_->GetCustomVersion(), ustx_->GetCustomVersion());
}

bool CCfgXUstXDataHandler::SetCustomVersion(uint32_t version) {
    return cfgx_ && ustx_ && cfgx_->SetFileVersion(version) && ustx_->SetFileVersion(version);
}

std::optional<VersionString> CCfgXUstXDataHandler::GetVersionString() const {
    const XmlNode entry = Entry(Tag::kUIInfoData, Tag::kCfgXAPIVerString);
    if (!entry) return std::nullopt;
    std::wstring text = dom::Text(entry).value_or(L"");
    const int32_t maxLength = IntOf(entry, Attr::kMaxLength).value_or(0);
    const size_t needed = std::max(static_cast<size_t>(std::max(maxLength, 0)), text.size() + 1);
    return VersionString{std::move(text), needed};
}

bool CCfgXUstXDataHandler::SetVersionString(std::wstring_view text, int32_t limit) {
    const XmlNode existing = Entry(Tag::kUIInfoData, Tag::kCfgXAPIVerString);
    if (existing) {
        const auto maxLength = IntOf(existing, Attr::kMaxLength);
        return (!maxLength || *maxLength >= limit) && cfgx_->SetNodeText(existing, text);
    }
    const XmlNode created = cfgx_ ? cfgx_->CreateElement(Tag::kCfgXAPIVerString) : nullptr;
    return created && cfgx_->SetNodeText(created, text) && Append(CfgxNode(Section(Tag::kUIInfoData)), created);
}

std::optional<int32_t> CCfgXUstXDataHandler::GetEntryValue(Tag section, Tag entry) const {
    return IntOf(Entry(section, entry), Attr::kValue);
}

bool CCfgXUstXDataHandler::SetEntryValue(Tag section, Tag entry, int32_t value) {
    const XmlNode node = Entry(section, entry);
    return node && cfgx_->SetIntAttribute(node, Attr::kValue, value);
}

bool CCfgXUstXDataHandler::SetLogPrinterText(Tag entry, std::wstring_view text) {
    return cfgx_ &&
           UICore::SetLogPrinterText(
               *cfgx_, {Entry(Tag::kLogPrinterData, entry), CfgxNode(Section(Tag::kLogPrinterData))}, entry, text);
}

namespace {

std::optional<ItemState> ReadState(const XmlNode& node) {
    if (!node) return std::nullopt;
    if (IsFalse(dom::GetAttribute(node, Attr::kShow))) return ItemState::kHidden;
    if (IsFalse(dom::GetAttribute(node, Attr::kEnable))) return ItemState::kDisabled;
    return ItemState::kAvailable;
}

}  // namespace

std::optional<ItemState> CCfgXUstXDataHandler::GetFunctionState(Fid fid, int32_t selector) const {
    return ReadState(SelectNode(fid, selector < 0 ? kFunctionNode : selector));
}

bool CCfgXUstXDataHandler::SetFunctionState(Fid fid, int32_t selector, ItemState state) {
    return cfgx_ && UICore::SetNodeState(*cfgx_, SelectNode(fid, selector < 0 ? kFunctionNode : selector), state);
}

std::optional<ItemState> CCfgXUstXDataHandler::GetControlState(int32_t dialog, int32_t control) const {
    const std::wstring dialogPath = Keyed(dom::Path(L".", {Tag::kDialogInfo}), Tag::kDialog, Attr::kDid, dialog);
    if (control != 0) return ReadState(UstxNode(Keyed(dialogPath, Tag::kControl, Attr::kCtrlid, control)));
    const XmlNode sheet = SheetNode(dialog);
    return ReadState(sheet ? sheet : UstxNode(dialogPath));
}

bool CCfgXUstXDataHandler::SetControlState(int32_t dialog, int32_t control, ItemState state) {
    if (!ustx_) return false;
    if (control == 0) return UICore::SetNodeState(*ustx_, SheetNode(dialog), state);
    const std::wstring dialogPath = Keyed(dom::Path(L".", {Tag::kDialogInfo}), Tag::kDialog, Attr::kDid, dialog);
    return UICore::SetNodeState(*ustx_, UstxNode(Keyed(dialogPath, Tag::kControl, Attr::kCtrlid, control)), state);
}

std::optional<std::optional<int32_t>> CCfgXUstXDataHandler::GetAttribute(Fid fid, int32_t selector, Attr id) const {
    const XmlNode node = SelectNode(fid, selector);
    const UICore::AttributeKeyword* keyword = UICore::AttributeKeywordName(id);
    if (!node || !keyword) return std::nullopt;
    const auto text = dom::GetAttribute(node, id);
    if (!text) return std::optional<int32_t>{};
    if (keyword->kind == UICore::AttrKind::kBool) {
        const UICore::BooleanKeyword* word = UICore::FindBooleanKeyword(*text);
        if (!word) return std::nullopt;
        return std::optional<int32_t>{static_cast<int32_t>(word->id)};
    }
    if (keyword->kind != UICore::AttrKind::kInteger) return std::nullopt;
    return std::optional<int32_t>{ParseCInteger(*text)};
}

bool CCfgXUstXDataHandler::SetAttribute(Fid fid, int32_t selector, Attr id, int32_t value) {
    const XmlNode node = SelectNode(fid, selector);
    const UICore::AttributeKeyword* keyword = UICore::AttributeKeywordName(id);
    if (!node || !keyword) return false;
    if (keyword->kind == UICore::AttrKind::kInteger) return cfgx_->SetIntAttribute(node, id, value);
    return keyword->kind == UICore::AttrKind::kBool && std::in_range<uint16_t>(value) &&
           cfgx_->SetBoolAttribute(node, id, static_cast<BoolValue>(value));
}

// Unlike the model load's, which leaves a function without a default when the delta names an element that is not
// there, the editor changes nothing then and answers false.
bool CCfgXUstXDataHandler::SetDefaultElement(Fid fid, Eid eid, DefaultForm form) {
    const XmlNode chosen = ElementNode(fid, eid);
    if (!chosen) return false;
    const BoolValue word = form == DefaultForm::kMillimetre ? BoolValue::kTrueMili
                           : form == DefaultForm::kInch     ? BoolValue::kTrueInch
                                                            : BoolValue::kTrue;
    for (const XmlNode& element : dom::ChildElements(FunctionNode(fid), Tag::kElement)) {
        if (IntOf(element, Attr::kEid) == static_cast<int32_t>(eid)) continue;
        if (form == DefaultForm::kPlain || dom::GetAttribute(element, Attr::kDefault) == UICore::ShortName(word)) {
            dom::RemoveAttribute(element, Attr::kDefault);
        }
    }
    return cfgx_->SetBoolAttribute(chosen, Attr::kDefault, word);
}

bool CCfgXUstXDataHandler::IsMarkedDefault(Fid fid, Eid eid) const {
    const auto word = dom::GetAttribute(ElementNode(fid, eid), Attr::kDefault);
    return word && !IsFalse(word);
}

bool CCfgXUstXDataHandler::SetDefaultValue(Fid fid, std::wstring_view text) {
    const XmlNode node = ValueNode(fid);
    return node && cfgx_->SetNodeText(node, text);
}

bool CCfgXUstXDataHandler::SetName(Fid fid, int32_t selector, std::wstring_view text, uint32_t language) {
    const XmlNode owner = SelectNode(fid, selector < 0 ? kFunctionNode : selector);
    if (!owner) return false;
    text = text.substr(0, kMaxNameLength);
    for (const XmlNode& name : dom::ChildElements(owner, Tag::kName)) {
        if (static_cast<uint32_t>(IntOf(name, Attr::kLangid).value_or(0)) == language) {
            return cfgx_->SetNodeText(name, text);
        }
    }
    const XmlNode created = cfgx_->CreateElement(Tag::kName);
    return created &&
           (language == 0 || cfgx_->SetIntAttribute(created, Attr::kLangid, static_cast<int32_t>(language))) &&
           cfgx_->SetNodeText(created, text) && Append(owner, created);
}

bool CCfgXUstXDataHandler::AddCustomElement(Fid fid, Eid eid, Eid baseEid) {
    const XmlNode base = ElementNode(fid, baseEid);
    XmlNode copy;
    if (!base || base->cloneNode(VARIANT_TRUE, copy.put()) != S_OK || !copy) return false;
    dom::RemoveAttribute(copy, Attr::kDefault);  // the base stays the one default
    return cfgx_->SetIntAttribute(copy, Attr::kEid, static_cast<int32_t>(eid)) &&
           cfgx_->SetIntAttribute(copy, Attr::kBaseEid, static_cast<int32_t>(baseEid)) &&
           Append(FunctionNode(fid), copy);
}

XmlNode CCfgXUstXDataHandler::FindProhibit(std::span<const SDeltaProhibitTest> tests) const {
    if (!cfgx_) return nullptr;
    for (XmlNode& rule : cfgx_->SelectNodes(nullptr, dom::Path(L".", {Tag::kProhibitInfo, Tag::kProhibit}))) {
        if (TestsEqual(rule, tests)) return std::move(rule);
    }
    return nullptr;
}

bool CCfgXUstXDataHandler::AppendTests(const XmlNode& parent, std::span<const SDeltaProhibitTest> tests) const {
    return std::ranges::all_of(tests, [&](const SDeltaProhibitTest& test) {
        return UICore::AppendRuleTest(*cfgx_, parent, test.fid, test.eid, test.inversion);
    });
}

EditResult CCfgXUstXDataHandler::AddProhibit(std::span<const SDeltaProhibitTest> tests, uint32_t messageId,
                                             uint32_t flag) {
    const XmlNode section = CfgxNode(dom::Path(L".", {Tag::kProhibitInfo}));
    if (!section || tests.empty()) return EditResult::kFailed;
    if (FindProhibit(tests)) return EditResult::kNothingToDo;
    return UICore::AppendProhibitRule(*cfgx_, section, flag, messageId, tests) ? EditResult::kDone
                                                                               : EditResult::kFailed;
}

EditResult CCfgXUstXDataHandler::DeleteProhibit(std::span<const SDeltaProhibitTest> tests) {
    const XmlNode rule = FindProhibit(tests);
    if (!rule) return EditResult::kNothingToDo;
    return UICore::CCfgXmlHandler::RemoveChild(CfgxNode(dom::Path(L".", {Tag::kProhibitInfo})), rule)
               ? EditResult::kDone
               : EditResult::kFailed;
}

bool CCfgXUstXDataHandler::AddRecommend(Fid fid, Eid eid, std::span<const Recommendation> entries,
                                        std::span<const SDeltaProhibitTest> condition) {
    const XmlNode element = ElementNode(fid, eid);
    const XmlNode recommend = element ? cfgx_->CreateElement(Tag::kRecommend) : nullptr;
    if (!recommend) return false;
    for (const Recommendation& entry : entries) {
        XmlNode target = cfgx_->CreateElement(Tag::kElement);
        if (!target || !cfgx_->SetIntAttribute(target, Attr::kFid, static_cast<int32_t>(entry.fid))) return false;
        bool written = true;
        if (entry.kind == KX_CFGX_RECOMMEND_DEFAULT) {
            written = cfgx_->SetBoolAttribute(target, Attr::kSetdefault, BoolValue::kTrue);
        } else if (entry.kind == KX_CFGX_RECOMMEND_CURRENT) {
            written = cfgx_->SetBoolAttribute(target, Attr::kSetcurrent, BoolValue::kTrue);
        } else {
            const auto type = GetFunctionType(entry.fid);
            if (type == static_cast<int32_t>(UICore::FunctionType::kInteger)) {
                const XmlNode value = cfgx_->CreateElement(Tag::kValue);
                written = value && cfgx_->SetNodeText(value, std::to_wstring(static_cast<int32_t>(entry.value))) &&
                          Append(target, value);
            } else if (type == static_cast<int32_t>(UICore::FunctionType::kList)) {
                written = cfgx_->SetIntAttribute(target, Attr::kEid, static_cast<int32_t>(entry.value));
            } else {
                continue;  // a recommendation can set only a list or an integer
            }
        }
        if (!written || !Append(recommend, target)) return false;
    }
    if (!condition.empty()) {
        const XmlNode conditionNode = cfgx_->CreateElement(Tag::kCondition);
        if (!conditionNode || !AppendTests(conditionNode, condition) || !Append(recommend, conditionNode)) {
            return false;
        }
    }
    return Append(element, recommend);
}

EditResult CCfgXUstXDataHandler::DeleteRecommends(Fid fid, Eid eid) {
    const XmlNode element = ElementNode(fid, eid);
    if (!element) return EditResult::kFailed;
    const UICore::XmlNodes recommends = dom::ChildElements(element, Tag::kRecommend);
    if (recommends.empty()) return EditResult::kNothingToDo;
    for (const XmlNode& recommend : recommends) {
        if (!UICore::CCfgXmlHandler::RemoveChild(element, recommend)) return EditResult::kFailed;
    }
    return EditResult::kDone;
}

std::optional<std::vector<int32_t>> CCfgXUstXDataHandler::GetControls(int32_t dialog) const {
    if (!ustx_) return std::nullopt;
    std::vector<int32_t> ids;
    const auto collect = [&](const std::wstring& pattern, Attr id) {
        for (const XmlNode& node : ustx_->SelectNodes(nullptr, pattern)) {
            if (const auto number = IntOf(node, id)) ids.push_back(*number);
        }
    };
    if (dialog == 0) {
        collect(dom::Path(L".", {Tag::kDocumentPropertySheetsInfo, Tag::kPropertySheet}), Attr::kDid);
        collect(dom::Path(L".", {Tag::kDevicePropertySheetsInfo, Tag::kPropertySheet}), Attr::kDid);
        collect(dom::Path(L".", {Tag::kDialogInfo, Tag::kDialog}), Attr::kDid);
        return ids;
    }
    const std::wstring dialogPath = Keyed(dom::Path(L".", {Tag::kDialogInfo}), Tag::kDialog, Attr::kDid, dialog);
    if (!UstxNode(dialogPath)) return std::nullopt;
    collect(dom::Path(dialogPath, {Tag::kControl}), Attr::kCtrlid);
    return ids;
}

std::optional<ControlTarget> CCfgXUstXDataHandler::GetControlTarget(int32_t dialog, int32_t control) const {
    const std::wstring dialogPath = Keyed(dom::Path(L".", {Tag::kDialogInfo}), Tag::kDialog, Attr::kDid, dialog);
    const XmlNode node = UstxNode(Keyed(dialogPath, Tag::kControl, Attr::kCtrlid, control));
    if (!node) return std::nullopt;
    ControlTarget target;
    if (const auto fid = IntOf(node, Attr::kFid); fid && *fid >= 0) target.fid = static_cast<Fid>(*fid);
    if (const auto eid = IntOf(node, Attr::kEid); eid && *eid >= 0) target.eid = static_cast<Eid>(*eid);
    target.opensDialog = IntOf(node, Attr::kOpendid);
    return target;
}

}  // namespace CFGXAPI
