#pragma once

#include "platform/handles.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

/// The driver's own message box: it fits itself to the text, and can offer not to be shown again.
class CDialogCustomMessage : public CDialogCommon {
public:
    /// The package must be initialised; it and the message are borrowed.
    CDialogCustomMessage(WORD dialogId, CUIDataPackageCommon& package, const DataMgr::MessageInfo& message);

    const DataMgr::MessageInfo& Message() const { return message_; }
    bool OnInitDialog() override;

private:
    struct Layout;

    HWND Item(WORD ctrlId) const { return GetDlgItem(GetHwnd(), ctrlId); }
    /// Each shows its part of the message and answers the size that it needs.
    SIZE SetUpIcon();
    SIZE SetUpText() const;
    Layout Measure();
    void PlaceDialog(const Layout& layout) const;
    void PlaceContent(const Layout& layout) const;
    void SetUpButtons(const Layout& layout) const;
    /// Whether the buttons are the message's own OK and Cancel, which hide themselves by the button type.
    bool IsStandardPair() const;
    /// Hides an item, unless its control class does that by itself.
    void HideUnused(WORD ctrlId) const;

    const DataMgr::MessageInfo& message_;
    const MessageDialogItemIds& ids_;
    UniqueIcon icon_;
};

}  // namespace UIProc
