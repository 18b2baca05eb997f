/* Everything that kxui.dll exports for the maker's companion programs and customisation tools, for C and C++.
 * Each family has a header of its own, with its records and result codes. */
#pragma once

#include "cfgx.h"
#include "ex_functions.h"
#include "kxdd.h"
#include "kxdi2.h"
#include "password_dialog.h"
#include "stamp.h"
#include "ui_customize.h"
#include "ui_defaults.h"
