#pragma once

#include "datamgr/converter_context.h"
#include "datamgr/devmode/layout.h"

namespace ConvDev {

/// Lays down the frame of a DEVMODE that holds no settings yet; the public fields that are no part of the frame stay.
/// False when the driver's name does not fit.
bool MakeDefaultDevmode(const ConverterContext& context, DriverDevmode& devmode);

/// Brings the DEVMODE's copy of the printer's capabilities up to date.
void RefreshCapabilities(const DataMgr::CLogPrinterInk& printer, DriverDevmode& devmode);

}  // namespace ConvDev
