/* DRVUICustomizeFunc of kxui.dll: a small, stable view of a few main settings for companion programs. They name
 * settings and values by ids of their own (KXUICF_ID_...), which the driver maps to its settings. One export carries
 * nine function numbers; a handle lives from KXUICF_OPEN to KXUICF_CLOSE and keeps the settings in between, which
 * reach the caller through KXUICF_GET_DEVMODE.
 *
 * Size rule of the functions that answer into a buffer: a buffer smaller than needed answers KXUICF_TOO_SMALL and
 * leaves the buffer and the size as they were; no buffer writes the size that is needed, and answers
 * KXUICF_TOO_SMALL when the size given was smaller. */
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct KXUICF_HANDLE_RECORD* KXUICF_HANDLE;

/* Results. */
#define KXUICF_OK 0
#define KXUICF_FAILED 1 /* a null or wrong argument, no handle, a pointer that could not be read, a model error */
#define KXUICF_TOO_SMALL 2
#define KXUICF_UNKNOWN 3 /* function number or setting id */
#define KXUICF_NOT_NOW 4 /* KXUICF_SET_VALUE: the value exists but is not allowed with the other settings */

/* Function numbers, with the arguments that each uses (the others are ignored):
 *   KXUICF_OPEN          p2 source (KXUICF_FROM_...), p3 printer name, p4 its size in bytes, p5 buffer for the
 *                        handle, p6 address of that buffer's size, which is sizeof(KXUICF_HANDLE); with
 *                        KXUICF_FROM_CALLER p7 the caller's DEVMODE and p8 the address of its size
 *   KXUICF_SET_DEVMODE   p3 DEVMODE, p4 its size, the driver's whole DEVMODE size
 *   KXUICF_GET_DEVMODE   p5 buffer, p6 size address
 *   KXUICF_GET_CHOICES   p2 setting id, p5 buffer of DWORDs, p6 size address: the values allowed now, ascending
 *   KXUICF_GET_ALL_CHOICES  as KXUICF_GET_CHOICES: every value the printer offers; for an integer its default range
 *   KXUICF_GET_VALUE     p2 setting id, p5 buffer of one DWORD, p6 size address
 *   KXUICF_SET_VALUE     p2 setting id, p3 value, p4 sizeof(DWORD)
 *   KXUICF_GET_VALUE_NAME  p2 setting id, p3 value, p4 sizeof(DWORD), p5 buffer, p6 size address (bytes)
 *   KXUICF_CLOSE */
#define KXUICF_OPEN 0
#define KXUICF_SET_DEVMODE 1
#define KXUICF_GET_DEVMODE 2
#define KXUICF_GET_CHOICES 3
#define KXUICF_GET_ALL_CHOICES 4
#define KXUICF_GET_VALUE 5
#define KXUICF_SET_VALUE 6
#define KXUICF_GET_VALUE_NAME 7
#define KXUICF_CLOSE 8

/* Sources of KXUICF_OPEN. */
#define KXUICF_FROM_DEFAULT 0 /* the installation's default DEVMODE, else the model's */
#define KXUICF_FROM_PRINTER 1
#define KXUICF_FROM_CALLER 2

/* Setting ids, with their values. */
#define KXUICF_ID_COPIES 0    /* the number */
#define KXUICF_ID_TWO_SIDED 1 /* 0 off, 1 manual, 2 automatic */
#define KXUICF_ID_COLOR 2     /* 0 grayscale, 1 colour */
#define KXUICF_ID_PAGES_PER_SHEET 3
#define KXUICF_ID_PAGE_ORDER 4
#define KXUICF_ID_PAGE_BORDERS 5
#define KXUICF_ID_BINDING 6
#define KXUICF_ID_COLLATE 7
#define KXUICF_ID_REVERSE_ORDER 8
#define KXUICF_ID_VERSION 100             /* KXUICF_GET_VALUE only: KXUICF_VERSION */
#define KXUICF_ID_MEDIA_AND_QUALITY 20000 /* the value is an index into the pairs of media type and resolution */
#define KXUICF_ID_COLOR_TOO 20001         /* as KXUICF_ID_COLOR */
#define KXUICF_ID_CALLER_KIND 20002
#define KXUICF_ID_JOB_COMBINING 20003
#define KXUICF_VERSION 0x10004

int WINAPI DRVUICustomizeFunc(KXUICF_HANDLE handle, DWORD number, DWORD p2, ULONG_PTR p3, DWORD p4, void* p5, DWORD* p6,
                              DEVMODEW* p7, DWORD* p8);

#ifdef __cplusplus
}
#endif
