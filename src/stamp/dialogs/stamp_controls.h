// The controls of the stamp dialog: each writes its value straight into the model, whose observer carries it on to
// the family's stamp manager.
#pragma once

#include "platform/handles.h"
#include "stamp/dialogs/stamp_control_base.h"
#include "uiproc/framework/controls/control_templates.h"
#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/controls/standard/combos.h"
#include "uiproc/framework/controls/standard/image_combos.h"
#include "uiproc/framework/controls/standard/number_edits.h"
#include "uiproc/framework/controls/standard/sliders.h"
#include "uiproc/framework/controls/standard/statics.h"
#include "uiproc/framework/controls/standard/text_edit.h"
#include "uiproc/framework/controls/window_subclass.h"

namespace UIProc {

class CDialogStamp;

/// The standard controls with the stamp behaviour, for the stamp functions without one of their own.
using CStampRadio = CStampCtrl<CRadio>;
using CStampText = CStampCtrl<CText>;
using CStampCheckBox = CStampCtrl<CCheckBox>;
using CStampSlider = CStampCtrl<CSlider>;
using CStampCombo = CStampCtrl<CCombo>;
using CStampSliderText = CStampCtrl<CSliderText>;
using CStampStatic = CStampCtrl<CStatic>;
using CStampMarkName = CStampCtrl<CStaticValueCurrent>;
using CStampColorComboEx = CStampCtrl<CColorComboEx>;

/// A control of the stamp dialog itself; its owner is null in a dialog of another kind.
template <class T>
using CStampDialogCtrl = COwnedCtrl<CDialogStamp, T>;

/// The stamp on an outline of the page, with the printable area framed.
class CStampMarkPicture : public CActsAtOnce<CStampStatic> {
public:
    using CActsAtOnce::CActsAtOnce;
    bool OnInitDialog() override;
    void Refresh() override;

private:
    void Paint(HDC dc);

    RECT page_{};
    RECT printable_{};
    bool painted_ = false;
    WindowSubclass subclass_;
};

/// One radio for each stamp type; a built-in text shows as a text of one's own.
class CStampTypeRadio : public CStampDialogCtrl<CStampRadio> {
public:
    using COwnedCtrl::COwnedCtrl;
    bool OnInitDialog() override;
    void Refresh() override;
    bool IsModified() override;
    ControlState FilterState(ControlState state) override;
    bool StoreValue(const StoreOptions& options) override;

private:
    bool ShowsBuiltInAsText();
};

/// A pattern position turns a picture stamp into a text stamp.
class CStampPositionCombo : public CStampDialogCtrl<CStampCombo> {
public:
    using COwnedCtrl::COwnedCtrl;
    bool StoreValue(const StoreOptions& options) override;
};

/// The stamp's text (on the short-text function) or its picture file (on the long-text function).
class CStampStringText : public CStampDialogCtrl<CStampText> {
public:
    using COwnedCtrl::COwnedCtrl;
    bool OnInitDialog() override;
    void Refresh() override;
    bool StoreValue(const StoreOptions& options) override;
    ControlState FilterState(ControlState state) override;
    bool OnNotify(WORD code) override;

    bool IsPathEdit();

protected:
    bool OnUserEdit() override;
};

/// The label of the text or path edit, shown with the edit that the type uses.
class CStampStringTextTitle : public CStampDialogCtrl<CStampStatic> {
public:
    using COwnedCtrl::COwnedCtrl;
    ControlState FilterState(ControlState state) override;
};

class CStampBrowseButton : public CStampDialogCtrl<CStampCtrl<CButton>> {
public:
    using COwnedCtrl::COwnedCtrl;
    ControlState FilterState(ControlState state) override;
    bool OnClick() override;
    bool StoreValue(const StoreOptions& /*options*/) override { return true; }
};

/// A check box for a setting about the lines of the text; enabled only for a text of two lines or more.
class CStampTextOrderCheck : public CStampDialogCtrl<CStampCheckBox> {
public:
    using COwnedCtrl::COwnedCtrl;
    ControlState FilterState(ControlState state) override;
};

/// The installed font families.
class CStampFontCombo : public CStampCombo {
public:
    using CStampCombo::CStampCombo;
    bool OnInitDialog() override;
    void Refresh() override;
    bool IsModified() override;
    bool StoreValue(const StoreOptions& options) override;
};

/// Bold, italic and the other on/off styles, as one list with many selected.
class CStampStyleList : public CStampDialogCtrl<CActsAtOnce<CStampCtrl<CListBox>>> {
public:
    using COwnedCtrl::COwnedCtrl;
    void Refresh() override;
    bool OnSelChange() override;
};

/// Checks the stamp, keeps a user stamp's stored settings in step and closes the dialog.
class CStampOKButton : public CStampDialogCtrl<COKButton> {
public:
    using COwnedCtrl::COwnedCtrl;
    bool OnInitDialog() override;
    bool OnClick() override;
};

/// The built-in and administrator stamps that the administrator can lock.
class CStampAdminLockCombo : public CCombo {
public:
    using CCombo::CCombo;
    void Refresh() override;
};

class CStampAdminLockSettingButton : public CButton {
public:
    using CButton::CButton;
    ControlState FilterState(ControlState state) override;
};

/// The maker for type 276: a picture combo when the dialog item is one.
std::unique_ptr<CComCtrl> MakeStampColorCombo(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info,
                                              CUIDataPackageCommon* package);

}  // namespace UIProc
