#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "datamgr/data_manager.h"
#include "uiproc/framework/context/ui_manager.h"

namespace UIProc {

struct ContextOptions {
    HANDLE printer = nullptr;  ///< borrowed for as long as the context lives
    bool permission = true;    ///< whether the caller may change settings
    DataMgr::SheetKind sheet = DataMgr::SheetKind::kDocument;
};

/// The context of one property sheet, or of one call that shows a dialog. Pages, dialogs and controls borrow it.
class CUIDataPackageCommon {
public:
    CUIDataPackageCommon() = default;
    CUIDataPackageCommon(const CUIDataPackageCommon&) = delete;
    CUIDataPackageCommon& operator=(const CUIDataPackageCommon&) = delete;
    virtual ~CUIDataPackageCommon() = default;

    /// Builds the hub and the manager; after a failure the package has neither.
    virtual bool Initialize(const ContextOptions& options) = 0;
    /// Whether the model may be reloaded for another printer category. No family has anything to prepare.
    static constexpr bool ChangeModelKind(uint32_t /*modelKind*/, bool /*flag*/) { return true; }

    DataMgr::CDataManagerInk* GetDataManager() const { return hub_.get(); }
    CUIProcManagerCommon* GetUIProcManager() const { return manager_.get(); }

protected:
    void Keep(std::unique_ptr<DataMgr::CDataManagerInk> hub, std::unique_ptr<CUIProcManagerCommon> manager) {
        manager_ = std::move(manager);
        hub_ = std::move(hub);
    }

private:
    std::unique_ptr<DataMgr::CDataManagerInk> hub_;
    std::unique_ptr<CUIProcManagerCommon> manager_;  // borrows the hub, so it goes first
};

}  // namespace UIProc
