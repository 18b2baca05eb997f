// The two-sided printing settings: the bound edge, its margins, booklets and the binding method.
#pragma once

#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/controls/standard/number_edits.h"
#include "uiproc/framework/controls/standard/statics.h"

namespace UIProc {

/// Whether the page counts as portrait: the paper's shape against the orientation, turned by two pages a sheet.
bool IsEffectivePortrait(const CUIProcManagerCommon& manager, const UICore::CUICoreDataValidater& model);

class CDuplexBindingPosRadio : public CRadio {
public:
    using CRadio::CRadio;
    bool OnInitDialog() override;
    ControlState FilterState(ControlState state) override;
};

class CDuplexBindingPosIcon : public CStaticIcon {
public:
    using CStaticIcon::CStaticIcon;
    void Refresh() override;
};

/// Keeps its margin itself, in both units, and writes it into the model only when the dialog is applied.
class CDuplexBindingMarginSpinText : public CDecimalSpinText {
public:
    using CDecimalSpinText::CDecimalSpinText;

    bool OnInitDialog() override;
    void Refresh() override;
    bool IsModified() override;
    bool StoreValue(const StoreOptions& options) override;
    bool OnApply() override;

    /// A value in the display unit; the other unit follows, rounded to nearest and kept in its range.
    void SetDisplayValue(int32_t value);
    int32_t DisplayValue() const { return inches_ ? inch_.value : mm_.value; }

private:
    struct Length {
        int32_t value = 0, min = 0, max = 0;
    };

    bool inches_ = false;
    Length mm_, inch_;
};

class CDuplexBindingMarginRange : public CStaticRange {
public:
    using CStaticRange::CStaticRange;
    void Refresh() override;
};

/// After a stored change both margins take their defaults.
class CDuplexBookletCheckBox : public CCheckBox {
public:
    using CCheckBox::CCheckBox;
    bool StoreValue(const StoreOptions& options) override;
};

class CDuplexBindingMethodRadio : public CRadio {
public:
    using CRadio::CRadio;
    void Refresh() override;
};

}  // namespace UIProc
