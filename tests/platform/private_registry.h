#pragma once

#include <windows.h>

#include <stdexcept>

#include "platform/system/registry.h"
#include "platform/text.h"

/// While it lives, a predefined root is an empty key for this process, out of the way of tests that run beside it.
/// Several may be nested: the later one's key then lies in the earlier private HKEY_CURRENT_USER.
class PrivateRegistry {
public:
    explicit PrivateRegistry(HKEY root)
        : root_(root), path_(FormatText(L"kxtest\\%x-%x-%p", GetCurrentProcessId(), GetTickCount(), root)) {
        // Created, since a private HKEY_CURRENT_USER has no "Software" yet.
        if (!software_.Create(HKEY_CURRENT_USER, L"Software") || !key_.Create(software_.GetHandle(), path_) ||
            RegOverridePredefKey(root_, key_.GetHandle()) != ERROR_SUCCESS) {
            throw std::runtime_error("the registry could not be made private");
        }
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
