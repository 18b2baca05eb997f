/* DRVUIExFunc1 of kxui.dll: what the job-processing companion needs to know about a job and its printer before the
 * job prints. One export carries every function: DRVUIExFunc1(function, sub-function, input, output).
 *
 * Results: KXEF_OK, KXEF_FAILED (also for a missing input or output), KXEF_UNKNOWN for an unknown function or
 * sub-function, and when the driver could not make its object for the call. Fields that hold an address or a handle
 * are pointer-sized; in a 32-bit process every record has exactly the sizes given below. Texts end with a zero within
 * their field, and unused bytes are zero. */
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#define KXEF_OK 1
#define KXEF_FAILED 999
#define KXEF_UNKNOWN 0

/* Functions, with their input and output records. */
#define KXEF_GET_PREPRINT_DATA 8 /* KXEF_JOB_...; KXEF_PREPRINT_INPUT -> KXEF_PREPRINT_DATA1, 2 or 3 */
#define KXEF_FREE_STATUS 9       /* input: the status object of a KXEF_PREPRINT_DATA record */
#define KXEF_GET_DEVICE_ID 10    /* KXEF_DEVICE_ID_INPUT -> KXEF_DEVICE_ID_OUTPUT */
#define KXEF_FREE_DEVICE_ID 11   /* input: the buffer of KXEF_DEVICE_ID_OUTPUT */
#define KXEF_NOTIFY_JOB 20       /* KXEF_JOB_NOTICE_INPUT: the status monitor's notice for the job */
#define KXEF_CONVERT 30          /* sub-function 0 or 1; KXEF_CONVERT_INPUT -> one DWORD */
#define KXEF_CHECK_PRINT_MODE 40 /* sub-function KXEF_PRINT_MODE_...; KXEF_PRINT_MODE_INPUT -> one DWORD */

/* Sub-functions of KXEF_GET_PREPRINT_DATA. */
#define KXEF_JOB_SETTINGS 0 /* -> KXEF_PREPRINT_DATA1 */
#define KXEF_JOB_IDENTITY 1 /* -> KXEF_PREPRINT_DATA2 */
#define KXEF_JOB_MONITOR 2  /* -> KXEF_PREPRINT_DATA3 */

#define KXEF_CONVERT_TO_CODE 0    /* an element id to the printer's code */
#define KXEF_CONVERT_TO_ELEMENT 1 /* the printer's code to an element id */
#define KXEF_CONVERT_INPUT_BIN 0  /* selectors of KXEF_CONVERT_INPUT */
#define KXEF_CONVERT_PAPER_SIZE 1
#define KXEF_CONVERT_MEDIA_TYPE 2

/* A bit of the sub-function of KXEF_CHECK_PRINT_MODE, and of its output. The output's other bits are kept. */
#define KXEF_PRINT_MODE_BANDING 0x1

/* Bits of the replay option, named for the condition that sets them. */
#define KXEF_REPLAY_INK_CHECK 0x1
#define KXEF_REPLAY_COMPOSITE_BLACK_WARNING 0x8
#define KXEF_REPLAY_COMPOSITE_BLACK_NO_WARNING 0x10
#define KXEF_REPLAY_STATUS_18 0x20
#define KXEF_REPLAY_STATUS_1C 0x200
#define KXEF_REPLAY_PAPER_THICKNESS 0x400
#define KXEF_REPLAY_DISC_TRAY_REPORTED 0x2000     /* the printer reports the disc tray, which is not chosen */
#define KXEF_REPLAY_DISC_TRAY_NOT_REPORTED 0x4000 /* the disc tray is chosen, and the printer does not report it */
#define KXEF_REPLAY_BLACK_ONLY_WARNING 0x10000
#define KXEF_REPLAY_BLACK_ONLY_NO_WARNING 0x20000
#define KXEF_REPLAY_PRINTER_STATE 0x40000
#define KXEF_REPLAY_MEDIA_CHECK 0x80000
#define KXEF_REPLAY_MECWT 0x100000
#define KXEF_REPLAY_FAST_MONOCHROME_WARNING 0x200000
#define KXEF_REPLAY_FAST_MONOCHROME 0x400000
#define KXEF_REPLAY_STATUS_39 0x800000
#define KXEF_REPLAY_BANDING_FILE_MISSING 0x1000000

#define KXEF_TEXT_SIZE 260

#pragma pack(push, 2)

typedef struct KXEF_PREPRINT_INPUT {
    DEVMODEW* devmode;
    HANDLE printer;
    void* status; /* a status object of an earlier call, or NULL for a new one */
    DWORD jobId;  /* sub-functions 1 and 2 */
    DWORD reserved;
} KXEF_PREPRINT_INPUT;

typedef struct KXEF_PREPRINT_DATA1 {
    DWORD replayOption;
    void* status; /* the input's, or one made for the call: free it with KXEF_FREE_STATUS */
    DWORD reserved8;
    DWORD reserved12;
    WORD paperSize; /* the output paper when the page is zoomed, else the paper size */
    WCHAR inputBin[KXEF_TEXT_SIZE];
    WCHAR mediaType[KXEF_TEXT_SIZE];
    WCHAR paperName[KXEF_TEXT_SIZE];
    BYTE reserved1578[64];
} KXEF_PREPRINT_DATA1;

typedef struct KXEF_PREPRINT_DATA2 {
    DWORD replayOption;
    DWORD reserved4;
    DWORD reserved8;
    WORD paperSize;
    WORD reserved14;
    void* status;
    WCHAR inputBin[KXEF_TEXT_SIZE];
    WCHAR mediaType[KXEF_TEXT_SIZE];
    WCHAR paperName[KXEF_TEXT_SIZE];
    BYTE reserved1580[64];
    WCHAR jobPassword[8]; /* these three only for a confidential job */
    WCHAR userName[16];
    WCHAR jobName[16];
} KXEF_PREPRINT_DATA2;

typedef struct KXEF_PREPRINT_DATA3 {
    KXEF_PREPRINT_DATA2 data2;
    WCHAR monitorProgram[KXEF_TEXT_SIZE];
    WCHAR monitorCommandLine[KXEF_TEXT_SIZE];
    DWORD monitorCommandFilled;
    BYTE reserved2768[20];
    BYTE serialNumber[10]; /* ANSI, not terminated, when the monitor is off */
    BYTE reserved2798[54];
} KXEF_PREPRINT_DATA3;

typedef struct KXEF_DEVICE_ID_INPUT {
    HANDLE printer;
    const WCHAR* driverName;
    const WCHAR* printerName;
    DWORD noQuery; /* non-zero: only what is cached, without asking the printer */
} KXEF_DEVICE_ID_INPUT;

typedef struct KXEF_DEVICE_ID_OUTPUT {
    WCHAR* deviceId; /* NULL on entry; free it with KXEF_FREE_DEVICE_ID */
    DWORD length;    /* in characters, with the terminator */
} KXEF_DEVICE_ID_OUTPUT;

typedef struct KXEF_JOB_NOTICE_INPUT {
    HANDLE printer;
    DWORD jobId;
} KXEF_JOB_NOTICE_INPUT;

typedef struct KXEF_CONVERT_INPUT {
    HANDLE printer;
    DWORD selector;
    DWORD value;
} KXEF_CONVERT_INPUT;

typedef struct KXEF_PRINT_MODE_INPUT {
    HANDLE printer;
    DEVMODEW* devmode;
} KXEF_PRINT_MODE_INPUT;

#pragma pack(pop)

DWORD WINAPI DRVUIExFunc1(DWORD function, DWORD subFunction, void* input, void* output);

#ifdef __cplusplus
}
#endif
