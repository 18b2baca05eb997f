#pragma once

#define IDC_SETTINGS_LIST_THIS_PRINTER 8101
#define IDC_SETTINGS_LIST_OTHER_PRINTER 8102
#define IDC_SETTINGS_LIST_FILE 8103

/* Asked by the settings list; the driver knows this number. */
#define MSG_SETTINGS_LIST_PRINT_HERE 19
