// DrvDevicePropertySheets, which always has a sheet to serve.
#include "ddi/dispatcher.h"
#include "ddi/property_sheets.h"

namespace DDI {

LONG CKXInkDDI::DrvDevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter) {
    const auto* header = info ? reinterpret_cast<const DEVICEPROPERTYHEADER*>(info->lParamInit) : nullptr;
    if (!header) return kSheetFailure;
    Trace(header->hPrinter, L"DrvDevicePropertySheets_Start");
    const LONG result = ServeDeviceSheet(*info, *header, parameter);
    Trace(header->hPrinter, L"DrvDevicePropertySheets_End");
    return result;
}

}  // namespace DDI
