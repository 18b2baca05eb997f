#pragma once

#include <windows.h>

#include "platform/system/registry.h"
#include "platform/text.h"

/// While it lives, a predefined root is an empty key for this process, out of the way of tests that run beside it.
class PrivateRegistry {
public:
    explicit PrivateRegistry(HKEY root)
        : root_(root), path_(FormatText(L"kxtest\\%x-%x-%p", GetCurrentProcessId(), GetTickCount(), root)) {
        software_.Open(HKEY_CURRENT_USER, L"Software", KEY_ALL_ACCESS);
        key_.Create(software_.GetHandle(), path_);
        RegOverridePredefKey(root_, key_.GetHandle());
    }
    ~PrivateRegistry() {
        RegOverridePredefKey(root_, nullptr);
        RegDeleteTreeW(software_.GetHandle(), path_.c_str());
    }

private:
    HKEY root_;
    std::wstring path_;
    CKXRegCtrl software_;
    CKXRegCtrl key_;
};
