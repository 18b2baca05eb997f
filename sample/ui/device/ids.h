#pragma once

#define IDC_DUPLEX_UNIT 7301
#define IDC_SETTINGS_LOCK 7302
