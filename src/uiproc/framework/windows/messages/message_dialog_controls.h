// The buttons and the check box of the driver's own message box, which answer by the message's button type.
#pragma once

namespace UIProc {

class CComCtrl;

/// Whether the two controls are the message box's own OK and Cancel buttons, which hide themselves by the
/// message's button type.
bool IsStandardMessagePair(CComCtrl* first, CComCtrl* second);

}  // namespace UIProc
