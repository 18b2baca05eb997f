// The buttons of the utility page that open things outside the sheet.
#pragma once

#include <string>

#include "uiproc/framework/controls/standard/buttons.h"

namespace UIProc {

/// Opens the printer's queue window.
class CPrintQueueButton : public CButton {
public:
    using CButton::CButton;
    bool OnClick() override;
};

/// Starts the light job-combining program.
class CDocStackerMiniButton : public CButton {
public:
    using CButton::CButton;
    bool OnClick() override;
};

/// Asks the communication module to show the printer's remote print log.
class CRemotePrintLogButton : public CButton {
public:
    using CButton::CButton;
    bool OnClick() override;
};

/// Opens its dialog, or with Ctrl and the first or second alternative key the trace-log or spool-capture dialog.
class CPrinterAndOptionInfoButton : public CButton {
public:
    using CButton::CButton;
    bool OnClick() override;
};

/// A button whose target it looks for when the page opens; hidden when it found none.
class CFoundTargetButton : public CButton {
public:
    using CButton::CButton;

    bool OnInitDialog() override;
    ControlState FilterState(ControlState state) override;

protected:
    /// Whether there is something to start; called once, before the button takes its first state.
    virtual bool FindTarget() = 0;
    /// The state while a target is found.
    virtual ControlState FoundState(ControlState state) { return CButton::FilterState(state); }
    bool IsTargetFound() const { return found_; }

private:
    bool found_ = false;
};

/// Starts the troubleshooting program, or else opens the support page; hidden when the registry names neither.
class CTechnicalSupportButton : public CFoundTargetButton {
public:
    using CFoundTargetButton::CFoundTargetButton;
    bool OnClick() override;

private:
    enum class Target : uint16_t { kNone = 0, kProgram = 1, kAddress = 2 };

    bool FindTarget() override;

    Target kind_ = Target::kNone;
    std::wstring target_;
};

/// Starts the software-update program, with the elevation shield.
class CDriverUpdateButton : public CFoundTargetButton {
public:
    using CFoundTargetButton::CFoundTargetButton;
    bool OnClick() override;

private:
    bool FindTarget() override;
    ControlState FoundState(ControlState state) override;

    bool newer_ = false;
    std::wstring program_;
};

}  // namespace UIProc
