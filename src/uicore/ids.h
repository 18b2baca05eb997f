// The numbers that model files and the driver agree on, one header for each kind.
//
// A "carried" setting is stored in the DEVMODE for the rendering side and means nothing to this module.
#pragma once

#include "uicore/ids/element_ids.h"
#include "uicore/ids/flag_bits.h"
#include "uicore/ids/function_ids.h"
#include "uicore/ids/message_ids.h"
#include "uicore/ids/printer_data.h"
