// Whether and how print jobs are captured into a file, and where the capture's temporary files go.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "uiproc/framework/controls/control_templates.h"
#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/controls/standard/text_edit.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

/// What the capture does; the last mode also holds the printer's queue.
namespace capture_mode {
constexpr uint32_t kOff = 0;
constexpr uint32_t kToFile = 1;
constexpr uint32_t kMode2 = 2;
constexpr uint32_t kHoldQueue = 3;
}  // namespace capture_mode

class CDialogOutputSpoolFileSettings : public CDialogCommon {
public:
    using CDialogCommon::CDialogCommon;

    /// Fails without its seven items; checks the stored mode's radio and the temporary folder's.
    bool OnInitDialog() override;

    /// Stores the checked mode, pausing or resuming the queue to match, then the capture file and the manual folder.
    /// From the OK button, mode 1 without a file gets the default file, which the button tells the user. False when a
    /// write, the pause or the resume failed; the others are done all the same.
    bool StoreSettings(CComCtrl* okButton);

    const std::wstring& SpoolFolder() const { return spoolFolder_; }
    std::wstring& CaptureFile() { return captureFile_; }
    std::wstring& ManualFolder() { return manualFolder_; }

private:
    bool HoldQueue(bool hold) const;

    /// Modes 0 to 3, then the automatic and the manual temporary folder.
    std::array<CRadio*, 4> modeRadios_{};
    CRadio* automaticFolder_ = nullptr;
    CRadio* manualFolderRadio_ = nullptr;
    uint32_t mode_ = capture_mode::kOff;
    bool manual_ = false;
    std::wstring captureFile_;
    std::wstring spoolFolder_;
    std::wstring manualFolder_;
    bool loaded_ = false;
};

/// A control of the spool-capture dialog; its owner is null in a dialog of another kind.
template <class T>
using CSpoolCaptureCtrl = COwnedCtrl<CDialogOutputSpoolFileSettings, T>;

class CButtonSelectOutputRSNFilePath : public CSpoolCaptureCtrl<CButton> {
public:
    using COwnedCtrl::COwnedCtrl;
    /// False when cancelled; the file stays.
    bool OnClick() override;
};

class CButtonOpenEMFFilePathFolder : public CSpoolCaptureCtrl<CButton> {
public:
    using COwnedCtrl::COwnedCtrl;
    bool OnClick() override;
};

class CButtonSelectOutputTMPFilePath : public CSpoolCaptureCtrl<CButton> {
public:
    using COwnedCtrl::COwnedCtrl;
    /// False when cancelled; the folder stays.
    bool OnClick() override;
};

class CButtonUpdateOutputSpoolFile : public CSpoolCaptureCtrl<CButton> {
public:
    using COwnedCtrl::COwnedCtrl;
    bool OnClick() override;
};

class COKButtonOutputSpoolFile : public CSpoolCaptureCtrl<COKButton> {
public:
    using COwnedCtrl::COwnedCtrl;
    /// True only when the settings were stored and the dialog closed.
    bool OnClick() override;
};

class CTextEMFFilePathFolder : public CSpoolCaptureCtrl<CText> {
public:
    using COwnedCtrl::COwnedCtrl;
    void Refresh() override;
    ControlState FilterState(ControlState /*state*/) override { return ControlState::kDisabled; }
};

}  // namespace UIProc
