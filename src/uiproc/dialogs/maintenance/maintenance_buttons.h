// The buttons that run the printer's maintenance, open the status monitor or show the ink levels.
#pragma once

#include "uiproc/framework/controls/standard/buttons.h"

namespace UIProc {

/// Runs the maintenance command that the control's item names, while the current-settings pop-up is disabled.
class CIJPUtilButton : public CIconButton {
public:
    using CIconButton::CIconButton;

    bool OnClick() override;
    /// Disabled while the library that would run its command is missing.
    ControlState FilterState(ControlState state) override;
};

/// Opens the status monitor, or its preferences.
class CStatusMonitorButton : public CIconButton {
public:
    using CIconButton::CIconButton;

    bool OnClick() override;
    /// Disabled when no status monitor is installed.
    ControlState FilterState(ControlState state) override;
};

/// Shows the ink levels through the status monitor, switching the monitor on first when the user agrees.
class CInkLevelsButton : public CButton {
public:
    using CButton::CButton;

    bool OnClick() override;
    ControlState FilterState(ControlState state) override;
};

/// Opens its dialog, or with Ctrl and the third alternative key the dialog that its node names second.
class CExtendSettingButton : public CIconButton {
public:
    using CIconButton::CIconButton;

    bool OnClick() override;
};

/// A filtered state, disabled when the status library says that the hub's printer has no use for a monitor.
ControlState MonitorButtonState(DataMgr::CDataManagerInk* hub, ControlState state);

}  // namespace UIProc
