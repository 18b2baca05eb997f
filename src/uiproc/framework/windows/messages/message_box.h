// Shows the messages of the style template.
#pragma once

#include "datamgr/data_manager.h"

namespace UIProc {

class CDialogCommon;
class CUIDataPackageCommon;

class CMessageDlg {
public:
    explicit CMessageDlg(CUIDataPackageCommon* package) : package_(package) {}

    /// The pressed button; IDCANCEL when the user has suppressed the message or it could not be shown.
    int Show(CDialogCommon* parent, const DataMgr::MessageInfo& message);

private:
    CUIDataPackageCommon* package_;
};

}  // namespace UIProc
