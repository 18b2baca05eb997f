// How the main page's controls keep the binding edge in step with what they change.
#pragma once

#include "datamgr/log_printer.h"
#include "uicore/ids.h"
#include "uiproc/framework/context/ui_manager.h"

namespace UIProc {

/// Whether the printer keeps its binding edge whatever the layout; the controls then put it back after a change.
inline bool KeepsBinding(DataMgr::CDataManagerInk* hub) {
    const DataMgr::CLogPrinterInk* printer = hub ? hub->GetLogPrinter() : nullptr;
    return printer && (printer->capsCommon & caps_common::kKeepsBinding);
}

/// Runs `store`; where the printer keeps its binding edge, puts the edge back once the store succeeded.
template <class Store>
bool StoreKeepingBinding(CUIProcManagerCommon& manager, DataMgr::CDataManagerInk* hub, Store store) {
    const bool keep = KeepsBinding(hub);
    const uint32_t binding = keep ? manager.GetValue(fid::kBinding) : 0;
    const bool stored = store();
    if (stored && keep) manager.SetValue(fid::kBinding, binding);
    return stored;
}

}  // namespace UIProc
