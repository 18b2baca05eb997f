// The job password dialog for a companion program: a UI context of its own, and the caller's record in and out.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "kxui/password_dialog.h"
#include "uiproc/framework/context/data_package.h"

namespace UIExpFunc {

class CPasswordDialogCommon {
public:
    CPasswordDialogCommon() = default;
    CPasswordDialogCommon(const CPasswordDialogCommon&) = delete;
    CPasswordDialogCommon& operator=(const CPasswordDialogCommon&) = delete;
    virtual ~CPasswordDialogCommon() = default;

    /// Builds the UI context for the printer; false, with no context, for a null handle or a failure.
    virtual bool Initialize(HANDLE printer) = 0;
    virtual WORD GetDialogId() const = 0;

    /// Runs the dialog over the record: `KXPW_CONFIRMED` or `KXPW_FAILED`.
    int Show(KX_JOB_PASSWORD* record);

protected:
    std::unique_ptr<UIProc::CUIDataPackageCommon> package_;
    bool initialised_ = false;

private:
    bool LoadRecord(const KX_JOB_PASSWORD& record);
    bool StoreRecord(KX_JOB_PASSWORD& record) const;
    /// False, and the record stays as it was, when the record has no password and no default one is set.
    bool FillDefaults(KX_JOB_PASSWORD& record) const;
    std::wstring GetDefaultUserName() const;
    std::optional<std::wstring> GetDefaultPassword() const;
};

class CPasswordDialogInk final : public CPasswordDialogCommon {
public:
    bool Initialize(HANDLE printer) override;
    WORD GetDialogId() const override;
};

}  // namespace UIExpFunc
