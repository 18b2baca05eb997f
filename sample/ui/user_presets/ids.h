#pragma once

#define IDC_UP_LIST 7601
#define IDC_UP_MOVE_UP 7602
#define IDC_UP_MOVE_DOWN 7603
#define IDC_UP_SHOW 7604
#define IDC_UP_HIDE 7605
#define IDC_UP_RESET_ORDER 7606
#define IDC_UP_NAME 7607
#define IDC_UP_ICONS 7608
#define IDC_UP_COMMENT 7609
#define IDC_UP_DATE 7610
#define IDC_UP_SAVE 7611
#define IDC_UP_DELETE 7612
#define IDC_UP_SETTINGS 7613

/* Asked by the user preset dialog; the driver knows these numbers. */
#define MSG_PRESET_OVERWRITE 4
#define MSG_PRESET_MAXIMUM 5
#define MSG_PRESET_DELETE 6
