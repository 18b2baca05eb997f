/* Ids of the sample that several of its folders use. Each folder's own ids are in its ids.h; a dialog's items take
 * the numbers after the dialog's. */
#pragma once

#define IDC_STATIC (-1)
#define IDC_OK 1
#define IDC_CANCEL 2
#define IDC_HELP_BUTTON 9

#define IDD_MAIN 7000
#define IDD_MORE_OPTIONS 7100
#define IDD_MAINTENANCE 7200
#define IDD_DEVICE 7300
#define IDD_BORDERLESS 7400
#define IDD_LAYOUT 7450
#define IDD_IMAGE_OPTIONS 7500
#define IDD_HEADER_FOOTER 7550
#define IDD_USER_PRESETS 7600
#define IDD_BINDING 7700
#define IDD_POSTER 7800
#define IDD_COLOR 7900
#define IDD_SETTINGS_LIST 8100
#define IDD_STAMP 8200
#define IDD_USER_STAMP 8300
#define IDD_COPY_GUARD 8400
#define IDD_USER_COPY_GUARD 8500
#define IDD_PRINTER_INFO 8800
#define IDD_MANUAL_PRINTER_INFO 8850

/* A message's "captionid", "iconid" and "buttontype" */
#define CAPTION_DRIVER_NAME -1
#define CAPTION_ELEMENT_NAME -2
#define ICON_WARNING -1
#define ICON_INFORMATION -2
#define ICON_QUESTION -3
#define ICON_ERROR -4
#define BUTTONS_OK 0
#define BUTTONS_OK_CANCEL 1
#define BUTTONS_CONTINUE_STOP 3
#define BUTTONS_YES_NO 5

/* A dialog's "flag": how it closes the gaps of settings that the printer lacks */
#define COMPACT_ROWS 1
#define COMPACT_COLUMNS 2

/* Styles for the resource scripts */
#define PAGE_STYLE DS_SHELLFONT | WS_CHILD | WS_CAPTION
#define DIALOG_STYLE DS_SHELLFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU
#define DROP_LIST CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
#define UP_DOWN UDS_ARROWKEYS | UDS_NOTHOUSANDS
#define FIRST_RADIO WS_GROUP | WS_TABSTOP
#define PICTURE_RADIO BS_AUTORADIOBUTTON | BS_PUSHLIKE | BS_ICON

/* The stamp text's variables */
#define IDD_STAMP_VARIABLES 8650

/* The print adjustments and the job accounting, from the More Options page */
#define IDD_PRINT_ADJUSTMENTS 8900
#define IDD_ACCOUNTING 8950
