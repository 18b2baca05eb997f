// DrvDocumentPropertySheets, and what it does without a sheet: answer the DEVMODE's size, or validate a DEVMODE.
#include <cstring>

#include "datamgr/conv_dev.h"
#include "datamgr/data_manager.h"
#include "ddi/dispatcher.h"
#include "ddi/load_modes.h"
#include "ddi/property_sheets.h"

namespace DDI {
namespace {

LONG SimpleDocumentProperties(DOCUMENTPROPERTYHEADER& header) {
    header.cbOut = ConvDev::kDevmodeSize;
    if (header.fMode == 0 || !header.pdmOut) return ConvDev::kDevmodeSize;
    if (!(header.fMode & (DM_UPDATE | DM_COPY))) return IDOK;

    DataMgr::CDataManagerInk hub({.printer = header.hPrinter, .loadMode = kDocumentLoadMode, .readsStoreOnce = true});
    auto* converter = hub.GetConvDev();
    if (!converter) return kSheetFailure;
    const DEVMODEW* in = header.fMode & DM_IN_BUFFER ? header.pdmIn : nullptr;
    const auto devmode = converter->ConvertDevmode(ConvDev::DevmodeBytes(in));
    if (!devmode) return kSheetFailure;
    std::memcpy(header.pdmOut, &*devmode, ConvDev::kDevmodeSize);
    return IDOK;
}

}  // namespace

LONG CKXInkDDI::DrvDocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter) {
    auto* header = reinterpret_cast<DOCUMENTPROPERTYHEADER*>(info ? info->lParamInit : parameter);
    if (!header) return kSheetFailure;
    Trace(header->hPrinter, L"DrvDocumentPropertySheets_Start");
    const LONG result = info ? ServeDocumentSheet(*info, *header, parameter) : SimpleDocumentProperties(*header);
    Trace(header->hPrinter,
          info ? L"DrvDocumentPropertySheets_End" : L"DrvDocumentPropertySheets_End(SimpleDocumentProperties)");
    return result;
}

}  // namespace DDI
