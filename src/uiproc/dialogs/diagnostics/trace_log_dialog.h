// The trace log's level, and a copy or the deletion of its file.
#pragma once

#include <array>
#include <cstdint>

#include "uiproc/framework/controls/control_templates.h"
#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

/// The levels that the trace writer knows.
namespace trace_mode {
constexpr uint32_t kOff = 0;
constexpr uint32_t kCalls = 1;
constexpr uint32_t kDetails = 3;
constexpr uint32_t kEverything = 19;
}  // namespace trace_mode

class CDialogOutputTraceLogSettings : public CDialogCommon {
public:
    using CDialogCommon::CDialogCommon;

    /// Fails without its four radios; checks the stored level's.
    bool OnInitDialog() override;
    /// Stores the level of the checked radio as "TraceMode2". False when it could not be written.
    bool StoreTraceMode();

private:
    /// Off, 3, 1 and 19, as the dialog-id record lists them.
    std::array<CRadio*, 4> radios_{};
    uint32_t mode_ = trace_mode::kOff;
    bool loaded_ = false;
};

class CButtonRenameCopyOutputTarceLogFile : public CButton {
public:
    using CButton::CButton;
    /// CopyFileW's answer; false also when no file was chosen.
    bool OnClick() override;
};

class CButtonDeleteOutputTarceLogFile : public CButton {
public:
    using CButton::CButton;
    /// True when the user took it back; false, after a message, when the log could not be deleted.
    bool OnClick() override;
};

class CButtonUpdateOutputTraceLog : public COwnedCtrl<CDialogOutputTraceLogSettings, CButton> {
public:
    using COwnedCtrl::COwnedCtrl;
    bool OnClick() override;
};

}  // namespace UIProc
