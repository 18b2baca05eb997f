/* The KXDI2_ exports of kxui.dll: a companion program opens a printer's settings once, reads and changes them by
 * function id (fid), element id (eid) and attribute, reads the driver's files and texts, fetches or replaces the whole
 * DEVMODE, and closes the printer again.
 *
 * KXDI2_OpenW comes first and KXDI2_Close last. In between, the settings live in the handle only: nothing is written
 * to the printer's stored DEVMODE, and changes reach the caller through KXDI2_GetDevModeW. A handle is used by one
 * thread at a time. Sizes are in bytes unless said otherwise. A size question (no buffer) answers
 * KXDI2_SIZE_ANSWERED with the size; a buffer that is too small answers KXDI2_BUFFER_TOO_SMALL with the size that is
 * needed, and holds nothing new. */
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct KXDI2_HANDLE_RECORD* KXDI2_HANDLE;

/* Results. */
#define KXDI2_OK 0
#define KXDI2_SIZE_ANSWERED 1 /* also: the driver has nothing to say, such as no name for that element */
#define KXDI2_FAILED (-1)
#define KXDI2_BAD_ARGUMENT (-2) /* a required pointer is null, or the driver refused an argument */
#define KXDI2_OUT_OF_MEMORY (-3)
#define KXDI2_BAD_HANDLE (-4) /* no handle, or a pointer that could not be read or written */
#define KXDI2_NOT_AVAILABLE (-5)
#define KXDI2_BUFFER_TOO_SMALL (-10)
#define KXDI2_UNSUPPORTED (-11) /* mode, kind or function type; also a function that the model lacks */
#define KXDI2_UNSUPPORTED_ATTRIBUTE (-12)
/* KXDI2_SetData only, and positive: the value was not taken, the setting is unchanged. A value outside the range, an
 * element that the rules prohibit now, or one that the model does not have (with KXDI2_SET_FORCED too). */
#define KXDI2_REFUSED 10

/* Modes of KXDI2_OpenW: which DEVMODE the settings start from. Any other mode answers KXDI2_UNSUPPORTED. */
#define KXDI2_MODE_PRINTER 0 /* the printer's */
#define KXDI2_MODE_DEFAULT 1 /* the installation's default, else the model's */
/* The same as KXDI2_MODE_PRINTER (even) and KXDI2_MODE_DEFAULT (odd): the handle keeps the mode, nothing else uses it.
 */
#define KXDI2_MODE_PRINTER_1000 1000
#define KXDI2_MODE_DEFAULT_1001 1001
#define KXDI2_MODE_PRINTER_2000 2000
#define KXDI2_MODE_DEFAULT_2001 2001
/* As 1000 and 1001; KXDI2_Close then puts the status-monitor switch and the device switches back. */
#define KXDI2_MODE_PRINTER_RESTORING 1100
#define KXDI2_MODE_DEFAULT_RESTORING 1101

/* Function types. */
#define KXDI2_TYPE_LIST 0
#define KXDI2_TYPE_INTEGER 2
#define KXDI2_TYPE_REAL 3
#define KXDI2_TYPE_STRING 4

/* A setting's value: the answer of KXDI2_GetData and the input of KXDI2_SetData. A string's record is
 * 16 + 2 x (length + 1) bytes and its text goes on past `value`. */
typedef struct KXDI2_VALUE {
    DWORD type;     /* KXDI2_TYPE_... */
    DWORD count;    /* 1; for a string the characters with the terminator */
    DWORD size;     /* of the whole record */
    DWORD reserved; /* 0 */
    union {
        DWORD element; /* KXDI2_TYPE_LIST */
        LONG integer;  /* KXDI2_TYPE_INTEGER */
        double real;   /* KXDI2_TYPE_REAL */
        WCHAR text[4]; /* KXDI2_TYPE_STRING, zero-terminated */
    } value;
} KXDI2_VALUE;

