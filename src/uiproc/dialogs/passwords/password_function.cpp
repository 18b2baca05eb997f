/*
 * Crosses from the dialog class to the separate password interface by a run-time cast.
 */
#include "uiproc/dialogs/passwords/password_function.h"

#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

IPasswordFunctionDialog* AsPasswordFunctionDialog(CDialogCommon* dialog) {
    return dynamic_cast<IPasswordFunctionDialog*>(dialog);
}

}  // namespace UIProc
