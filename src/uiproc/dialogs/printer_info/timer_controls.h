// The controls of the three power timers: one template of each kind, over the record's index.
#pragma once

#include <string>

#include "uiproc/dialogs/printer_info/timer_record.h"
#include "uiproc/framework/controls/control_templates.h"
#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/controls/standard/combos.h"
#include "uiproc/framework/controls/standard/statics.h"

namespace UIProc {

class CDialogPinfo;

/// What the controls of one record share: the dialog that keeps the record, and its index.
class CTimerComCtrl {
public:
    CTimerComCtrl(CDialogCommon* dialog, int index);
    virtual ~CTimerComCtrl() = default;

    /// Runs once the records are read.
    virtual void Setup() {}
    virtual void RefreshRecord() {}
    /// Null outside the printer-information dialog.
    TimerRecord* GetRecord() const;
    std::wstring FormatValue(UIRes::IUIResource* resource, uint32_t value) const;
    int RecordIndex() const { return index_; }

protected:
    CDialogPinfo* Owner() const { return owner_; }
    bool IsRecordValid() const;

private:
    CDialogPinfo* owner_;
    int index_;
};

/// A control of one record, hidden while the record is not valid.
template <class Control, int Index>
class CTimerControl : public Control, public CTimerComCtrl {
public:
    CTimerControl(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package)
        : Control(dialog, info, package), CTimerComCtrl(dialog, Index) {}

    ControlState FilterState(ControlState state) override {
        return IsRecordValid() ? Control::FilterState(state) : ControlState::kHidden;
    }
};

template <int Index>
using CTimerSettingGroup = CTimerControl<CStatic, Index>;

/// Shows the value, or that it is being read or sent, in the template that its own caption gives.
template <int Index>
class CTimerSettingtCondision : public CTimerControl<CStatic, Index> {
public:
    using CTimerControl<CStatic, Index>::CTimerControl;

    void Setup() override;
    void Refresh() override { RefreshRecord(); }
    void RefreshRecord() override;

private:
    std::wstring template_;
};

template <int Index>
class CTimerSettingtCombo : public CActsAtOnce<CTimerControl<CCombo, Index>> {
    using Base = CActsAtOnce<CTimerControl<CCombo, Index>>;

public:
    using Base::Base;

    void Setup() override;
    void Refresh() override { RefreshRecord(); }
    void RefreshRecord() override;
    bool OnSelChange() override;
};

/// Sends the chosen value to the printer.
template <int Index>
class CTimerSettingBtn : public CTimerControl<CButton, Index> {
public:
    using CTimerControl<CButton, Index>::CTimerControl;

    bool OnClick() override;
};

using CAutoPOffGroup = CTimerSettingGroup<0>;
using CSleepTimerGroup = CTimerSettingGroup<1>;
using CAutoPOnGroup = CTimerSettingGroup<2>;
using CAutoPOffCondision = CTimerSettingtCondision<0>;
using CSleepTimerCondision = CTimerSettingtCondision<1>;
using CAutoPOnCondision = CTimerSettingtCondision<2>;
using CAutoPOffCombo = CTimerSettingtCombo<0>;
using CSleepTimerCombo = CTimerSettingtCombo<1>;
using CAutoPOnCombo = CTimerSettingtCombo<2>;
using CAutoPOffBtn = CTimerSettingBtn<0>;
using CSleepTimerBtn = CTimerSettingBtn<1>;
using CAutoPOnBtn = CTimerSettingBtn<2>;

}  // namespace UIProc
