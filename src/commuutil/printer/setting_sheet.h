// The sheets that the printer prints about itself.
#pragma once

#include <windows.h>

#include <cstdint>

#include "commuutil/printer_context.h"
#include "platform/bytes.h"

namespace CommuUtil {

/// Both are true when the whole job was spooled to the context's printer, and false without the context's printer or
/// model.
class CSettingSheetPrinter {
public:
    static bool PrintPrinterIdSheet(IPrinterContext& context);
    static bool PrintStatusSheet(IPrinterContext& context);

    /// The bytes of the sheets, for a model of these ink capability bits (`caps_ink1`), at that local time.
    static Bytes BuildPrinterIdSheet(uint32_t capsInk1, const SYSTEMTIME& now);
    static Bytes BuildStatusSheet(uint32_t capsInk1);
};

}  // namespace CommuUtil
