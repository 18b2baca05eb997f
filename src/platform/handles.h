#pragma once

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <winspool.h>

#include <type_traits>
#include <utility>

/// Owns one handle and gives it to `Close` in the end. Null and INVALID_HANDLE_VALUE both mean "none".
template <class Handle, auto Close>
class Unique {
public:
    Unique() = default;
    explicit Unique(Handle handle) { reset(handle); }
    Unique(Unique&& other) noexcept : handle_(other.release()) {}
    Unique& operator=(Unique&& other) noexcept {
        reset(other.release());
        return *this;
    }
    ~Unique() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Handle{}; }
    Handle release() { return std::exchange(handle_, Handle{}); }

    /// For an out parameter: closes what is held and gives the address to fill.
    Handle* put() {
        reset();
        return &handle_;
    }

    /// Keeps the thread's last error, which an export may have just set for its caller.
    void reset(Handle handle = Handle{}) {
        if constexpr (std::is_same_v<Handle, HANDLE>) {
            if (handle == INVALID_HANDLE_VALUE) handle = nullptr;
        }
        if (const Handle old = std::exchange(handle_, handle); old != Handle{}) {
            const DWORD error = GetLastError();
            Close(old);
            SetLastError(error);
        }
    }

private:
    Handle handle_{};
};

using UniqueHandle = Unique<HANDLE, CloseHandle>;
using UniqueFind = Unique<HANDLE, FindClose>;
using UniqueKey = Unique<HKEY, RegCloseKey>;
using UniqueModule = Unique<HMODULE, FreeLibrary>;
using UniquePrinter = Unique<HANDLE, ClosePrinter>;
using UniqueGlobal = Unique<HGLOBAL, GlobalFree>;
template <class T>
using UniqueLocal = Unique<T*, LocalFree>;
template <class T>
using UniqueTaskMemory = Unique<T*, CoTaskMemFree>;

using UniqueDC = Unique<HDC, DeleteDC>;
using UniqueBitmap = Unique<HBITMAP, DeleteObject>;
using UniqueBrush = Unique<HBRUSH, DeleteObject>;
using UniqueFont = Unique<HFONT, DeleteObject>;
using UniquePen = Unique<HPEN, DeleteObject>;
using UniqueRegion = Unique<HRGN, DeleteObject>;
using UniqueIcon = Unique<HICON, DestroyIcon>;
using UniqueCursor = Unique<HCURSOR, DestroyCursor>;
using UniqueImageList = Unique<HIMAGELIST, ImageList_Destroy>;
using UniqueHook = Unique<HHOOK, UnhookWindowsHookEx>;
using UniqueView = Unique<const void*, UnmapViewOfFile>;

/// The device context of a window, or of the screen, for one scope.
class WindowDC {
public:
    explicit WindowDC(HWND window = nullptr) : window_(window), dc_(GetDC(window)) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }

    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

/// Selects a GDI object into a device context for one scope. Declare it after the object's owner.
class ScopedSelect {
public:
    ScopedSelect(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;
    ~ScopedSelect() {
        if (previous_) SelectObject(dc_, previous_);
    }

    explicit operator bool() const { return previous_ != nullptr; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

/// Runs an action, which must not throw, when its scope ends.
template <class Action>
class ScopeExit {
public:
    explicit ScopeExit(Action action) : action_(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() {
        if (armed_) action_();
    }

    void Dismiss() { armed_ = false; }

private:
    Action action_;
    bool armed_ = true;
};
