/* The KX_CFGX exports of kxui.dll: they edit a printer model's configuration and its UI style template.
 *
 * A session holds both documents in memory, from KX_CFGXInit or KX_CFGXInitEx to KX_CFGXExit, until KX_CFGXSave or
 * KX_CFGXUpdateREGData writes them. It is used by one thread, the one that opened it. A function id (fid) above 500
 * names one of the driver's sub-functions rather than a setting. Unless said otherwise a function answers KX_CFGX_OK
 * or one of the negative results. */
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct KX_CFGX_SESSION* KX_CFGX_HANDLE;

#define KX_CFGX_OK 0
#define KX_CFGX_NOTHING_TO_DO 1
#define KX_CFGX_NO_FOLDER (-1)
#define KX_CFGX_NO_FUNCTION (-2)
#define KX_CFGX_NO_SESSION (-3) /* also for a pointer that could not be read or written */
#define KX_CFGX_WRONG_TYPE (-4)
#define KX_CFGX_CANNOT_DISABLE (-5) /* a whole sheet or dialog */
#define KX_CFGX_TOO_LONG (-6)
#define KX_CFGX_NO_PRINTER (-8)
#define KX_CFGX_REFUSED (-101) /* a forced default */
#define KX_CFGX_BAD_ARGUMENT (-1001)
#define KX_CFGX_OUT_OF_MEMORY (-1002)
#define KX_CFGX_FAILED (-2000)

/* The state of a function, an element or a control. */
#define KX_CFGX_AVAILABLE 1
#define KX_CFGX_DISABLED 2
#define KX_CFGX_HIDDEN 3

/* ---- Sessions ---- */

/* For a driver package: `iniPath` is its INI data file. The model files are taken from `folder`, which must exist,
 * and those that it lacks from the package. */
int WINAPI KX_CFGXInit(KX_CFGX_HANDLE* session, LPCWSTR iniPath, LPCWSTR folder);
/* For an installed printer; both paths may be empty. Every mode gives the same session. */
int WINAPI KX_CFGXInitEx(KX_CFGX_HANDLE* session, LPCWSTR iniPath, LPCWSTR folder, LPCWSTR printerName, int mode);
/* Drops whatever was not saved. A null session is ignored. */
void WINAPI KX_CFGXExit(KX_CFGX_HANDLE session);

/* Writes both documents into an existing folder. A failure leaves the files that were there. */
int WINAPI KX_CFGXSave(KX_CFGX_HANDLE session, LPCWSTR folder);
/* Applies a delta document, passing over the entries that do not fit the model. */
int WINAPI KX_CFGXMergeDeltaCfgXFile(KX_CFGX_HANDLE session, LPCWSTR path);

/* ---- Defaults ---- */

#define KX_CFGX_NUMBER 1 /* `value` is an element id or an integer */
#define KX_CFGX_TEXT 2   /* `value` points to `length` characters */

/* The model's rules run, and every setting that they change gets its new value as default too. A `forced` element is
 * taken even when it is prohibited; with `applyRecommendations` the element's recommendations are followed. */
int WINAPI KX_CFGXSetDefault(KX_CFGX_HANDLE session, int fid, LONG_PTR value, int type, int length, BOOL forced,
                             BOOL applyRecommendations);
/* Makes the settings of that printer's DEVMODE the defaults. */
int WINAPI KX_CFGXSetDefaultByDevmode(KX_CFGX_HANDLE session, LPCWSTR printerName, const DEVMODEW* devmode);
/* The DEVMODE that the edited defaults give. With a null buffer, *size gets the bytes needed. KX_CFGX_FAILED, with
 * the buffer untouched, when that printer's settings could not take the defaults. */
int WINAPI KX_CFGXGetDefaultDevmode(KX_CFGX_HANDLE session, LPCWSTR printerName, DEVMODEW* buffer, DWORD* size);

/* ---- States; the getters answer the state ---- */

/* Control 0 stands for the sheet or dialog itself. */
int WINAPI KX_CFGXGetControlState(KX_CFGX_HANDLE session, int dialog, int control);
int WINAPI KX_CFGXSetControlStateOnly(KX_CFGX_HANDLE session, int dialog, int control, int state);
/* For the function or element that the control edits, and for those of any dialog that it opens. Control 0 stands for
 * all the dialog's controls. */
