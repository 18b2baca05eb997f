// The type codes of the trace-log and spool-capture dialogs and of their buttons.
#include "uiproc/dialogs/diagnostics/spool_capture_dialog.h"
#include "uiproc/dialogs/diagnostics/trace_log_dialog.h"
#include "uiproc/dialogs/inkjet/features.h"

namespace UIProc {
namespace {

constexpr ControlRow kControls[] = {
    {ControlType::kCopyTraceLogButton, Make<CButtonRenameCopyOutputTarceLogFile>},
    {ControlType::kDeleteTraceLogButton, Make<CButtonDeleteOutputTarceLogFile>},
    {ControlType::kUpdateTraceLogButton, Make<CButtonUpdateOutputTraceLog>},
    {ControlType::kSelectCaptureFileButton, Make<CButtonSelectOutputRSNFilePath>},
    {ControlType::kOpenSpoolFolderButton, Make<CButtonOpenEMFFilePathFolder>},
    {ControlType::kSelectTempFolderButton, Make<CButtonSelectOutputTMPFilePath>},
    {ControlType::kUpdateSpoolFileButton, Make<CButtonUpdateOutputSpoolFile>},
    {ControlType::kSpoolFileOkButton, Make<COKButtonOutputSpoolFile>},
    {ControlType::kSpoolFolderText, Make<CTextEMFFilePathFolder>},
};

constexpr DialogRow kDialogs[] = {
    {DialogType::kTraceLog, MakeDialog<CDialogOutputTraceLogSettings>},
    {DialogType::kSpoolFile, MakeDialog<CDialogOutputSpoolFileSettings>},
};

}  // namespace

constinit const FeatureTable kDiagnosticsFeature{kControls, kDialogs};

}  // namespace UIProc
