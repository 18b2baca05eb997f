#pragma once

// What the print system hands to a printer interface DLL, as far as MinGW's headers do not declare it.

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <winspool.h>

#include <msxml2.h>

#include <winddiui.h>

struct DOCUMENTPROPERTYHEADER {
    WORD cbSize;
    WORD Reserved;
    HANDLE hPrinter;
    LPWSTR pszPrinterName;
    DEVMODEW* pdmIn;
    DEVMODEW* pdmOut;
    DWORD cbOut;
    DWORD fMode;
};

struct DEVICEPROPERTYHEADER {
    WORD cbSize;
    WORD Flags;
    HANDLE hPrinter;
    LPWSTR pszPrinterName;
};

inline constexpr DWORD DM_ADVANCED = 0x10;
inline constexpr DWORD DM_NOPERMISSION = 0x20;
inline constexpr DWORD DM_USER_DEFAULT = 0x40;
inline constexpr WORD DPS_NOPERMISSION = 0x1;
inline constexpr WORD PROPSHEETUI_REASON_BEFORE_INIT = 5;

inline constexpr DWORD CDM_CONVERT = 1;
inline constexpr DWORD CDM_CONVERT351 = 2;
inline constexpr DWORD CDM_DRIVER_DEFAULT = 4;

inline constexpr ULONG QCP_DEVICEPROFILE = 0;
inline constexpr ULONG QCP_SOURCEPROFILE = 1;
inline constexpr ULONG QCP_PROFILEMEMORY = 1;
inline constexpr ULONG QCP_PROFILEDISK = 2;

inline constexpr int PRINTER_EVENT_CONFIGURATION_CHANGE = 0;
inline constexpr int PRINTER_EVENT_CONFIGURATION_UPDATE = 8;

struct PRINTER_EVENT_ATTRIBUTES_INFO {
    DWORD cbSize;
    DWORD dwOldAttributes;
    DWORD dwNewAttributes;
};

struct DEVQUERYPRINT_INFO {
    WORD cbSize;
    WORD Level;
    HANDLE hPrinter;
    DEVMODEW* pDevMode;
    LPWSTR pszErrorStr;
    DWORD cchErrorStr;
    DWORD cchNeeded;
};

extern "C" BOOL WINAPI DrvUpgradePrinter(DWORD level, LPBYTE upgradeInfo);

struct DRIVER_UPGRADE_INFO_1 {
    LPWSTR pPrinterName;
    LPWSTR pOldDriverDirectory;
};

struct DRIVER_UPGRADE_INFO_2 {
    LPWSTR pPrinterName;
    LPWSTR pOldDriverDirectory;
    DWORD cVersion;
    LPWSTR pName;
    LPWSTR pEnvironment;
    LPWSTR pDriverPath;
    LPWSTR pDataFile;
    LPWSTR pConfigFile;
    LPWSTR pHelpFile;
    LPWSTR pDependentFiles;
    LPWSTR pMonitorName;
    LPWSTR pDefaultDataType;
    LPWSTR pszzPreviousNames;
};

/// The job attributes at level 4. Each lower level is the beginning of the next.
struct ATTRIBUTE_INFO_4 {
    DWORD dwJobNumberOfPagesPerSide;
    DWORD dwDrvNumberOfPagesPerSide;
    DWORD dwNupBorderFlags;
    DWORD dwJobPageOrderFlags;
    DWORD dwDrvPageOrderFlags;
    DWORD dwJobNumberOfCopies;
    DWORD dwDrvNumberOfCopies;
    DWORD dwColorOptimization;  // from level 2
    short dmPrintQuality;       // from level 3
    short dmYResolution;
    DWORD dwDuplexFlags;  // level 4
    DWORD dwNupDirection;
    DWORD dwBookletFlags;
    DWORD dwScalingPercentX;
    DWORD dwScalingPercentY;
};

inline constexpr DWORD NO_BORDER_PRINT = 0x1;

inline constexpr GUID kClsidDomDocument = {
    0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
inline constexpr GUID kClsidDomDocument60 = {
    0x88D96A05, 0xF192, 0x11D4, {0xA6, 0x5F, 0x00, 0x40, 0x96, 0x32, 0x51, 0xE5}};
inline constexpr GUID kIidXmlDomDocument2 = {
    0x2933BF95, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

/// A sheet callback as compstui calls it. MinGW's header leaves out the calling convention, which on x86 is not the
/// compiler's default.
using SheetCallback = LONG(CALLBACK*)(PROPSHEETUI_INFO* info, LPARAM parameter);

/// What the print system asks of a driver's Print Ticket provider.
enum SHIMOPTS { PTSHIM_DEFAULT = 0, PTSHIM_NOSNAPSHOT = 1 };

struct IPrintTicketProvider : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetSupportedVersions(HANDLE printer, INT** versions, INT* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE BindPrinter(HANDLE printer, INT version, SHIMOPTS* options, DWORD* devmodeFlags,
                                                  INT* namespaceCount, BSTR** namespaces) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryDeviceNamespace(BSTR* deviceNamespace) = 0;
    virtual HRESULT STDMETHODCALLTYPE ConvertPrintTicketToDevMode(IXMLDOMDocument2* ticket, ULONG sizeIn,
                                                                  DEVMODEW* devmodeIn, ULONG* sizeOut,
                                                                  DEVMODEW** devmodeOut) = 0;
    virtual HRESULT STDMETHODCALLTYPE ConvertDevModeToPrintTicket(ULONG size, DEVMODEW* devmode,
                                                                  IXMLDOMDocument2* ticket) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPrintCapabilities(IXMLDOMDocument2* ticket,
                                                           IXMLDOMDocument2** capabilities) = 0;
    virtual HRESULT STDMETHODCALLTYPE ValidatePrintTicket(IXMLDOMDocument2* ticket) = 0;
};

inline constexpr IID kIidPrintTicketProvider = {
    0xBB5116DB, 0x0A23, 0x4C3A, {0xA6, 0xB6, 0x89, 0xE5, 0x55, 0x8D, 0xFB, 0x5D}};
/// The class that the print system asks every driver for.
inline constexpr CLSID kClsidPrintTicketProvider = {
    0x46AC151B, 0x8490, 0x4531, {0x96, 0xCC, 0x55, 0xBF, 0x2B, 0xF1, 0x9E, 0x11}};
/// `ValidatePrintTicket`'s answer for a ticket that it could process.
inline constexpr HRESULT kPtConflictResolved = 0x00040002;
inline constexpr HRESULT kVersionNotSupported = static_cast<HRESULT>(0x80040001);

extern "C" {
BOOL WINAPI DrvConvertDevMode(LPWSTR printerName, DEVMODEW* in, DEVMODEW* out, LONG* needed, DWORD mode);
DWORD WINAPI DrvDeviceCapabilities(HANDLE printer, LPWSTR deviceName, WORD capability, void* out, DEVMODEW* devmode);
LONG WINAPI DrvDevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter);
LONG WINAPI DrvDocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter);
BOOL WINAPI DevQueryPrintEx(DEVQUERYPRINT_INFO* info);
BOOL WINAPI DrvQueryColorProfile(HANDLE printer, DEVMODEW* devmode, ULONG mode, void* profile, ULONG* size,
                                 ULONG* flags);
BOOL WINAPI DrvQueryJobAttributes(HANDLE printer, DEVMODEW* devmode, DWORD level, BYTE* attributes);
BOOL WINAPI DrvUpgradePrinter(DWORD level, BYTE* upgradeInfo);
}
