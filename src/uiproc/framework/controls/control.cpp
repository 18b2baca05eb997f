// A control's binding to its window, its node and its setting.
#include "uiproc/framework/controls/control.h"

#include <algorithm>

#include "uiproc/framework/controls/scaled_number.h"
#include "uiproc/framework/resources/ui_resource_ink.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

CComCtrl::CComCtrl(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package)
    : dialog_(dialog), package_(package), info_(info) {
    if (package) {
        manager_ = package->GetUIProcManager();
        hub_ = package->GetDataManager();
    }
    window_ = DialogItem(CComCtrl::GetCtrlId());
}

UICore::CUICoreDataValidater* CComCtrl::Model() const {
    return hub_ ? hub_->GetUICore() : nullptr;
}

UIRes::IUIResource* CComCtrl::Resource() const {
    return hub_ ? hub_->GetUIResource() : nullptr;
}

// The node.

bool CComCtrl::OwnsId(WORD ctrlId) {
    return manager_ && info_ && window_ && GetCtrlId() == ctrlId && manager_->IsStyleObjectEnabled(info_);
}

bool CComCtrl::IsType(uint32_t type) {
    return window_ && info_ && info_->GetType() == type;
}

uint32_t CComCtrl::GetItemId() {
    return info_ ? info_->GetFid().value_or(0) : 0;
}

uint32_t CComCtrl::GetControlValue() {
    return info_ && !info_->GetOnList().empty() ? info_->GetOnList().front().eid : 0;
}

WORD CComCtrl::GetCtrlId() {
    return info_ ? static_cast<WORD>(info_->GetCtrlId().value_or(0)) : 0;
}

uint32_t CComCtrl::GetTooltipId() {
    return info_ ? info_->GetTooltipId().value_or(0) : 0;
}

uint32_t CComCtrl::GetHelpId() {
    return info_ ? info_->GetHelpId().value_or(0) : 0;
}

WORD CComCtrl::GetImageId() {
    return info_ ? static_cast<WORD>(info_->GetImageId().value_or(0)) : 0;
}

WORD CComCtrl::GetRtlImageId() {
    return info_ ? static_cast<WORD>(info_->GetImageIdRtl().value_or(0)) : 0;
}

void CComCtrl::LogClick() {
    const auto counter = info_ ? info_->GetLogEntry() : std::nullopt;
    if (manager_ && counter && !counter->empty()) manager_->LogAppletEvent(*counter);
}

// The window and its dialog.

bool CComCtrl::Show(int command) {
    return ShowWindow(window_, command);
}

bool EnableControlWindow(HWND window, bool enable) {
    if (window && (IsWindowEnabled(window) != FALSE) == enable) return !enable;
    return EnableWindow(window, enable);
}

bool CComCtrl::Enable(bool enable) {
    return EnableControlWindow(window_, enable);
}

std::wstring CComCtrl::GetText() const {
    std::wstring text(GetWindowTextLengthW(window_), L'\0');
    text.resize(GetWindowTextW(window_, text.data(), static_cast<int>(text.size()) + 1));
    return text;
}

bool CComCtrl::SetText(const std::wstring& text) {
    return SetWindowTextW(window_, text.c_str());
}

bool CComCtrl::IsRightToLeft() const {
    return dialog_ && dialog_->IsRtlReading();
}

HWND CComCtrl::DialogItem(uint32_t ctrlId) const {
    return dialog_ && ctrlId != 0 ? GetDlgItem(dialog_->GetHwnd(), static_cast<int>(ctrlId)) : nullptr;
}

void CComCtrl::RefreshDialog() {
    if (dialog_) dialog_->Refresh();
}

int CComCtrl::OpenDialog(uint32_t dialogId) {
    return manager_ ? manager_->RunSubDialog(dialog_, info_, package_, dialogId) : IDCANCEL;
}

// The setting.

bool CComCtrl::ResetToDefault() {
    return manager_ && manager_->ResetFunctionToDefault(GetItemId());
}

bool CComCtrl::IsFunctionSupported() {
    return GetItemId() == 0 || !hub_ || hub_->IsFunctionAvailable(GetItemId());
}

uint32_t CComCtrl::ModelValue() {
    return manager_ ? manager_->GetValue(GetItemId()) : 0;
}

bool CComCtrl::DiffersFromModel() {
    return !manager_ || GetControlValue() != ModelValue();
}

bool CComCtrl::StoreItemValue(uint32_t value, const StoreOptions& options) {
    return manager_ && manager_->SetValue(GetItemId(), value, options);
}

std::optional<int32_t> CComCtrl::ModelInteger() {
    return Model() ? Model()->IntegerValue(GetItemId()) : std::nullopt;
}

std::optional<UICore::Range<int32_t>> CComCtrl::ModelRange() {
    return Model() ? Model()->GetIntegerRange(GetItemId()).AsOptional() : std::nullopt;
}

std::optional<int32_t> CComCtrl::ItemAttribute(UICore::Eid eid, UICore::Attr id) {
    return Model() ? Model()->ElementAttribute(GetItemId(), eid, id) : std::nullopt;
}

std::vector<UICore::Eid> CComCtrl::SelectableElements(UICore::Fid fid, UICore::EnumMode mode) const {
    std::vector<UICore::Eid> elements;
    if (const auto keys = manager_ ? manager_->GetElementList(fid, mode) : std::nullopt) {
        for (const auto& key : *keys) elements.push_back(key.GetEid());
    }
    return elements;
}

std::vector<ListRow> CComCtrl::ElementRows(UICore::Fid fid) const {
    std::vector<ListRow> rows;
    for (const UICore::Eid eid : SelectableElements(fid)) {
        if (manager_->IsElementVisible(fid, eid)) rows.push_back({ElementName(fid, eid), eid});
    }
    return rows;
}

const UIRes::ConditionEntry* CComCtrl::FirstPossibleEntry(const UIRes::ConditionList& entries) const {
    const auto found = std::ranges::find_if(entries, [this](const UIRes::ConditionEntry& entry) {
        return std::ranges::count(SelectableElements(entry.fid), entry.eid) != 0;
    });
    return found == entries.end() ? nullptr : &*found;
}

bool CComCtrl::IsForcedOff() const {
    return manager_ && manager_->IsRestrictedLayoutFlag800(info_);
}

// Texts.

std::wstring CComCtrl::ElementName(UICore::Fid fid, UICore::Eid eid) const {
    return Resource() ? Resource()->GetElementName(fid, eid).value_or(L"") : L"";
}

std::wstring CComCtrl::ResourceString(uint32_t id) const {
    return Resource() ? Resource()->LoadResString(id).value_or(L"") : L"";
}

std::wstring CComCtrl::DecimalSeparator() const {
    return Resource() ? Resource()->GetDecimalSeparator().value_or(L".") : L".";
}

std::wstring CComCtrl::FormatScaledNumber(int32_t value, int exponent) const {
    return UIProc::FormatScaledNumber(value, exponent, DecimalSeparator());
}

std::optional<int32_t> CComCtrl::ParseScaledNumber(std::wstring_view text, int exponent) const {
    return UIProc::ParseScaledNumber(text, exponent, DecimalSeparator());
}

}  // namespace UIProc
