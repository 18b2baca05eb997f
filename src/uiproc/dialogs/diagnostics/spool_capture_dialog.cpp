#include "uiproc/dialogs/diagnostics/spool_capture_dialog.h"

#include <shellapi.h>
#include <shlobj.h>

#include "datamgr/data_manager.h"
#include "platform/com.h"
#include "platform/spooler/printer_data.h"
#include "platform/spooler/printer_info.h"
#include "platform/system/driver_keys.h"
#include "uicore/ids.h"
#include "uiproc/dialogs/diagnostics/diagnostic_files.h"
#include "uiproc/framework/context/queue_names.h"
#include "uiproc/framework/context/ui_manager.h"

namespace UIProc {
namespace {

constexpr wchar_t kSpoolDirectoryValue[] = L"DefaultSpoolDirectory";

int CALLBACK SelectStartFolder(HWND window, UINT message, LPARAM, LPARAM start) {
    if (message == BFFM_INITIALIZED && start) SendMessageW(window, BFFM_SETSELECTIONW, TRUE, start);
    return 0;
}

/// Where the manual temporary folder is kept: a key named for the printer itself, directly below the drivers' keys,
/// and not the queue's key below its driver's, where the other per-printer values are; folders chosen before are
/// found there.
PrinterKey ManualFolderKey(std::wstring_view printerName) {
    return {kPrinterKeyBase, printerName};
}

}  // namespace

bool CDialogOutputSpoolFileSettings::OnInitDialog() {
    const CUIProcManagerCommon* manager = Manager();
    DataMgr::CDataManagerInk* hub = Hub();
    if (!manager || !hub) return false;
    const OutputMyselfIds& ids = manager->GetOutputMyselfIds();
    for (size_t i = 0; i < modeRadios_.size(); ++i) {
        modeRadios_[i] = dynamic_cast<CRadio*>(FindControlById(ids.captureModes[i]));
        if (!modeRadios_[i]) return false;
    }
    automaticFolder_ = dynamic_cast<CRadio*>(FindControlById(ids.automaticTempFolder));
    manualFolderRadio_ = dynamic_cast<CRadio*>(FindControlById(ids.manualTempFolder));
    if (!automaticFolder_ || !manualFolderRadio_ || !FindControlById(ids.spoolFolder)) return false;

    if (!loaded_) {
        if (TRVS::CTRVSController* store = hub->GetTRVSController()) {
            captureFile_ = store->QueryStringValue(kCaptureKey, kCaptureFileValue, MAX_PATH).value_or(L"");
            const std::wstring printer = PrinterNameOf(hub);
            if (auto folder =
                    store->QueryPrinterStringValue(ManualFolderKey(printer), kManualTempFolderValue, MAX_PATH)) {
                manual_ = true;
                manualFolder_ = std::move(*folder);
            }
            mode_ = store->QueryDwordValue(kCaptureKey, kCaptureModeValue).value_or(capture_mode::kOff);
        }
        spoolFolder_ = GetPrinterDataString(hub->GetPrinterHandle(), kSpoolDirectoryValue, MAX_PATH).value_or(L"");
        loaded_ = true;
    }
    const size_t checked = mode_ < modeRadios_.size() ? mode_ : capture_mode::kOff;
    for (size_t i = 0; i < modeRadios_.size(); ++i) modeRadios_[i]->SetChecked(i == checked);
    automaticFolder_->SetChecked(!manual_);
    manualFolderRadio_->SetChecked(manual_);
    return true;
}

bool CDialogOutputSpoolFileSettings::HoldQueue(bool hold) const {
    const HANDLE printer = Hub() ? Hub()->GetPrinterHandle() : nullptr;
    const auto info = GetPrinterInfo2(printer);
    if (!info) return false;
    const bool paused = (info->Status & PRINTER_STATUS_PAUSED) != 0;
    if (paused == hold) return true;
    return SetPrinterW(printer, 0, nullptr, hold ? PRINTER_CONTROL_PAUSE : PRINTER_CONTROL_RESUME);
}

bool CDialogOutputSpoolFileSettings::StoreSettings(CComCtrl* okButton) {
    uint32_t mode = capture_mode::kOff;
    for (uint32_t i = static_cast<uint32_t>(modeRadios_.size()); i-- > 1;) {
        if (modeRadios_[i] && modeRadios_[i]->IsChecked()) {
            mode = i;
            break;
        }
    }
    const bool manual = manualFolderRadio_ && manualFolderRadio_->IsChecked();
    DataMgr::CDataManagerInk* hub = Hub();
    TRVS::CTRVSController* store = hub ? hub->GetTRVSController() : nullptr;
    if (!store) return false;

    bool stored = store->SetDwordValue(kCaptureKey, kCaptureModeValue, mode);
    // A queue that goes on printing captures nothing: the store then counts as failed, though the values stand.
    stored = HoldQueue(mode == capture_mode::kHoldQueue) && stored;
    if (okButton && captureFile_.empty() && mode == capture_mode::kToFile) {
        if (auto file = CommonDataFile(kDefaultCaptureFile)) {
            captureFile_ = std::move(*file);
            okButton->ShowControlMessage(diagnostic_message::kDefaultCaptureFile, {captureFile_});
        }
    }
    stored = store->SetStringValue(kCaptureKey, kCaptureFileValue, captureFile_) && stored;

    const std::wstring printer = PrinterNameOf(hub);
    const PrinterKey printerKey = ManualFolderKey(printer);
    if (manual) {
        stored = store->SetPrinterStringValue(printerKey, kManualTempFolderValue, manualFolder_) && stored;
    } else if (!store->DeletePrinterValue(printerKey, kManualTempFolderValue)) {
        // A folder that was never chosen is no failure.
        stored = !store->QueryPrinterStringValue(printerKey, kManualTempFolderValue) && stored;
    }
    mode_ = mode;
    manual_ = manual;
    return stored;
}

bool CButtonSelectOutputRSNFilePath::OnClick() {
    CDialogOutputSpoolFileSettings* dialog = Owner();
    if (!dialog) return false;
    auto file = AskSaveFile({.owner = OwnerOf(*this),
                             .filter = L"rsn files(*.rsn)\0*.rsn\0all files(*.*)\0*.*\0",
                             .defaultExtension = L"rsn"});
    if (!file) return false;
    dialog->CaptureFile() = std::move(*file);
    return true;
}

bool CButtonOpenEMFFilePathFolder::OnClick() {
    const CDialogOutputSpoolFileSettings* dialog = Owner();
    if (!dialog || dialog->SpoolFolder().empty()) return false;
    const auto started =
        ShellExecuteW(OwnerOf(*this), nullptr, dialog->SpoolFolder().c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(started) > 32;
}

bool CButtonSelectOutputTMPFilePath::OnClick() {
    CDialogOutputSpoolFileSettings* dialog = Owner();
    if (!dialog) return false;
    const ComScope com;
    const std::wstring start = dialog->ManualFolder();
    BROWSEINFOW browse{};
    browse.hwndOwner = OwnerOf(*this);
    browse.lpszTitle = L"";
    browse.ulFlags = BIF_RETURNONLYFSDIRS;
    browse.lpfn = SelectStartFolder;
    browse.lParam = reinterpret_cast<LPARAM>(start.c_str());
    const PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
    if (!chosen) return false;
    wchar_t folder[MAX_PATH] = {};
    const bool named = SHGetPathFromIDListW(chosen, folder);
    CoTaskMemFree(chosen);
    if (!named) return false;
    dialog->ManualFolder() = folder;
    return true;
}

bool CButtonUpdateOutputSpoolFile::OnClick() {
    CDialogOutputSpoolFileSettings* dialog = Owner();
    const bool stored = dialog && dialog->StoreSettings(nullptr);
    ShowControlMessage(stored ? diagnostic_message::kStored : diagnostic_message::kNotStored);
    return stored;
}

bool COKButtonOutputSpoolFile::OnClick() {
    CDialogOutputSpoolFileSettings* dialog = Owner();
    if (!dialog) return false;
    const bool stored = dialog->StoreSettings(this);
    if (!dialog->OnApply()) return false;
    dialog->EndModal(IDOK);
    return stored;
}

void CTextEMFFilePathFolder::Refresh() {
    if (const CDialogOutputSpoolFileSettings* dialog = Owner()) SetText(dialog->SpoolFolder());
}

}  // namespace UIProc
