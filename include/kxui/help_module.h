/* The help module: the library that "HelpModule" in the driver's INI data file names. It shows all help; the driver
 * loads it when a user interface starts, and does not start without it. */
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The second argument of ShowHelp. */
#define KXHELP_COMMAND_SHOW_TOPIC 1

/* KXHELP_REQUEST.display */
#define KXHELP_DISPLAY_PAGE 0    /* a Help button: help on a whole page or dialog */
#define KXHELP_DISPLAY_CONTROL 1 /* F1, the question mark or the context menu: help on one control */

typedef struct KXHELP_REQUEST {
    DWORD size;      /* of this record: 24 */
    DWORD topic;     /* "helpid" in the style template; may be 0 */
    DWORD parameter; /* the printer family's constant */
    WORD display;
    BYTE reserved[10]; /* zero */
} KXHELP_REQUEST;

/* Opens the help content that "HelpResModule" names and fills in a handle. Only 1 means success. */
int WINAPI InitializeHelp(DWORD* handle, LPCWSTR helpFile);
int WINAPI ShowHelp(DWORD handle, DWORD command, const KXHELP_REQUEST* request);
/* Closes whatever the module shows. */
int WINAPI CloseHelp(DWORD handle);
/* Frees a handle other than 0, after CloseHelp. */
int WINAPI ReleaseHelp(DWORD handle);

#ifdef __cplusplus
}
#endif
