// The dialog that shows the list of the current settings and sends it where the user chooses.
#include "uiproc/dialogs/settings_list/settings_list_dialog.h"

#include "datamgr/conv_dev.h"
#include "uiproc/framework/context/queue_names.h"
#include "uiproc/framework/context/ui_manager.h"
#include "uiproc/framework/controls/quality/quality_lookups.h"

namespace UIProc {

using UICore::Fid;

namespace {

constexpr wchar_t kSeparator[] = L" : ";
constexpr wchar_t kNoValue[] = L"-";

/// The frame of the property sheet that the dialog is opened over, through the sub-dialogs between them: the root
/// of the page that opened the first of them. Windows and Wine differ in whether a dialog opened from a page is
/// owned by the page or by its frame; both lead there.
HWND SheetFrameOf(HWND dialog) {
    HWND window = GetParent(dialog);
    while (window) {
        if (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) return GetAncestor(window, GA_ROOT);
        if (!dynamic_cast<CDialogCommon*>(CWndBaseCommon::FromWindow(window))) return window;
        window = GetWindow(window, GW_OWNER);
    }
    return nullptr;
}

}  // namespace

bool CDialogOutputSettings::OnInitDialog() {
    // The sheet stays out of reach while the list is made. A frame that was disabled already (by the modal loop
    // of this dialog or of one below it) is left for whoever disabled it, and so is the application behind it.
    framePause_ = WindowPause(SheetFrameOf(GetHwnd()));
    return true;
}

bool CDialogOutputSettings::OnDestroy() {
    framePause_.End();
    return true;
}

bool CDialogOutputSettings::OnApply() {
    for (CComCtrl* control : LiveControls()) {
        if (!control->OnApply()) return false;
    }
    return true;
}

bool CDialogOutputSettings::IsRightToLeftLayout() const {
    return GetHwnd() && (GetWindowLongW(GetHwnd(), GWL_EXSTYLE) & (WS_EX_RTLREADING | WS_EX_LAYOUTRTL));
}

std::wstring CDialogOutputSettings::GetTitleText() const {
    const std::wstring driver = DriverNameOf(Hub());
    const auto title =
        Resource() && Manager() ? Resource()->LoadResString(Manager()->GetOutputFileIds().title) : std::nullopt;
    return driver + L" " + title.value_or(L"");
}

std::wstring CDialogOutputSettings::ResolutionText() const {
    auto* model = Model();
    const auto resolution = model->GetCurrentElement(fid::kResolution);
    if (!resolution) return kNoValue;
    std::wstring name;
    if (qualityNames_) {
        const auto& table = Manager()->GetQualityNameIds().secondTable;
        const auto position = FindResolutionIndex(*resolution, Hub());
        if (position && *position >= 0 && *position < std::ssize(table)) {
            name = Resource()->LoadResString(table[*position]).value_or(L"");
        }
    } else {
        name = Resource()->GetDisplayElementName(fid::kResolution, *resolution).value_or(L"");
    }
    wchar_t id[16]{};
    swprintf(id, std::size(id), L"(%d)", static_cast<int>(*resolution));
    return name + id;
}

std::optional<std::vector<std::wstring>> CDialogOutputSettings::BuildSettingsList() const {
    auto* model = Model();
    if (!model || !Resource() || !Manager()) return std::nullopt;
    std::vector<std::wstring> lines{L""};
    for (const auto& key : model->GetFunctionKeys(UICore::FunctionOrder::kByPriority)) {
        const Fid fid = key.GetFid();
        // Passwords count as excluded whatever the model says.
        if (model->IsExcludedFromPresets(fid) || model->IsHiddenFromSettingsList(fid)) continue;
        const std::wstring name = Resource()->GetFunctionName(fid).value_or(L"");
        std::wstring value = kNoValue;
        if (fid == fid::kResolution) {
            value = ResolutionText();
        } else if (const auto text = Manager()->GetValueText(fid)) {
            value = *text;
        }
        lines.push_back(name + kSeparator + value);
    }
    return lines;
}

}  // namespace UIProc
