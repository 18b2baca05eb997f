/* A companion program in C that calls each family of the driver's companion exports once:
 *
 *   companion_calls.exe "printer name" [MEDIA]     the papers that a media type allows (KXDI2_), the copies through
 *                                                  DRVUICustomizeFunc, a paper's code through DRVUIExFunc1, an
 *                                                  edited default through KX_CFGX, and a stamp drawn into a bitmap
 *   companion_calls.exe "printer name" --password  asks for a confidential job's password (DispPasswordDialog)
 *
 * MEDIA is an element id of the media type, 258 (the glossy photo paper) unless given. The program answers 0 when every
 * call answered as expected. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <winspool.h>

#include "kxui/companion.h"

/* Settings of the printer model, and some of their elements. */
#define FID_MEDIA_TYPE 1
#define FID_PAPER_SIZE 9
#define FID_COPIES 14
#define FID_STAMP 40
#define FID_STAMP_TEXT 41
#define EID_GLOSSY 258
#define EID_A4 9
#define EID_FIRST_STAMP 1

/* Where the driver's DEVMODE keeps the record of its stamp. */
#define DEVMODE_STAMP_OFFSET 1560
#define STAMP_RECORD_SIZE 736

static HMODULE dll;

/* An export of the driver, or NULL. */
#define EXPORT(type, name) ((type)(void*)GetProcAddress(dll, name))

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

typedef int(WINAPI* Kxdi2OpenFn)(LPCWSTR, LPCWSTR, DWORD, KXDI2_HANDLE*);
typedef int(WINAPI* Kxdi2CloseFn)(KXDI2_HANDLE);
typedef int(WINAPI* Kxdi2SetDataFn)(KXDI2_HANDLE, DWORD, const KXDI2_VALUE*, DWORD, DWORD);
typedef int(WINAPI* Kxdi2GetRangeFn)(KXDI2_HANDLE, DWORD, KXDI2_RANGE*, DWORD*, DWORD);
typedef int(WINAPI* Kxdi2GetDevModeFn)(KXDI2_HANDLE, DEVMODEW*, DWORD*);

/* Chooses an element of a list setting; the model's rules follow the change. */
static int Choose(KXDI2_HANDLE handle, DWORD fid, DWORD eid) {
    KXDI2_VALUE value = {KXDI2_TYPE_LIST, 1, sizeof value, 0, {0}};
    value.value.element = eid;
    return EXPORT(Kxdi2SetDataFn, "KXDI2_SetData")(handle, fid, &value, sizeof value, 0);
}

/* Sets a text setting: the record's text goes on past its head, with its terminator. */
static int SetText(KXDI2_HANDLE handle, DWORD fid, LPCWSTR text) {
    DWORD count = (DWORD)wcslen(text) + 1, size = 16 + 2 * count;
    KXDI2_VALUE* value = (KXDI2_VALUE*)calloc(1, size < sizeof(KXDI2_VALUE) ? sizeof(KXDI2_VALUE) : size);
    int result = KXDI2_OUT_OF_MEMORY;
    if (value) {
        value->type = KXDI2_TYPE_STRING;
        value->count = count;
        value->size = size;
        memcpy(value->value.text, text, 2 * count);
        result = EXPORT(Kxdi2SetDataFn, "KXDI2_SetData")(handle, fid, value, size, 0);
    }
    free(value);
    return result;
}

/* KXDI2_: the paper sizes that can be chosen once the media type is `media`. */
static int ListPapersFor(LPCWSTR printerName, DWORD media) {
    Kxdi2GetRangeFn getRange = EXPORT(Kxdi2GetRangeFn, "KXDI2_GetRange");
    KXDI2_HANDLE handle = NULL;
    KXDI2_RANGE* range = NULL;
    DWORD size = 0, i;
    int ok = 0;
    if (EXPORT(Kxdi2OpenFn, "KXDI2_OpenW")(printerName, L"", KXDI2_MODE_PRINTER, &handle) != KXDI2_OK) return 0;
    if (Choose(handle, FID_MEDIA_TYPE, media) == KXDI2_OK &&
        getRange(handle, FID_PAPER_SIZE, NULL, &size, KXDI2_RANGE_SELECTABLE) == KXDI2_SIZE_ANSWERED &&
        (range = (KXDI2_RANGE*)calloc(1, size)) != NULL &&
        getRange(handle, FID_PAPER_SIZE, range, &size, KXDI2_RANGE_SELECTABLE) == KXDI2_OK) {
        wprintf(L"Papers on media %lu:", (unsigned long)media);
        for (i = 0; i < range->count; ++i) wprintf(L" %u", range->range.elements[i]);
        wprintf(L"\n");
        ok = 1;
    }
    free(range);
    EXPORT(Kxdi2CloseFn, "KXDI2_Close")(handle);
    return ok;
}

