// The helper programs that let other computers see a shared printer's status.
#pragma once

#include "commuutil/printer_context.h"

namespace CommuUtil {

enum class SharingMode { kUnshared = 0, kShared = 1 };

/// Both are true when the helper was started.
class CCtrlRDXP {
public:
    static bool RunQBPPrgSrv(IPrinterContext& context, SharingMode mode);
    static bool RunQBPQBAPISrv(IPrinterContext& context, SharingMode mode);
};

}  // namespace CommuUtil