/* What a setting may be: the answer of KXDI2_GetRange. A list's record is 16 + 4 x count bytes, its `size` says so:
 * `count` 16-bit element ids from `elements`, then 2 x count zero bytes. `elements` runs on past its eight declared
 * entries, so allocate the size that a size question answers. The others are 32 bytes. */
typedef struct KXDI2_RANGE {
    DWORD type;
    DWORD count;
    DWORD size;
    DWORD reserved;
    union {
        WORD elements[8];
        struct {
            LONG min, max;
        } integer;
        struct {
            double min, max;
        } real;
        DWORD maxLength; /* of a string, with its terminator */
    } range;
} KXDI2_RANGE;

/* An attribute: the answer of KXDI2_GetAttributeValue. */
#define KXDI2_VALUE_INTEGER 0
#define KXDI2_VALUE_REAL 1
#define KXDI2_VALUE_BOOLEAN 2
#define KXDI2_VALUE_PAIR 3
#define KXDI2_VALUE_FOUR 4

typedef struct KXDI2_ATTRIBUTE {
    DWORD kind; /* KXDI2_VALUE_... */
    DWORD attribute;
    union {
        DWORD integer; /* also a boolean, 1 or 0 */
        double real;
        DWORD pair[2];
        DWORD four[4]; /* left, top, right, bottom for the margins */
    } value;
} KXDI2_ATTRIBUTE;

/* Sources of KXDI2_GetRange: which elements of a list count. */
#define KXDI2_RANGE_SELECTABLE 0 /* selectable now; only the current one of a locked setting */
#define KXDI2_RANGE_ALL 1        /* every element that the model offers, whatever its state */
#define KXDI2_RANGE_WITH_HIDDEN 2
#define KXDI2_RANGE_PICTURE_PRESETS 10 /* as KXDI2_RANGE_WITH_HIDDEN, and only presets that have a picture */

/* Sources of KXDI2_GetData. */
#define KXDI2_DATA_CURRENT 0
#define KXDI2_DATA_DEFAULT 1

/* Flags of KXDI2_SetData. */
#define KXDI2_SET_DEFAULT 1 /* the setting's default; the record may be null */
/* Any element that the model offers, a prohibited one too. What it recommends follows, but nothing is checked
 * again, which would move it off a prohibited element. */
#define KXDI2_SET_FORCED 2

/* Levels and pseudo attributes of KXDI2_GetAttributeValue. Attribute ids below 1000 are the model's keywords. */
#define KXDI2_LEVEL_FUNCTION 0
#define KXDI2_LEVEL_ELEMENT 1
#define KXDI2_ATTR_PAPER_SIZE 1000      /* pair: width, length */
#define KXDI2_ATTR_PAPER_MARGINS 1001   /* four: the paper's own margins */
#define KXDI2_ATTR_CURRENT_MARGINS 1002 /* four: as the current settings make them */
#define KXDI2_ATTR_EXPANSION 1003       /* four: how far a borderless page is enlarged */
#define KXDI2_ATTR_CUSTOM_LIMITS 1004   /* four: least width, least height, most width, most height */
#define KXDI2_ATTR_RESOLUTION 1005      /* pair: horizontal, vertical */
#define KXDI2_ATTR_LOGICAL 1006         /* boolean: the element's "logical" rules it out */
#define KXDI2_ATTR_USER_DEFINED 1007    /* boolean */

/* Kinds of KXDI2_GetDriverInfo. */
#define KXDI2_INFO_PRINTER_TYPE 0               /* DWORD */
#define KXDI2_INFO_TEMP_FOLDER 1                /* text: the current user's temporary folder */
#define KXDI2_INFO_HELP_FILE 2                  /* text */
#define KXDI2_INFO_BASE_RESOLUTION 3            /* DWORD */
#define KXDI2_INFO_PRINTER_YEARS 4              /* DWORD */
#define KXDI2_INFO_DISC_PRINTING 10             /* DWORD, 1 or 0 */
#define KXDI2_INFO_JOB_COMBINING_RESOURCES 1000 /* text */
#define KXDI2_INFO_JOB_COMBINING_HELP 1001      /* text */
#define KXDI2_INFO_COLOR_ATTRIBUTE 1005         /* DWORD */
#define KXDI2_INFO_REPORTED_2000 1006           /* DWORD, 1 or 0 */

