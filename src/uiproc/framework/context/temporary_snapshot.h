#pragma once

#include "uiproc/framework/context/ui_manager.h"

namespace UIProc {

/// The settings as they were at construction, for one commit or one trial, under an id that no dialog level uses.
/// It ends without restoring anything.
class TemporarySnapshot {
public:
    explicit TemporarySnapshot(CUIProcManagerCommon& manager) : manager_(manager) {
        for (int id = kFirstId; id <= kLastId && id_ == kNone; ++id) {
            if (manager.SaveSnapshot(id, true)) id_ = id;
        }
    }
    TemporarySnapshot(const TemporarySnapshot&) = delete;
    TemporarySnapshot& operator=(const TemporarySnapshot&) = delete;
    ~TemporarySnapshot() { manager_.DeleteSnapshot(id_); }

    /// False when all ids were in use; nothing can then be restored.
    explicit operator bool() const { return id_ != kNone; }
    bool Restore() { return manager_.RestoreSnapshot(id_); }

private:
    static constexpr int kNone = -1;
    static constexpr int kFirstId = 100;
    static constexpr int kLastId = 109;

    CUIProcManagerCommon& manager_;
    int id_ = kNone;
};

}  // namespace UIProc
