/* The printer's user-interface defaults that live outside the DEVMODE, for installers and companion tools. */
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#define KX_UI_DEFAULTS_VERSION 1
#define KX_UI_DEFAULTS_SIZE 1024

/* The record is KX_UI_DEFAULTS_SIZE bytes; what follows the fields is zero. */
typedef struct KX_UI_DEFAULTS {
    DWORD version;         /* KX_UI_DEFAULTS_VERSION */
    DWORD revision;        /* 1 */
    DWORD monitorSetting;  /* bit 0 set: the status monitor is off */
    DWORD checkPaperThick; /* "CheckPaperThick" */
    DWORD silentMode;      /* "SilentMode" */
    DWORD fastFeedMode;    /* "FastFeedMode" */
    BYTE reserved[1000];
} KX_UI_DEFAULTS;

/* Fills the record with the defaults that apply to the DEVMODE's settings. Answers KX_UI_DEFAULTS_SIZE, also for a null
   record, which is the size question; 0 on failure. */
int WINAPI DRVUIGetUIRegDefault(const DEVMODEW* devmode, HANDLE printer, KX_UI_DEFAULTS* record);

/* Stores the record's defaults for the printer's driver, and the DEVMODE that follows the record, of the driver's
   full size, as the printer's default. Answers 1, or 0 on failure; what was stored before a failure stays. */
int WINAPI DRVUISetUIRegDefault(HANDLE printer, const KX_UI_DEFAULTS* recordAndDevmode);

#ifdef __cplusplus
}
#endif
