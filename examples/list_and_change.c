/* A companion program in C: it opens a printer's settings through the driver's KXDI2_ exports, lists the choices of
 * the orientation with their names, chooses another one and reads the DEVMODE that results.
 *
 *   list_and_change.exe "printer name"
 *
 * It finds the driver's interface DLL as any companion program does, through the spooler, and answers 0 when the
 * DEVMODE shows the new orientation. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <winspool.h>

#include "kxui/companion.h" /* every companion export; this program uses the KXDI2_ ones */

/* The orientation setting of the printer model, and its two elements. */
#define FID_ORIENTATION 16
#define EID_PORTRAIT 1
#define EID_LANDSCAPE 2

typedef int(WINAPI* OpenFn)(LPCWSTR, LPCWSTR, DWORD, KXDI2_HANDLE*);
typedef int(WINAPI* CloseFn)(KXDI2_HANDLE);
typedef int(WINAPI* GetRangeFn)(KXDI2_HANDLE, DWORD, KXDI2_RANGE*, DWORD*, DWORD);
typedef int(WINAPI* GetDataFn)(KXDI2_HANDLE, DWORD, KXDI2_VALUE*, DWORD*, DWORD);
typedef int(WINAPI* SetDataFn)(KXDI2_HANDLE, DWORD, const KXDI2_VALUE*, DWORD, DWORD);
typedef int(WINAPI* GetTextFn)(KXDI2_HANDLE, DWORD, DWORD, DWORD, LPWSTR, DWORD*);
typedef int(WINAPI* GetDevModeFn)(KXDI2_HANDLE, DEVMODEW*, DWORD*);

/* The driver's interface DLL, which the spooler names as the driver's configuration file. */
static HMODULE LoadDriverInterface(LPCWSTR printerName) {
    HANDLE printer = NULL;
    DWORD needed = 0;
    DRIVER_INFO_2W* driver;
    HMODULE module = NULL;
    if (!OpenPrinterW((LPWSTR)printerName, &printer, NULL)) return NULL;
    GetPrinterDriverW(printer, NULL, 2, NULL, 0, &needed);
    driver = (DRIVER_INFO_2W*)malloc(needed ? needed : 1);
    if (driver && GetPrinterDriverW(printer, NULL, 2, (BYTE*)driver, needed, &needed))
        module = LoadLibraryW(driver->pConfigFile);
    free(driver);
    ClosePrinter(printer);
    return module;
}

int wmain(int argc, wchar_t** argv) {
    HMODULE dll;
    OpenFn open;
    CloseFn close;
    GetRangeFn getRange;
    GetDataFn getData;
    SetDataFn setData;
    GetTextFn getText;
    GetDevModeFn getDevMode;
    KXDI2_HANDLE handle = NULL;
    KXDI2_RANGE* range = NULL;
    KXDI2_VALUE value;
    DEVMODEW* devmode = NULL;
    DWORD size, i, chosen = 0;
    int result, status = 1;

    if (argc != 2) {
        fwprintf(stderr, L"usage: list_and_change \"printer name\"\n");
        return 2;
    }
    dll = LoadDriverInterface(argv[1]);
    if (!dll) {
        fwprintf(stderr, L"The printer's driver could not be loaded.\n");
        return 1;
    }
    open = (OpenFn)(void*)GetProcAddress(dll, "KXDI2_OpenW");
    close = (CloseFn)(void*)GetProcAddress(dll, "KXDI2_Close");
    getRange = (GetRangeFn)(void*)GetProcAddress(dll, "KXDI2_GetRange");
    getData = (GetDataFn)(void*)GetProcAddress(dll, "KXDI2_GetData");
    setData = (SetDataFn)(void*)GetProcAddress(dll, "KXDI2_SetData");
    getText = (GetTextFn)(void*)GetProcAddress(dll, "KXDI2_GetRscStringW");
    getDevMode = (GetDevModeFn)(void*)GetProcAddress(dll, "KXDI2_GetDevModeW");
    if (!open || !close || !getRange || !getData || !setData || !getText || !getDevMode) {
        fwprintf(stderr, L"The driver lacks the KXDI2_ exports.\n");
        return 1;
    }

    result = open(argv[1], L"", KXDI2_MODE_PRINTER, &handle);
    if (result != KXDI2_OK) {
        fwprintf(stderr, L"KXDI2_OpenW answered %d.\n", result);
        return 1;
    }

    /* The choices: first the size of the list, then the list. */
    size = 0;
    if (getRange(handle, FID_ORIENTATION, NULL, &size, KXDI2_RANGE_SELECTABLE) != KXDI2_SIZE_ANSWERED) goto done;
    range = (KXDI2_RANGE*)calloc(1, size);
    if (!range || getRange(handle, FID_ORIENTATION, range, &size, KXDI2_RANGE_SELECTABLE) != KXDI2_OK) goto done;
    size = sizeof value;
    if (getData(handle, FID_ORIENTATION, &value, &size, KXDI2_DATA_CURRENT) != KXDI2_OK) goto done;
    wprintf(L"Orientation: %lu choices\n", (unsigned long)range->count);
    for (i = 0; i < range->count; ++i) {
        WORD eid = range->range.elements[i];
        wchar_t name[128];
        DWORD length = sizeof name / sizeof name[0];
        if (getText(handle, KXDI2_TEXT_ELEMENT_NAME, FID_ORIENTATION, eid, name, &length) != KXDI2_OK) name[0] = 0;
        wprintf(L"  %u %ls%ls\n", eid, name, eid == value.value.element ? L" (current)" : L"");
        if (eid != value.value.element) chosen = eid;
    }
    if (!chosen) goto done;

    /* The change, and the DEVMODE that carries it. */
    value.type = KXDI2_TYPE_LIST;
    value.count = 1;
    value.size = sizeof value;
    value.reserved = 0;
    value.value.element = chosen;
    result = setData(handle, FID_ORIENTATION, &value, sizeof value, 0);
    wprintf(L"KXDI2_SetData(%lu): %d\n", (unsigned long)chosen, result);
    if (result != KXDI2_OK) goto done;
    size = 0;
    if (getDevMode(handle, NULL, &size) != KXDI2_SIZE_ANSWERED) goto done;
    devmode = (DEVMODEW*)calloc(1, size);
    if (!devmode || getDevMode(handle, devmode, &size) != KXDI2_OK) goto done;
    wprintf(L"DEVMODE of %lu bytes for \"%ls\": dmOrientation %d\n", (unsigned long)size, devmode->dmDeviceName,
            devmode->dmOrientation);
    if (devmode->dmOrientation == (chosen == EID_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT)) status = 0;

done:
    free(devmode);
    free(range);
    result = close(handle);
    if (result != KXDI2_OK) status = 1;
    FreeLibrary(dll);
    if (status) fwprintf(stderr, L"The orientation could not be changed.\n");
    return status;
}
