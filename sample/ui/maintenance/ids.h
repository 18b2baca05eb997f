#pragma once

#define IDC_PROGRESS_METER 7201
