// The print-quality controls of the main page.
#pragma once

#include "uiproc/framework/controls/standard/combos.h"
#include "uiproc/framework/controls/standard/statics.h"

namespace UIProc {

/// The qualities on offer. The custom entry (0) is offered only where some allowed resolution has no quality of its
/// own, or where the printer always offers it.
struct QualityList {
    std::vector<UICore::Eid> elements;
    bool hasCustom = false;
};
QualityList MakeQualityList(CUIProcManagerCommon& manager, DataMgr::CDataManagerInk& hub, UICore::Fid fid);
/// Disables a control whose only entry is a quality, and enables one whose only entry is the custom one while
/// resolutions can still be chosen.
ControlState FilterQualityState(CUIProcManagerCommon& manager, const QualityList& list, ControlState state);

/// Marks the print-quality controls of the main page.
template <class T>
class CQualityModeBase : public T {
public:
    using T::T;
};

class CQualityModeCombo : public CQualityModeBase<CCombo> {
public:
    using CQualityModeBase<CCombo>::CQualityModeBase;

    void Refresh() override;
    bool IsModified() override;
    /// The custom entry opens its dialog first.
    bool StoreValue(const StoreOptions& options) override;
    ControlState FilterState(ControlState state) override;
};

class CQualityModeStatic : public CQualityModeBase<CStatic> {
public:
    using CQualityModeBase<CStatic>::CQualityModeBase;

    void Refresh() override;
    ControlState FilterState(ControlState state) override;
};

}  // namespace UIProc