int WINAPI KX_CFGXSetFunctionState(KX_CFGX_HANDLE session, int dialog, int control, int state);
/* Both of the above. */
int WINAPI KX_CFGXSetControlState(KX_CFGX_HANDLE session, int dialog, int control, int state);

int WINAPI KX_CFGXGetFunctionStatus(KX_CFGX_HANDLE session, int fid);
int WINAPI KX_CFGXSetFunctionStatus(KX_CFGX_HANDLE session, int fid, int state);
/* A negative eid stands for the function. */
int WINAPI KX_CFGXGetFunctionElementStatus(KX_CFGX_HANDLE session, int fid, int eid);
int WINAPI KX_CFGXSetFunctionElementStatus(KX_CFGX_HANDLE session, int fid, int eid, int state);

/* ---- Versions ---- */

/* `length` does not count the terminator, for which the buffer must have room as well. Answers the text's length; with
 * a null or too short buffer, the `length` needed. */
int WINAPI KX_CFGXGetVersionString(KX_CFGX_HANDLE session, LPWSTR buffer, int length, DWORD unused);
/* At most 30 characters. */
int WINAPI KX_CFGXSetVersionString(KX_CFGX_HANDLE session, LPCWSTR text, DWORD unused);
/* Of several copies of a model file, the driver uses that with the highest custom version. */
int WINAPI KX_CFGXGetCustomVersion(KX_CFGX_HANDLE session, DWORD* version);
int WINAPI KX_CFGXSetCustomVersion(KX_CFGX_HANDLE session, DWORD version);
/* One more than the printer's copies have; when it has none, one more than the documents have. */
int WINAPI KX_CFGXSetCustomVersionAuto(KX_CFGX_HANDLE session, HANDLE printer);

/* ---- Integer and boolean attributes, by keyword id; the getters answer KX_CFGX_NOTHING_TO_DO for an absent one ----
 */

/* In place of an element id. */
#define KX_CFGX_FUNCTION_NODE (-1)
#define KX_CFGX_VALUE_NODE (-2)

int WINAPI KX_CFGXGetFunctionAttribute(KX_CFGX_HANDLE session, int fid, int attribute, int* value);
int WINAPI KX_CFGXSetFunctionAttribute(KX_CFGX_HANDLE session, int fid, int attribute, int value);
int WINAPI KX_CFGXGetFunctionElementAttribute(KX_CFGX_HANDLE session, int fid, int eid, int attribute, int* value);
int WINAPI KX_CFGXSetFunctionElementAttribute(KX_CFGX_HANDLE session, int fid, int eid, int attribute, int value);
int WINAPI KX_CFGXGetFunctionValueAttribute(KX_CFGX_HANDLE session, int fid, int attribute, int* value);
int WINAPI KX_CFGXSetFunctionValueAttribute(KX_CFGX_HANDLE session, int fid, int attribute, int value);

/* ---- Elements, names and the printer's fixed values ---- */

/* A copy of the element `baseEid`, which it names as its "base_eid"; the copy is not the default. */
int WINAPI KX_CFGXAddCustomElement(KX_CFGX_HANDLE session, int fid, int eid, int baseEid);
/* At most 260 characters are taken. Language 0 is for every language that has no name of its own. */
int WINAPI KX_CFGXSetFunctionNameString(KX_CFGX_HANDLE session, int fid, LPCWSTR text, DWORD language);
int WINAPI KX_CFGXSetFunctionElementNameString(KX_CFGX_HANDLE session, int fid, int eid, LPCWSTR text, DWORD language);
/* `entry` is the keyword id of an entry of "LogPrinterData". */
int WINAPI KX_CFGXGetLogPrinterData(KX_CFGX_HANDLE session, int entry, int* value);
int WINAPI KX_CFGXSetLogPrinterData(KX_CFGX_HANDLE session, int entry, int value);

/* ---- Rules; KX_CFGX_NOTHING_TO_DO for a prohibition that is there already, or when there is none to delete ---- */

typedef struct KX_CFGX_TEST {
    DWORD fid;
    DWORD eid;
    DWORD inverted; /* not 0: any element but this one */
    DWORD unused;
} KX_CFGX_TEST;

#define KX_CFGX_RECOMMEND_VALUE 0
#define KX_CFGX_RECOMMEND_DEFAULT 1
#define KX_CFGX_RECOMMEND_CURRENT 2