typedef int(WINAPI* CustomizeFn)(KXUICF_HANDLE, DWORD, DWORD, ULONG_PTR, DWORD, void*, DWORD*, DEVMODEW*, DWORD*);

/* DRVUICustomizeFunc: three copies, read back from the setting and from the DEVMODE. */
static int SetThreeCopies(LPCWSTR printerName) {
    CustomizeFn call = EXPORT(CustomizeFn, "DRVUICustomizeFunc");
    KXUICF_HANDLE handle = NULL;
    DWORD handleSize = sizeof handle, copies = 0, size = sizeof copies;
    DEVMODEW* devmode = NULL;
    int ok = 0;
    if (!call ||
        call(NULL, KXUICF_OPEN, KXUICF_FROM_PRINTER, (ULONG_PTR)printerName,
             (DWORD)(sizeof(WCHAR) * (wcslen(printerName) + 1)), &handle, &handleSize, NULL, NULL) != KXUICF_OK) {
        return 0;
    }
    if (call(handle, KXUICF_SET_VALUE, KXUICF_ID_COPIES, 3, sizeof(DWORD), NULL, NULL, NULL, NULL) == KXUICF_OK &&
        call(handle, KXUICF_GET_VALUE, KXUICF_ID_COPIES, 0, 0, &copies, &size, NULL, NULL) == KXUICF_OK) {
        size = 0; /* a size question: no buffer */
        call(handle, KXUICF_GET_DEVMODE, 0, 0, 0, NULL, &size, NULL, NULL);
        devmode = (DEVMODEW*)calloc(1, size ? size : 1);
        if (devmode && call(handle, KXUICF_GET_DEVMODE, 0, 0, 0, devmode, &size, NULL, NULL) == KXUICF_OK) {
            wprintf(L"Copies: %lu, dmCopies %d\n", (unsigned long)copies, devmode->dmCopies);
            ok = copies == 3 && devmode->dmCopies == 3;
        }
    }
    free(devmode);
    call(handle, KXUICF_CLOSE, 0, 0, 0, NULL, NULL, NULL, NULL);
    return ok;
}

typedef DWORD(WINAPI* ExFunctionFn)(DWORD, DWORD, void*, void*);

/* DRVUIExFunc1: the printer's own code of the A4 paper, and the element that the code stands for. */
static int ConvertPaperCode(LPCWSTR printerName) {
    ExFunctionFn call = EXPORT(ExFunctionFn, "DRVUIExFunc1");
    KXEF_CONVERT_INPUT input = {NULL, KXEF_CONVERT_PAPER_SIZE, EID_A4};
    DWORD code = 0, eid = 0;
    int ok = 0;
    if (!call || !OpenPrinterW((LPWSTR)printerName, &input.printer, NULL)) return 0;
    if (call(KXEF_CONVERT, KXEF_CONVERT_TO_CODE, &input, &code) == KXEF_OK) {
        input.value = code;
        if (call(KXEF_CONVERT, KXEF_CONVERT_TO_ELEMENT, &input, &eid) == KXEF_OK) {
            wprintf(L"A4: the printer's code %lu, which is element %lu\n", (unsigned long)code, (unsigned long)eid);
            ok = eid == EID_A4;
        }
    }
    ClosePrinter(input.printer);
    return ok;
}

