// Factories are constant tables of (type code, maker).
#pragma once

#include <windows.h>

#include <memory>
#include <span>

#include "uiproc/framework/factory/type_codes.h"
#include "uiproc/framework/style/style_info.h"

namespace UIProc {

class CComCtrl;
class CDialogCommon;
class CUIDataPackageCommon;

/// A maker is never given a null dialog or node. It may answer null, as when the dialog is of the wrong kind.
struct ControlRow {
    ControlType type;
    std::unique_ptr<CComCtrl> (*make)(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info,
                                      CUIDataPackageCommon* package);
};

/// The maker for `Control(dialog, info, package, extra...)`.
template <class Control, auto... extra>
std::unique_ptr<CComCtrl> Make(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info,
                               CUIDataPackageCommon* package) {
    return std::make_unique<Control>(dialog, info, package, extra...);
}

struct DialogRequest {
    WORD dialogId = 0;
    CUIDataPackageCommon* package = nullptr;
    const UIRes::CUSTDialogInfo* info = nullptr;  ///< the dialog's own node; never null for a maker
    CDialogCommon* opener = nullptr;              ///< null when no dialog opens it
    bool fromDeviceSheet = false;                 ///< a dialog of the printer-properties sheet opens it
};

struct DialogRow {
    DialogType type;
    std::unique_ptr<CDialogCommon> (*make)(const DialogRequest& request);
};

/// The maker for `Dialog(request, extra...)`.
template <class Dialog, auto... extra>
std::unique_ptr<CDialogCommon> MakeDialog(const DialogRequest& request) {
    return std::make_unique<Dialog>(request, extra...);
}

/// The rows of one feature.
struct FeatureTable {
    std::span<const ControlRow> controls{};
    std::span<const DialogRow> dialogs{};
};

/// The object of the first table that has a row for the node's "type"; null when none has.
std::unique_ptr<CComCtrl> MakeFromTables(std::span<const FeatureTable* const> tables, CDialogCommon& dialog,
                                         const UIRes::CUSTControlInfo& info, CUIDataPackageCommon* package);
std::unique_ptr<CDialogCommon> MakeFromTables(std::span<const FeatureTable* const> tables,
                                              const DialogRequest& request);

/// How many objects the tables have made for a type code in this process, so that a walk through the sheets
/// can tell which rows it never reached.
uint32_t MadeCount(uint32_t type);

/// The framework's own tables, each defined beside its classes.
extern const FeatureTable kStandardControls;
extern const FeatureTable kMessageControls;

}  // namespace UIProc