typedef struct KX_CFGX_RECOMMENDATION {
    DWORD fid;
    DWORD value; /* an element id or an integer */
    DWORD kind;
    DWORD unused;
} KX_CFGX_RECOMMENDATION;

/* A prohibition is known by its tests, in their order. */
int WINAPI KX_CFGXAddProhibitData(KX_CFGX_HANDLE session, const KX_CFGX_TEST* tests, int count, DWORD messageId);
int WINAPI KX_CFGXDeleteProhibitData(KX_CFGX_HANDLE session, const KX_CFGX_TEST* tests, int count);
/* `condition` may be null. */
int WINAPI KX_CFGXAddRecommendData(KX_CFGX_HANDLE session, int fid, int eid, const KX_CFGX_RECOMMENDATION* entries,
                                   int count, const KX_CFGX_TEST* condition, int conditionCount);
int WINAPI KX_CFGXDeleteRecommendData(KX_CFGX_HANDLE session, int fid, int eid);

/* ---- Installing into a printer ---- */

typedef struct KX_CFGX_SETTING {
    DWORD fid;
    DWORD value;
} KX_CFGX_SETTING;

#define KX_CFGX_PAPER_SOURCE_SIZE 0x10  /* paperSize is known */
#define KX_CFGX_PAPER_SOURCE_MEDIA 0x20 /* mediaType is known */

/* An optional paper source of the device, by the input bin's element id. */
typedef struct KX_CFGX_PAPER_SOURCE {
    WORD paperSize;
    WORD mediaType;
    BYTE flags; /* KX_CFGX_PAPER_SOURCE_SIZE, KX_CFGX_PAPER_SOURCE_MEDIA */
    BYTE reserved5[3];
    WORD eid; /* of the input bin */
    BYTE reserved10[6];
} KX_CFGX_PAPER_SOURCE;

/* Bits of KX_CFGX_DEVICE.valid. */
#define KX_CFGX_DEVICE_OPTIONS 0x2
#define KX_CFGX_DEVICE_UNITS 0x8
#define KX_CFGX_DEVICE_SOURCES 0x10
#define KX_CFGX_DEVICE_MEMORY 0x40
#define KX_CFGX_DEVICE_LANGUAGES 0x200
#define KX_CFGX_DEVICE_MODEL_CODE 0x400
#define KX_CFGX_DEVICE_VENDOR_CODE 0x40000000

/* What a tool has learnt about the device: 440 bytes. Up to sixteen paper sources stand from `sources`; those from
 * the eleventh on overlap `information` and the bytes after it, which are then read as sources too. */
typedef struct KX_CFGX_DEVICE {
    BYTE reserved0[8];
    DWORD valid;
    BYTE reserved12[12];
    WCHAR modelName[64];
    DWORD options;
    DWORD reserved156;
    DWORD languages;
    DWORD modelCode;
    DWORD vendorCode;
    DWORD units;
    DWORD memory;
    DWORD sourceCount;
    KX_CFGX_PAPER_SOURCE sources[10];
    BYTE reserved344[8];
    DWORD information; /* 0x1: the device's configuration is known, 0x2: it was read from the device */
    BYTE reserved356[84];
} KX_CFGX_DEVICE;

#define KX_CFGX_UPDATE_FILES 0           /* no data, count 0 */
#define KX_CFGX_UPDATE_SETTINGS 1        /* also `count` device settings, each a KX_CFGX_SETTING */
#define KX_CFGX_UPDATE_DEVICE 10         /* also one KX_CFGX_DEVICE */
#define KX_CFGX_UPDATE_DEVICE_BY_TOOL 11 /* the same, and the printer is marked as configured by a tool */
#define KX_CFGX_UPDATE_DEVICE_ONLY 12    /* one KX_CFGX_DEVICE; neither the documents nor the defaults */

/* Stores the documents in the printer's data, unless that holds copies whose custom version is no lower, and makes
 * their defaults the printer's default settings. A store that fails answers KX_CFGX_FAILED. */
int WINAPI KX_CFGXUpdateREGData(KX_CFGX_HANDLE session, HANDLE printer, int mode, const void* data, int count);
/* Deletes the binary caches of the printer's model files. */
int WINAPI KX_CFGXDeleteBinFiles(HANDLE printer);

/* Not supported: answers -1. */
int WINAPI ShowUIfromCFGX(void* first, void* second);

#ifdef __cplusplus
}
#endif
