// The list of the current settings, printed on this printer or another, or saved as a text file.
#pragma once

#include <string>
#include <vector>

#include "uiproc/framework/controls/control_templates.h"
#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/windows/dialog.h"
#include "uiproc/framework/windows/window_pause.h"

namespace UIProc {

/// Prints the title on the first page and the lines below it, going on to further pages; false when the job could
/// not be started or a page could not be finished.
bool PrintSettingsList(HDC dc, const std::wstring& title, const std::vector<std::wstring>& lines, bool rightToLeft);
/// A UTF-16 text file with its byte-order mark: the title and each line, each ended by CR LF.
bool WriteSettingsFile(const std::wstring& path, const std::wstring& title, const std::vector<std::wstring>& lines);

class CDialogOutputSettings : public CDialogCommon {
public:
    /// `qualityNames` names the resolution by the print-quality names rather than by its element's name.
    CDialogOutputSettings(const DialogRequest& request, bool qualityNames)
        : CDialogCommon(request), qualityNames_(qualityNames) {}

    bool OnInitDialog() override;
    bool OnDestroy() override;
    /// Each control's apply, in order, until one fails.
    bool OnApply() override;

    /// Name " : " value for each setting in priority order, after an empty line; nothing without model or texts.
    std::optional<std::vector<std::wstring>> BuildSettingsList() const;
    /// The driver's name, a blank and the list's title.
    std::wstring GetTitleText() const;
    bool IsRightToLeftLayout() const;

private:
    std::wstring ResolutionText() const;

    bool qualityNames_;
    /// Keeps the sheet's frame disabled while this dialog is open.
    WindowPause framePause_;
};

/// Prints on this printer, after the user has confirmed the paper source.
class COutputMyselfRadio : public COwnedCtrl<CDialogOutputSettings, CRadio> {
public:
    using COwnedCtrl::COwnedCtrl;
    bool OnInitDialog() override;
    void Refresh() override {}
    bool IsModified() override { return false; }
    bool OnApply() override;
};

/// Prints on a printer that the user chooses in the print dialog, which never offers this one.
class COutputSelectPrinterRadio : public COwnedCtrl<CDialogOutputSettings, CRadio> {
public:
    /// Reads the computer's printers once, when the dialog is built.
    COutputSelectPrinterRadio(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package);

    void Refresh() override {}
    bool IsModified() override { return false; }
    bool OnApply() override;
    /// The printers in the order that the system lists them.
    const std::vector<const PRINTER_INFO_2W*>& Printers() const { return printers_; }

private:
    std::vector<BYTE> buffer_;
    std::vector<const PRINTER_INFO_2W*> printers_;
};

/// Saves the list into a text file that the user names.
class COutputFileRadio : public COwnedCtrl<CDialogOutputSettings, CRadio> {
public:
    using COwnedCtrl::COwnedCtrl;
    void Refresh() override {}
    bool IsModified() override { return false; }
    bool OnApply() override;
};

}  // namespace UIProc
