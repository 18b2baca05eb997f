/* The KXDD_ exports of kxui.dll, for older companion programs. kxui.dll does not serve them itself: each call loads
 * the legacy module that the driver's INI data file names ("KXDIModule32", or "KXDIModule64" in a 64-bit process,
 * of section "ExportAPI"), calls its export of the same name with the same arguments, answers what it answers and
 * frees the module again. What the arguments mean, and what the module keeps in the caller's record, is the legacy
 * module's; a fault inside it reaches the caller.
 *
 * kxui.dll reads only the printer's name from the caller's record: */
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#define KXDD_LAYOUT_WORD_OFFSET 122 /* a WORD; KXDD_NEWER_LAYOUT or more for the newer layout */
#define KXDD_NEWER_LAYOUT 3012
#define KXDD_ANSI_NAME_OFFSET 638  /* older layout: 260 bytes, ANSI, zero-terminated */
#define KXDD_WIDE_NAME_OFFSET 1972 /* newer layout: 260 UTF-16 characters, zero-terminated */

/* What a call answers when the legacy module, or its export, cannot be found... */
#define KXDD_OPEN_NO_MODULE (-4) /* KXDD_Open */
#define KXDD_NO_MODULE (-1)      /* KXDD_GetCmdLevel, KXDD_GetData, KXDD_SetData, KXDD_GetRange; the others 0 */
/* ...and when kxui.dll has no memory for the call: KXDD_Close, KXDD_GetOrgDevMode and KXDD_GetDrivInfo answer 0,
 * KXDD_GetCmdLevel -1. */
#define KXDD_NO_MEMORY (-5)

int WINAPI KXDD_Open(void* record);
int WINAPI KXDD_Close(void* record);
int WINAPI KXDD_GetOrgDevMode(void* record, void* a);
int WINAPI KXDD_GetDrivInfo(void* record, void* a);
int WINAPI KXDD_GetCmdLevel(void* record, void* a);
int WINAPI KXDD_GetData(void* record, void* a, void* b);
int WINAPI KXDD_SetData(void* record, void* a, void* b);
int WINAPI KXDD_GetRange(void* record, void* a, void* b);

#ifdef __cplusplus
}
#endif
