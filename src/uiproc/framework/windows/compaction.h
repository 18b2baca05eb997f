#pragma once

namespace UIProc {

class CDialogCommon;

/// Closes the gaps that the groups of functions which this printer lacks would leave, and shrinks the dialog by as
/// much, in the way that the dialog's node of the style template asks for. To be done once for a window.
void CompactLayout(const CDialogCommon& dialog);

}  // namespace UIProc
