/* DispPasswordDialog of kxui.dll: asks the user for the user name, job name and password of a confidential job, in
 * the driver's job password dialog, and hands them back in the caller's record. */
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The caller's record. Each text ends with a zero within its field; the first eight bytes are the caller's own. */
typedef struct KX_JOB_PASSWORD {
    BYTE reserved[8];
    WCHAR password[8];
    WCHAR userName[16];
    WCHAR jobName[16];
} KX_JOB_PASSWORD;

/* Results. */
#define KXPW_NO_DIALOG 0 /* no UI context could be made for the printer, or the handle is null */
#define KXPW_CONFIRMED 1 /* confirmed; or the dialog could not be shown and the defaults were filled in */
/* Cancelled, confirmed without a password, or failed before the dialog was shown; also when the dialog could not be
 * shown and neither the record nor the driver's settings hold a password. */
#define KXPW_FAILED 2

/* Shows the dialog without an owner window, on the caller's thread, which must be able to run a modal dialog. The
 * record's texts that are not empty are shown in it. The record changes with KXPW_CONFIRMED, and when the dialog was
 * confirmed without a password, which answers KXPW_FAILED with the names typed and an empty password. `reserved` is
 * not used. */
int WINAPI DispPasswordDialog(HANDLE printer, KX_JOB_PASSWORD* record, void* reserved);

#ifdef __cplusplus
}
#endif