typedef int(WINAPI* CfgxInitExFn)(KX_CFGX_HANDLE*, LPCWSTR, LPCWSTR, LPCWSTR, int);
typedef void(WINAPI* CfgxExitFn)(KX_CFGX_HANDLE);
typedef int(WINAPI* CfgxGetVersionFn)(KX_CFGX_HANDLE, LPWSTR, int, DWORD);
typedef int(WINAPI* CfgxGetStatusFn)(KX_CFGX_HANDLE, int, int);
typedef int(WINAPI* CfgxSetDefaultFn)(KX_CFGX_HANDLE, int, LONG_PTR, int, int, BOOL, BOOL);
typedef int(WINAPI* CfgxGetDefaultDevmodeFn)(KX_CFGX_HANDLE, LPCWSTR, DEVMODEW*, DWORD*);
typedef int(WINAPI* CfgxSaveFn)(KX_CFGX_HANDLE, LPCWSTR);

/* KX_CFGX: edits the installed printer's model, five copies by default, and saves the edited model files into a
 * folder of its own; the printer keeps its model until KX_CFGXUpdateREGData. */
static int EditModel(LPCWSTR printerName) {
    KX_CFGX_HANDLE session = NULL;
    WCHAR version[31], folder[MAX_PATH];
    DEVMODEW* devmode = NULL;
    DWORD size = 0;
    int length, status, ok = 0;
    CfgxInitExFn initEx = EXPORT(CfgxInitExFn, "KX_CFGXInitEx");
    CfgxGetDefaultDevmodeFn getDefault = EXPORT(CfgxGetDefaultDevmodeFn, "KX_CFGXGetDefaultDevmode");
    if (!initEx || initEx(&session, L"", L"", printerName, 0) != KX_CFGX_OK) return 0;
    length = EXPORT(CfgxGetVersionFn, "KX_CFGXGetVersionString")(session, version, 30, 0);
    status = EXPORT(CfgxGetStatusFn, "KX_CFGXGetFunctionElementStatus")(session, FID_MEDIA_TYPE, EID_GLOSSY);
    wprintf(L"Model version \"%ls\"; the glossy paper is %ls\n", length >= 0 ? version : L"",
            status == KX_CFGX_AVAILABLE  ? L"available"
            : status == KX_CFGX_DISABLED ? L"disabled"
                                         : L"hidden");

    GetTempPathW(MAX_PATH - 32, folder);
    wcscat(folder, L"kxui-companion-calls");
    CreateDirectoryW(folder, NULL); /* KX_CFGXSave writes into an existing folder */
    if (EXPORT(CfgxSetDefaultFn, "KX_CFGXSetDefault")(session, FID_COPIES, 5, KX_CFGX_NUMBER, 0, FALSE, FALSE) ==
            KX_CFGX_OK &&
        getDefault(session, printerName, NULL, &size) == KX_CFGX_OK && (devmode = (DEVMODEW*)calloc(1, size)) &&
        getDefault(session, printerName, devmode, &size) == KX_CFGX_OK &&
        EXPORT(CfgxSaveFn, "KX_CFGXSave")(session, folder) == KX_CFGX_OK) {
        wprintf(L"Default copies: dmCopies %d, and the model saved\n", devmode->dmCopies);
        ok = length >= 0 && status == KX_CFGX_AVAILABLE && devmode->dmCopies == 5;
    }
    free(devmode);
    EXPORT(CfgxExitFn, "KX_CFGXExit")(session); /* drops what was not saved */
    return ok;
}

typedef BOOL(WINAPI* CreateStampFn)(BITMAPINFO**, void**, const void*, DWORD, const KX_STAMP_JOB*, DWORD,
                                    KX_STAMP_REQUEST*, DWORD);
typedef BOOL(WINAPI* DeleteStampFn)(BITMAPINFO**, void**);

/* The stamp exports: the printer's first stamp with a text of ours, taken from a DEVMODE and drawn for an A4 page at
 * 150 dpi. */
