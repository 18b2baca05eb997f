#pragma once

/* The circle's focus control, the line that widens, the group that it narrows to and the buttons at the right edge
 * have the ids that the driver's family gives them (kxui/resource_ids.h). */
#define IDC_COLOR_METHOD_CIRCLE 7901
#define IDC_COLOR_METHOD_SLIDERS 7902
#define IDC_COLOR_CIRCLE 7903
#define IDC_COLOR_CIRCLE_X_SPIN 7904
#define IDC_COLOR_CIRCLE_Y 7905
#define IDC_COLOR_CIRCLE_Y_SPIN 7906
#define IDC_COLOR_DENSITY 7907
#define IDC_COLOR_CYAN 7908
#define IDC_COLOR_MAGENTA 7909
#define IDC_COLOR_YELLOW 7910
#define IDC_COLOR_BRIGHTNESS 7911
#define IDC_COLOR_CONTRAST 7912
#define IDC_COLOR_SATURATION 7913
#define IDC_COLOR_REFERENCE 7914
#define IDC_COLOR_ADJUSTED 7915
#define IDC_COLOR_MODE_LABEL 7916
#define IDC_COLOR_MODE 7917
#define IDC_COLOR_RESET 7918
#define IDC_COLOR_PREVIEW_GROUP 7919
#define IDC_COLOR_MANAGE_CONTROLS 7920
#define IDC_COLOR_MANAGE_PHOTO 7921
#define IDC_COLOR_MANAGE_ICM 7922
#define IDC_COLOR_MANAGE_OFF 7923
