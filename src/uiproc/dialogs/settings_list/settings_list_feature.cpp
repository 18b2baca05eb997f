// The type codes of the settings list's dialog and its destinations.
#include "uiproc/dialogs/inkjet/features.h"
#include "uiproc/dialogs/settings_list/settings_list_dialog.h"

namespace UIProc {
namespace {

constexpr ControlRow kControls[] = {
    {ControlType::kOutputMyselfRadio, Make<COutputMyselfRadio>},
    {ControlType::kOutputSelectPrinterRadio, Make<COutputSelectPrinterRadio>},
    {ControlType::kOutputFileRadio, Make<COutputFileRadio>},
};

constexpr DialogRow kDialogs[] = {
    {DialogType::kOutputSettings, MakeDialog<CDialogOutputSettings, false>},
    // The inkjet family names the resolution by its print-quality names.
    {DialogType::kOutputSettingsInk, MakeDialog<CDialogOutputSettings, true>},
};

}  // namespace

constinit const FeatureTable kSettingsListFeature{kControls, kDialogs};

}  // namespace UIProc
