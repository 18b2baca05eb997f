// compstui's callbacks for the two sheets. From INIT to DESTROY the sheet's user data owns its sheets manager.
#include "ddi/property_sheets.h"

#include <cstring>

#include "datamgr/conv_dev.h"
#include "datamgr/devmode/devmode_credentials.h"
#include "ddi/dispatcher.h"
#include "platform/guard.h"
#include "platform/module_instance.h"
#include "platform/spooler/remote_connection.h"
#include "uicore/ids.h"
#include "uiproc/dialogs/inkjet/ink_context.h"
#include "uiproc/framework/windows/call_reads.h"

namespace DDI {
namespace {

using DataMgr::CDataManagerInk;
using UIProc::CPropertySheetsManagerCommon;

constexpr LONG kSuccess = 1;

CPropertySheetsManagerCommon* ManagerOf(const PROPSHEETUI_INFO& info) {
    return reinterpret_cast<CPropertySheetsManagerCommon*>(info.UserData);
}

bool MayAdminister(CDataManagerInk& hub, wchar_t* printerName) {
    const auto* printer = hub.GetPrinterInfo2();
    if (!printerName || (printer && IsRemotePrinterConnection(TextOrEmpty(printer->pPrinterName)))) return false;
    PRINTER_DEFAULTSW access{.DesiredAccess = PRINTER_ACCESS_ADMINISTER};
    UniquePrinter opened;
    return OpenPrinterW(printerName, opened.put(), &access);
}

// What differs between the two sheets goes by the type of the header.

UIProc::ContextOptions OptionsOf(const DOCUMENTPROPERTYHEADER& header) {
    return {header.hPrinter, !(header.fMode & DM_NOPERMISSION), DataMgr::SheetKind::kDocument};
}

UIProc::ContextOptions OptionsOf(const DEVICEPROPERTYHEADER& header) {
    return {header.hPrinter, !(header.Flags & DPS_NOPERMISSION), DataMgr::SheetKind::kDevice};
}

/// A DEVMODE that lacks some of the user's choices is no result: the caller's stays as it was.
bool StoreResult(CDataManagerInk& hub, const DOCUMENTPROPERTYHEADER& header) {
    if (!(header.fMode & (DM_UPDATE | DM_COPY)) || !header.pdmOut) return true;
    auto* converter = hub.GetConvDev();
    auto devmode = converter ? converter->WriteModelToDevmode() : std::nullopt;
    if (!devmode) return false;
    // A per-user default is kept by the spooler, where no job password belongs.
    if (header.fMode & DM_USER_DEFAULT) ConvDev::KeepSecretsFor(*devmode, ConvDev::DevmodeAudience::kDefault);
    std::memcpy(header.pdmOut, &*devmode, ConvDev::kDevmodeSize);
    return true;
}

bool StoreResult(CDataManagerInk& hub, const DEVICEPROPERTYHEADER& header) {
    auto* converter = hub.GetConvProp();
    if (!converter || !ConvDev::WriteStoredPropertyData(header.hPrinter, converter->ModelToPropertyData()))
        return false;

    // This fails for every printer that is not published in a directory, which is no failure of the sheet.
    constexpr DWORD kDirectoryLevel = 7;
    PRINTER_INFO_7W publication{.dwAction = DSPRINT_UPDATE};
    SetPrinterW(header.hPrinter, kDirectoryLevel, reinterpret_cast<BYTE*>(&publication), 0);
    return true;
}

/// Whether a result could be stored at all, asked also when there is none to store.
bool CanStore(CDataManagerInk& /*hub*/, const DOCUMENTPROPERTYHEADER& /*header*/) {
    return true;
}

bool CanStore(CDataManagerInk& hub, const DEVICEPROPERTYHEADER& header) {
    return header.hPrinter && hub.GetFilePathManager();
}

template <class Header>
bool Init(PROPSHEETUI_INFO& info, const Header& header) {
    constexpr bool kDocument = std::is_same_v<Header, DOCUMENTPROPERTYHEADER>;

    info.UserData = 0;
    auto manager = std::make_unique<UIProc::CPropertySheetsManagerInk>();
    if (!header.hPrinter || !manager->Initialize(OptionsOf(header))) return false;
    CDataManagerInk& hub = *manager->GetDataManager();
    auto* model = hub.GetUICore();
    if (!model || (!kDocument && !hub.GetConvProp())) return false;

    model->SetCurrentElement(fid::kAdministrator,
                             MayAdminister(hub, header.pszPrinterName) ? toggle::kOn : toggle::kOff,
                             {.checkAndPropagate = true});
    if constexpr (kDocument) manager->LoadDevmode(header.fMode & DM_IN_BUFFER ? header.pdmIn : nullptr);
    manager->InitLanguage();

    info.Result = CPSUI_CANCEL;
    const UIProc::SheetSite site{info.hComPropSheet, info.pfnComPropSheet};
    if (!(kDocument ? manager->AddDocumentPages(site) : manager->AddDevicePages(site))) return false;
    info.UserData = reinterpret_cast<ULONG_PTR>(static_cast<CPropertySheetsManagerCommon*>(manager.release()));
    return true;
}

bool GetInfoHeader(wchar_t* printerName, PROPSHEETUI_INFO_HEADER* sheetHeader) {
    if (!sheetHeader) return false;
    sheetHeader->Flags = PSUIHDRF_PROPTITLE;
    sheetHeader->pTitle = printerName;
    sheetHeader->hInst = ModuleInstance();
    sheetHeader->IconID = 0;
    return true;
}

template <class Header>
bool SetResult(PROPSHEETUI_INFO& info, const Header& header, const SETRESULT_INFO* result) {
    const auto* manager = ManagerOf(info);
    auto* hub = manager ? manager->GetDataManager() : nullptr;
    if (!result || !hub || !CanStore(*hub, header)) return false;
    info.Result = result->Result;
    return !manager->IsAnyPageApplied() || StoreResult(*hub, header);
}

bool Destroy(PROPSHEETUI_INFO& info) {
    const std::unique_ptr<CPropertySheetsManagerCommon> manager(ManagerOf(info));
    info.UserData = 0;
    return manager != nullptr;
}

template <class Header>
LONG ServeSheet(PROPSHEETUI_INFO& info, const Header& header, LPARAM parameter) {
    // Each call reads the store and asks the monitor once, as the windows' messages do.
    const UIProc::CallReads callReads;
    const bool done = Guarded(false, [&] {
        switch (info.Reason) {
            case PROPSHEETUI_REASON_INIT: return Init(info, header);
            case PROPSHEETUI_REASON_GET_INFO_HEADER:
                return GetInfoHeader(header.pszPrinterName, reinterpret_cast<PROPSHEETUI_INFO_HEADER*>(parameter));
            case PROPSHEETUI_REASON_SET_RESULT:
                return SetResult(info, header, reinterpret_cast<const SETRESULT_INFO*>(parameter));
            case PROPSHEETUI_REASON_DESTROY: return Destroy(info);
            default: return false;
        }
    });
    return done ? kSuccess : kSheetFailure;
}

}  // namespace

LONG ServeDocumentSheet(PROPSHEETUI_INFO& info, const DOCUMENTPROPERTYHEADER& header, LPARAM parameter) {
    return ServeSheet(info, header, parameter);
}

LONG ServeDeviceSheet(PROPSHEETUI_INFO& info, const DEVICEPROPERTYHEADER& header, LPARAM parameter) {
    return ServeSheet(info, header, parameter);
}

}  // namespace DDI
