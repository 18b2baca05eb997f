/* The stamp exports of kxui.dll: they draw a stamp record of the DEVMODE for the rendering side of the print path. */
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The job's values for the variables of a stamp's text. An empty field, a year of 0 and a copy number of 0 draw as
 * nothing. */
typedef struct KX_STAMP_JOB {
    SYSTEMTIME time;         /* 'date' and 'time' */
    WCHAR userName[257];     /* 'user' */
    WCHAR computerName[16];  /* 'pc' */
    WCHAR printerName[261];  /* opened to look up the text of a built-in stamp */
    WCHAR documentName[262]; /* 'doc' */
    DWORD copyNumber;        /* 'col' */
    BYTE reserved[24];
} KX_STAMP_JOB;

#define KX_STAMP_FULL_PAGE 0 /* a blank stamp gives a white bitmap */
#define KX_STAMP_PRINT 1     /* a blank stamp gives no bitmap; left and top are returned */

typedef struct KX_STAMP_REQUEST {
    LONG width; /* of the paper, in pixels */
    LONG height;
    WORD bitsPerPixel; /* 1, 4, 8, 16, 24 or 32; 0 for 1 with a text, and a picture's own depth or 24 */
    WORD mode;
    LONG left; /* out: where on the bitmap the stamp's bounding rectangle begins, at least 0 */
    LONG top;
    LONG areaWidth;  /* the bitmap's size; both 0 for that of the paper */
    LONG areaHeight; /* negative for a top-down bitmap */
    BYTE reserved[12];
} KX_STAMP_REQUEST;

/* Draws the stamp `record` into a device-independent bitmap, which the caller gives back to DeleteStampBitmap. On
 * failure, and for a blank stamp in KX_STAMP_PRINT, *info and *bits are null.
 *
 * The colour of a text has red and blue exchanged: in the colour table and in the pixels red is the first byte, where
 * a bitmap usually has blue. Pictures keep the usual order. A tile pattern whose area is the paper comes as one tile,
 * to be repeated by the caller. */
BOOL WINAPI CreateStampBitmap(BITMAPINFO** info, void** bits, const void* record, DWORD recordSize,
                              const KX_STAMP_JOB* job, DWORD jobSize, KX_STAMP_REQUEST* request, DWORD requestSize);

/* Frees *info and *bits, either of which may be null, and sets both to null. */
BOOL WINAPI DeleteStampBitmap(BITMAPINFO** info, void** bits);

#ifdef __cplusplus
}
#endif