/* Kinds of KXDI2_GetFunctionInfo. */
#define KXDI2_FUNCTION_PRESENT 0
#define KXDI2_FUNCTION_TYPE 1
#define KXDI2_FUNCTION_STATE 2 /* 0 usable, 1 disabled, 3 hidden, 4 locked */

/* Kinds of KXDI2_GetRscStringW. */
#define KXDI2_TEXT_FUNCTION_NAME 0     /* of `id` */
#define KXDI2_TEXT_ELEMENT_NAME 1      /* of element `secondId` of `id` */
#define KXDI2_TEXT_ELEMENT_MESSAGE 2   /* what choosing that element tells the user */
#define KXDI2_TEXT_QUALITY_NAME 3      /* `id` 3, `secondId` 0, 1 or 2 */
#define KXDI2_TEXT_RESOLUTION_NAME 100 /* `id` 5, `secondId` the resolution */
#define KXDI2_TEXT_RESOLUTION_NAME_WITH_QUALITY 101
#define KXDI2_TEXT_ELEMENT_NAME_BY_CODE 1001 /* `secondId` is the printer's code; an unknown code is unsupported */

/* Opens the printer's settings. `secondName` is kept with the handle and never read: pass L"" (null is refused). A
 * failure leaves null at `handle`. */
int WINAPI KXDI2_OpenW(LPCWSTR printerName, LPCWSTR secondName, DWORD mode, KXDI2_HANDLE* handle);
/* Releases everything that the handle holds; the settings are dropped. */
int WINAPI KXDI2_Close(KXDI2_HANDLE handle);

int WINAPI KXDI2_GetDriverInfo(KXDI2_HANDLE handle, DWORD kind, void* buffer, DWORD* size);
/* The function ids in the model's priority order; `count` is in entries. */
int WINAPI KXDI2_GetSupportFunction(KXDI2_HANDLE handle, DWORD* ids, DWORD* count);
/* Makes `ids` the priority order. */
int WINAPI KXDI2_SetSupportFunction(KXDI2_HANDLE handle, const DWORD* ids, DWORD count);
/* One DWORD, of KXDI2_FUNCTION_... */
int WINAPI KXDI2_GetFunctionInfo(KXDI2_HANDLE handle, DWORD kind, DWORD fid, DWORD* output, DWORD* size);
int WINAPI KXDI2_GetRange(KXDI2_HANDLE handle, DWORD fid, KXDI2_RANGE* range, DWORD* size, DWORD source);
int WINAPI KXDI2_GetData(KXDI2_HANDLE handle, DWORD fid, KXDI2_VALUE* value, DWORD* size, DWORD source);
/* The model's rules follow the change as in the printing preferences: what an element recommends, then the
 * prohibitions (see KXDI2_SET_FORCED). */
int WINAPI KXDI2_SetData(KXDI2_HANDLE handle, DWORD fid, const KXDI2_VALUE* value, DWORD size, DWORD flags);
int WINAPI KXDI2_GetAttributeValue(KXDI2_HANDLE handle, DWORD level, DWORD fid, DWORD eid, DWORD attribute,
                                   KXDI2_ATTRIBUTE* value, DWORD* size);
/* Sizes in characters, with the terminator. */
int WINAPI KXDI2_GetRscStringW(KXDI2_HANDLE handle, DWORD kind, DWORD id, DWORD secondId, LPWSTR buffer, DWORD* size);
/* The current settings as the driver's whole DEVMODE. */
int WINAPI KXDI2_GetDevModeW(KXDI2_HANDLE handle, DEVMODEW* buffer, DWORD* size);
/* Takes the settings of a DEVMODE; `size` is what the caller has, at least the driver's DEVMODE size. */
int WINAPI KXDI2_SetDevModeW(KXDI2_HANDLE handle, const DEVMODEW* devmode, DWORD size);

#ifdef __cplusplus
}
#endif
