// Edit fields over integer settings: alone, beside a trackbar, or with up-down arrows.
#pragma once

#include "uiproc/framework/controls/standard/text_edit.h"

namespace UIProc {

class CSlider;

class CNumericText : public CText {
public:
    using CText::CText;

    bool OnInitDialog() override;
    void Refresh() override;
    /// False while the text is no number.
    bool IsModified() override;
    bool StoreValue(const StoreOptions& options) override;
    /// Losing the focus commits the text.
    bool OnNotify(WORD code) override;

    /// Pulls the text into the range and commits it.
    virtual bool CommitText();
    virtual void SetRange(int32_t minimum, int32_t maximum) { range_ = {minimum, maximum}; }
    virtual int32_t GetMin() { return range_.min; }
    virtual int32_t GetMax() { return range_.max; }

    /// The whole number in the field, cut to 32 bits; nothing when it holds none.
    std::optional<int32_t> GetNumber() const;

protected:
    int32_t Clamp(int32_t value);
    /// True when the model makes `value` of the field's number: cut to the range and rounded to the item's unit.
    bool IsStoredFormOfText(int32_t value);
    /// Heeds the options' messages and lock override.
    HRESULT SetModelInteger(int32_t value, const StoreOptions& options);
    /// True unless the model failed: also when it kept its own value in place of this one.
    bool StoreInteger(int32_t value, const StoreOptions& options);
    /// Lets the field take digits, and a minus sign when the item's minimum is negative.
    void AcceptDigits();
    /// Limits the text to the digits and sign that the range needs.
    void FitMaxLength(UICore::Range<int32_t> range);
    /// Commits the number that the field shows, moving the paired trackbar along.
    bool CommitNumber(int32_t value);
    void PairWith(CSlider& slider) { slider_ = &slider; }

private:
    UICore::Range<int32_t> range_{0, INT32_MAX};
    CSlider* slider_ = nullptr;
};

class CSliderText : public CNumericText {
public:
    using CNumericText::CNumericText;

    /// Pairs with the trackbar that the node's "integration_ctrlid" names.
    bool OnInitDialog() override;
    /// Pairs the two and takes over the trackbar's range.
    void AttachSlider(CSlider& slider);
};

/// The up-down control, which the node's "buddy_ctrlid" names, holds the range and the position.
class CSpinText : public CNumericText, public ISpin {
public:
    using CNumericText::CNumericText;

    ControlKind GetKind() override { return ControlKind::kSpinText; }
    bool OnInitDialog() override;
    void Refresh() override;
    bool IsModified() override;
    bool StoreValue(const StoreOptions& options) override { return StoreInteger(GetPos(), options); }
    bool Show(int command) override;
    bool Enable(bool enable) override;
    bool IsSpinId(WORD ctrlId) override { return ctrlId != 0 && ctrlId == SpinId(); }
    bool OnEditChange() override;
    bool OnDeltaPos(WORD code, WORD position) override;

    void SetRange(int32_t minimum, int32_t maximum) override;
    int32_t GetMin() override { return SpinRange().min; }
    int32_t GetMax() override { return SpinRange().max; }

    HWND GetSpin() const { return DialogItem(SpinId()); }
    int32_t GetPos() const;
    /// Does not commit.
    void SetPos(int32_t position);

protected:
    void BecomeBuddy();
    /// Whether the field's text is the position as a whole number. The two are then kept in step here, since an
    /// up-down control may ignore a UDS_SETBUDDYINT that it did not have from its creation.
    virtual bool TextIsPosition() const { return true; }

private:
    UICore::Range<int32_t> SpinRange() const;
    uint32_t SpinId() const { return Info() ? Info()->GetBuddyCtrlId().value_or(0) : 0; }
};

/// Shows an integer that counts tenths or hundredths. What is typed is committed when the field is left.
class CDecimalSpinText : public CSpinText {
public:
    using CSpinText::CSpinText;

    bool OnInitDialog() override;
    void Refresh() override;
    bool IsModified() override { return true; }
    bool CommitText() override;
    /// Steps from the typed number, not from the stored one.
    bool OnDeltaPos(WORD code, WORD position) override;

    void SetDecimals(int decimals) { decimals_ = decimals; }
    int GetDecimals() const { return decimals_; }
    /// The typed number in the stored unit; 0 when it is none.
    int32_t GetTypedValue() const { return ParseScaledNumber(GetText(), decimals_).value_or(0); }

protected:
    bool OnUserEdit() override { return ValidateInput(); }
    bool TextIsPosition() const override { return false; }
    /// Sets range, length limit, position and text.
    void ShowValue(int32_t value, UICore::Range<int32_t> range);

private:
    int decimals_ = 0;
    int32_t shownValue_ = 0;  // where an arrow's step starts
};

}  // namespace UIProc