static int DrawStamp(LPCWSTR printerName) {
    KXDI2_HANDLE handle = NULL;
    DEVMODEW* devmode = NULL;
    DWORD size = 0;
    KX_STAMP_JOB job;
    KX_STAMP_REQUEST request;
    BITMAPINFO* info = NULL;
    void* bits = NULL;
    int ok = 0;
    if (EXPORT(Kxdi2OpenFn, "KXDI2_OpenW")(printerName, L"", KXDI2_MODE_PRINTER, &handle) != KXDI2_OK) return 0;
    if (Choose(handle, FID_STAMP, EID_FIRST_STAMP) == KXDI2_OK &&
        SetText(handle, FID_STAMP_TEXT, L"SAMPLE") == KXDI2_OK &&
        EXPORT(Kxdi2GetDevModeFn, "KXDI2_GetDevModeW")(handle, NULL, &size) == KXDI2_SIZE_ANSWERED &&
        (devmode = (DEVMODEW*)calloc(1, size)) != NULL &&
        EXPORT(Kxdi2GetDevModeFn, "KXDI2_GetDevModeW")(handle, devmode, &size) == KXDI2_OK) {
        ZeroMemory(&job, sizeof job);
        GetLocalTime(&job.time);
        wcsncpy(job.printerName, printerName, 260);
        wcscpy(job.documentName, L"Sample page");
        job.copyNumber = 1;
        ZeroMemory(&request, sizeof request);
        request.width = 1240; /* A4 at 150 dpi */
        request.height = 1754;
        request.mode = KX_STAMP_PRINT; /* a blank stamp would give no bitmap */
        if (EXPORT(CreateStampFn, "CreateStampBitmap")(&info, &bits, (const BYTE*)devmode + DEVMODE_STAMP_OFFSET,
                                                       STAMP_RECORD_SIZE, &job, sizeof job, &request, sizeof request) &&
            info) {
            wprintf(L"Stamp: a bitmap of %ld x %ld at %u bits, its rectangle from (%ld, %ld)\n",
                    info->bmiHeader.biWidth, info->bmiHeader.biHeight, info->bmiHeader.biBitCount, request.left,
                    request.top);
            ok = 1;
        }
        EXPORT(DeleteStampFn, "DeleteStampBitmap")(&info, &bits);
    }
    free(devmode);
    EXPORT(Kxdi2CloseFn, "KXDI2_Close")(handle);
    return ok;
}

typedef int(WINAPI* PasswordDialogFn)(HANDLE, KX_JOB_PASSWORD*, void*);

/* DispPasswordDialog: the driver's dialog for a confidential job, on this thread. */
static int AskForPassword(LPCWSTR printerName) {
    KX_JOB_PASSWORD record;
    HANDLE printer = NULL;
    int result;
    PasswordDialogFn show = EXPORT(PasswordDialogFn, "DispPasswordDialog");
    if (!show || !OpenPrinterW((LPWSTR)printerName, &printer, NULL)) return 0;
    ZeroMemory(&record, sizeof record);
    wcscpy(record.jobName, L"Payroll"); /* shown in the dialog; the user may change it */
    result = show(printer, &record, NULL);
    if (result == KXPW_CONFIRMED)
        wprintf(L"User \"%ls\", job \"%ls\", a password of %u characters\n", record.userName, record.jobName,
                (unsigned)wcslen(record.password));
    else
        wprintf(L"No password: %d\n", result);
    ClosePrinter(printer);
    return result == KXPW_CONFIRMED;
}

int wmain(int argc, wchar_t** argv) {
    DWORD media = EID_GLOSSY;
    int ok;
    if (argc < 2 || argc > 3) {
        fwprintf(stderr, L"usage: companion_calls \"printer name\" [MEDIA | --password]\n");
        return 2;
    }
    dll = LoadDriverInterface(argv[1]);
    if (!dll || !GetProcAddress(dll, "KXDI2_OpenW")) {
        fwprintf(stderr, L"The printer's driver could not be loaded.\n");
        return 1;
    }
    if (argc == 3 && wcscmp(argv[2], L"--password") == 0) {
        ok = AskForPassword(argv[1]);
    } else {
        if (argc == 3) media = wcstoul(argv[2], NULL, 10);
        ok = ListPapersFor(argv[1], media);
        ok = SetThreeCopies(argv[1]) && ok;
        ok = ConvertPaperCode(argv[1]) && ok;
        ok = EditModel(argv[1]) && ok;
        ok = DrawStamp(argv[1]) && ok;
    }
    FreeLibrary(dll);
    if (!ok) fwprintf(stderr, L"A call did not answer as expected.\n");
    return ok ? 0 : 1;
}
