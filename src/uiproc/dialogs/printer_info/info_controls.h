// The controls that show what the printer reports about itself: counters, the duplex unit, the printer ID.
#pragma once

#include "uiproc/framework/controls/control_templates.h"
#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/controls/standard/statics.h"
#include "uiproc/framework/controls/standard/text_edit.h"

namespace UIProc {

class CDialogPinfo;

/// A control of the printer-information dialog; its owner is null in a dialog of another kind.
template <class T>
using CPinfoCtrl = COwnedCtrl<CDialogPinfo, T>;

/// Whether the printer information could be read.
class CPrinterCondition : public CPinfoCtrl<CStatic> {
public:
    using COwnedCtrl::COwnedCtrl;
    void Refresh() override;
};

/// The "reading" note beside the page counters, or beside the document feeder's.
class CPrinterCondition2 : public CPinfoCtrl<CStatic> {
public:
    CPrinterCondition2(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package,
                       bool feeder)
        : COwnedCtrl(dialog, info, package), feeder_(feeder) {}
    void Refresh() override;

private:
    bool feeder_;
};

enum class PageCounter { kA = 1, kB = 2, kFeeder = 3, kBorderless = 4 };

/// One of the page counters, read only.
class CPrintPageEdit : public CPinfoCtrl<CActsAtOnce<CText>> {
public:
    CPrintPageEdit(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package,
                   PageCounter counter)
        : COwnedCtrl(dialog, info, package), counter_(counter) {}

    ControlState FilterState(ControlState state) override;
    void Refresh() override;

private:
    PageCounter counter_;
};
using CADFPaperCountEdit = CPrintPageEdit;
using CPrinterBordPageEdit = CPrintPageEdit;

/// The label of counter A or B; a printer with one total counter has only A, labelled as the total.
class CPrintPageStatic : public CPinfoCtrl<CStatic> {
public:
    /// `counter` is `PageCounter::kA` or `PageCounter::kB`.
    CPrintPageStatic(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package,
                     PageCounter counter)
        : COwnedCtrl(dialog, info, package), counter_(counter) {}

    ControlState FilterState(ControlState state) override;
    void Refresh() override;

private:
    PageCounter counter_;
};

class CPrinterPageTotalStatic : public CStatic {
public:
    using CStatic::CStatic;
    void Refresh() override;
};

/// The printer ID, 0 to 255; it can be changed once a sheet has been printed.
class CPrinterID : public CPinfoCtrl<CActsAtOnce<CText>> {
public:
    using COwnedCtrl::COwnedCtrl;

    bool OnInitDialog() override;
    ControlState FilterState(ControlState state) override;
    void Refresh() override {}
    /// Takes the printer's ID from the status, and makes the field editable or not.
    void RefreshWith(bool enable);
    bool OnApply() override;
    /// The label follows the field.
    bool Show(int command) override;

private:
    bool applicable_ = false;
    bool editable_ = false;
};

/// Prints the printer-ID sheet, or (with the user's consent) the status sheet.
class CPrinterPrnBtn : public CButton {
public:
    CPrinterPrnBtn(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package,
                   bool statusSheet)
        : CButton(dialog, info, package), statusSheet_(statusSheet) {}
    bool OnClick() override;

private:
    bool statusSheet_;
};
using CStatusSheetPrintBtn = CPrinterPrnBtn;

class CAutoDupGroup : public CPinfoCtrl<CStatic> {
public:
    using COwnedCtrl::COwnedCtrl;
    ControlState FilterState(ControlState state) override;
};

/// Whether the automatic duplex unit is installed, as the printer reports it or the user says.
class CAutoDupCheck : public CPinfoCtrl<CActsAtOnce<CCheckBox>> {
public:
    using COwnedCtrl::COwnedCtrl;

    bool OnInitDialog() override;
    ControlState FilterState(ControlState state) override;
    void Refresh() override {}
    bool OnClick() override { return true; }
    void RefreshWith(bool ready);
    bool OnApply() override;

private:
    enum class Shown { kHidden, kDisabled, kEnabled };
    bool applicable_ = false;
    Shown shown_ = Shown::kHidden;
};

}  // namespace UIProc
