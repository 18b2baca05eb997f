// A dialog's life, and what it does with all its controls at once.
#include "uiproc/framework/windows/dialog.h"

#include <algorithm>

#include "datamgr/conv_dev.h"
#include "platform/module_instance.h"
#include "uicore/ids.h"
#include "uiproc/framework/controls/scoped_flag.h"
#include "uiproc/framework/resources/ui_resource_ink.h"
#include "uiproc/framework/services/tooltip.h"
#include "uiproc/framework/style/style_template_manager.h"
#include "uiproc/framework/windows/activation_context.h"
#include "uiproc/framework/windows/compaction.h"

namespace UIProc {
namespace {

bool IsLive(CComCtrl& control) {
    return control.OwnsId(control.GetCtrlId());
}

bool HasType(CComCtrl& control, ControlType type) {
    return control.IsType(static_cast<uint32_t>(type));
}

}  // namespace

CDialogCommon::CDialogCommon(WORD dialogId, CUIDataPackageCommon* package, const UIRes::CUSTDialogInfo* info)
    : package_(package), dialogId_(dialogId), info_(info) {
    // A caller's `info` wins over the lookup by id. Without a hub or a style template `info_`
    // stays null, and `BuildControls` then refuses, so the window gets no controls.
    if (info_ || !Hub()) return;
    if (const auto* style = Hub()->GetUSTManager()) info_ = style->FindDialogInfo(dialogId);
}

CDialogCommon::~CDialogCommon() {
    // `DestroyWindow` sends WM_DESTROY before it returns, so `EndWindow` runs inside this
    // destructor. Clearing `page_` first keeps it from calling a page that may itself be going
    // away. Virtual calls reach only this class's versions by now, so a subclass's `OnDestroy`
    // would not run.
    page_ = nullptr;
    DestroyModeless();
    Detach();  // before the controls go: their windows may still notify the dialog
}

UIRes::IUIResource* CDialogCommon::Resource() const {
    return Hub() ? Hub()->GetUIResource() : nullptr;
}

DialogType CDialogCommon::GetDialogType() const {
    return static_cast<DialogType>(info_ ? info_->GetType().value_or(0) : 0);
}

int CDialogCommon::DoModal(CDialogCommon* parent) {
    auto* manager = Manager();
    auto* resource = Resource();
    // Nested modal dialogs need separate snapshots: a parent at level 2 gives 3, while no parent,
    // or one at `kNoSnapshot`, gives 1.
    const int level = parent && parent->snapshotLevel_ > 0 ? parent->snapshotLevel_ + 1 : 1;
    if (!manager || !resource || !manager->SaveSnapshot(level)) return IDCANCEL;
    snapshotLevel_ = level;

    const ModuleActivationScope manifest;
    const INT_PTR endCode =
        DialogBoxParamW(resource->GetResourceModule(), MAKEINTRESOURCEW(dialogId_),
                        parent ? parent->GetHwnd() : nullptr, DialogProc, reinterpret_cast<LPARAM>(this));

    snapshotLevel_ = kNoSnapshot;
    // A window that could not be created ends with -1, which is not IDOK either, so that case
    // restores too. The restore has to come before the snapshot is deleted.
    if (endCode != IDOK) manager->RestoreSnapshot(level);
    manager->DeleteSnapshot(level);
    return static_cast<int>(endCode);
}

bool CDialogCommon::CreateModeless(const CDialogCommon& parent) {
    auto* resource = Resource();
    if (!resource) return false;
    // One object holds one window, so an earlier one goes first. The resource is checked before
    // this, and a dialog without one keeps the window it has.
    DestroyModeless();

    const ModuleActivationScope manifest;
    modelessWindow_ = CreateDialogParamW(resource->GetResourceModule(), MAKEINTRESOURCEW(dialogId_), parent.GetHwnd(),
                                         DialogProc, reinterpret_cast<LPARAM>(this));
    return modelessWindow_ != nullptr;
}

void CDialogCommon::DestroyModeless() {
    // The member is emptied before the call, because WM_DESTROY comes back into this object while
    // `DestroyWindow` is still running.
    if (modelessWindow_) DestroyWindow(std::exchange(modelessWindow_, nullptr));
}

void CDialogCommon::InitializeWindow() {
    auto* resource = Resource();
    if (!resource) return;
    tooltip_ = std::make_unique<CTooltipHelp>(ModuleInstance(), resource->GetResourceModule(), GetHwnd());
    // Without a manager or a template node the window stays bare: no set-up hook runs, and neither
    // the compaction nor the first refresh takes place.
    if (!BuildControls()) return;

    // The caption is set before the control's own set-up, which can therefore still replace it.
    // The page or subclass hook follows once all controls have been through both steps.
    for (const auto& control : controls_) {
        ApplyResourceCaption(*control);
        control->OnInitDialog();
    }
    if (page_) {
        page_->OnHostInitDialog();
    } else {
        OnInitDialog();
    }
    CompactLayout(*this);
    Refresh();
}

bool CDialogCommon::BuildControls() {
    auto* manager = Manager();
    if (!manager || !info_) return false;

    // `controls_` is already empty while the old controls are destroyed, so a message that reaches
    // the dialog meanwhile finds no half-destroyed control. The new ones are gathered in a local
    // list for the same reason: searches see either none or the complete, sorted set.
    std::exchange(controls_, {}).clear();
    std::vector<std::unique_ptr<CComCtrl>> controls;
    for (const auto& node : info_->GetControls()) {
        if (auto control = manager->CreateControl(this, package_, &node)) controls.push_back(std::move(control));
    }
    // Searches that take the first match, such as `FindControlById` and `FindOwner`, depend on
    // this order. The sort must be stable, or controls of one kind would lose their template
    // order.
    std::ranges::stable_sort(controls, {}, [](const auto& control) { return control->GetKind(); });
    controls_ = std::move(controls);
    return true;
}

// Manager and resource are used unchecked: `InitializeWindow` calls this only after it has found a
// resource and `BuildControls` has found a manager.
void CDialogCommon::ApplyResourceCaption(CComCtrl& control) const {
    const uint32_t item = control.GetItemId();
    std::optional<std::wstring> caption;
    switch (control.GetKind()) {
        case ControlKind::kCheckBox:
        case ControlKind::kButton:
        case ControlKind::kStatic:
            if (control.IsFlag40() || (Manager()->GetFunctionFlags(item) & function_flag::kNamedByModel)) {
                caption = Resource()->GetFunctionName(item);
            }
            break;
        case ControlKind::kRadio:
            // A radio button stands for one value of its setting, so it is named after that value
            // and not after the function.
            if (control.IsFlag40()) caption = Resource()->GetElementName(item, control.GetControlValue());
            break;
        default: break;
    }
    // With no name, or an empty one, the control keeps the text it already has.
    if (caption && !caption->empty()) control.SetText(*caption);
}

void CDialogCommon::EndWindow() {
    // Runs last, even when a handler throws, because the handlers below may still need the window
    // handle and the tooltip.
    const ScopeExit release([this] {
        tooltip_.reset();
        modelessWindow_ = nullptr;  // its owner may be the one that destroys it
        Detach();
    });
    if (page_) {
        page_->OnHostDestroy();
    } else {
        OnDestroy();
    }
    for (const auto& control : controls_) control->OnDestroy();
}

// The pointers are borrowed from `controls_` and end with the next `BuildControls` or with the
// dialog.
std::vector<CComCtrl*> CDialogCommon::LiveControls() const {
    std::vector<CComCtrl*> live;
    for (const auto& control : controls_) {
        if (IsLive(*control)) live.push_back(control.get());
    }
    return live;
}

// Compares the control's main id only, live or not; a control that answers for further ids through
// `OwnsId` is not found by those.
CComCtrl* CDialogCommon::FindControlById(uint32_t ctrlId) const {
    const auto found = std::ranges::find(controls_, ctrlId, [](const auto& control) { return control->GetCtrlId(); });
    return found != controls_.end() ? found->get() : nullptr;
}

CComCtrl* CDialogCommon::FindControlByType(ControlType type) const {
    const auto found = std::ranges::find_if(controls_, [&](const auto& control) { return HasType(*control, type); });
    return found != controls_.end() ? found->get() : nullptr;
}

bool CDialogCommon::Refresh(const std::set<WORD>* exclusions) {
    const ScopedFlag refreshing(inRefresh_);
    if (page_) page_->OnHostRefresh();
    for (const auto& control : controls_) {
        if (IsLive(*control) && !(exclusions && exclusions->contains(control->GetCtrlId()))) control->Update();
    }
    // Comes after the updates, since an update may enable a control again.
    DisableWithoutPermission();
    return true;
}

void CDialogCommon::UpdateControlsOfTypes(std::initializer_list<ControlType> types) {
    const ScopedFlag refreshing(inRefresh_);
    for (const auto& control : controls_) {
        // A control that matches several of the types is still updated once.
        if (std::ranges::any_of(types, [&](ControlType type) { return HasType(*control, type); })) control->Update();
    }
    DisableWithoutPermission();
}

void CDialogCommon::DisableWithoutPermission() const {
    if (!Manager() || Manager()->HasPermission()) return;
    for (CComCtrl* control : LiveControls()) control->Enable(false);
}

void CDialogCommon::CommitPendingEdits() {
    // `OnCommand` passes this code only to combos, text fields and spin texts, so the ids of other
    // kinds have no effect there. The call is virtual, and a subclass's override sees these
    // commands too.
    for (const auto& control : controls_) OnCommand(MAKEWPARAM(control->GetCtrlId(), EN_KILLFOCUS), 0);
}

bool CDialogCommon::AreAllItemControlsRestricted() const {
    // A dialog without live controls also answers true, as does one whose live controls all have
    // item id 0.
    return std::ranges::all_of(LiveControls(),
                               [](CComCtrl* control) { return control->GetItemId() == 0 || control->IsRestricted(); });
}

bool CDialogCommon::ResetControlsToDefault() {
    if (!Hub()) return false;
    auto* converter = Hub()->GetConvDev();
    const bool hasInstallDefault = converter && converter->LoadInstallDefault();
    for (const auto& control : controls_) {
        if (!IsLive(*control)) continue;
        // The control's own default goes in first and the install default over it, limited to this
        // one item. Whatever the install default does not contain thus keeps the first value.
        control->ResetToDefault();
        if (hasInstallDefault) converter->ApplyInstallDefault(ConvDev::ItemFilter::Only({control->GetItemId()}));
    }
    return true;
}

bool CDialogCommon::OnApply() {
    for (const auto& control : controls_) {
        if (IsLive(*control)) control->OnApply();
    }
    return true;
}

void CDialogCommon::OnPaint() {
    const HWND window = GetHwnd();
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    // `EndPaint` must follow each `BeginPaint`, even when a control throws while painting.
    const ScopeExit end([&] { EndPaint(window, &paint); });
    DisableWithoutPermission();
    for (CComCtrl* control : LiveControls()) control->OnPaint();
}

void CDialogCommon::OnThemeChanged() {
    if (!Manager()) return;
    const auto& theme = Manager()->GetThemeAPI();
    theme.EnableThemeDialogTexture(GetHwnd(), theme.IsThemed() ? ETDT_ENABLE : ETDT_DISABLE);
}

void CDialogCommon::NotifyChanged() const {
    // PSM_CHANGED goes to the property sheet, the page's parent, and names the page by its window.
    // A sub-dialog has no `page_` and sends nothing.
    if (page_) SendMessageW(GetParent(GetHwnd()), PSM_CHANGED, reinterpret_cast<WPARAM>(GetHwnd()), 0);
}

}  // namespace UIProc
