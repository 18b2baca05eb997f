#pragma once

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

/// Holds one reference to a COM interface.
template <class Interface>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    /// Takes a reference of its own; a reference that a call hands over arrives through `put`.
    explicit ComPtr(Interface* object) : object_(object) {
        if (object_) object_->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.object_) {}
    ComPtr(ComPtr&& other) noexcept : object_(other.release()) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~ComPtr() { reset(); }

    Interface* get() const { return object_; }
    Interface* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    Interface* release() { return std::exchange(object_, nullptr); }
    void reset() {
        if (Interface* old = release()) old->Release();
    }

    Interface** put() {
        reset();
        return &object_;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }

    /// The object's interface `iid`, or null.
    template <class Other>
    ComPtr<Other> As(REFIID iid) const {
        ComPtr<Other> other;
        if (object_) object_->QueryInterface(iid, other.put_void());
        return other;
    }

private:
    Interface* object_ = nullptr;
};

/// Owns a BSTR. Throws std::bad_alloc when one cannot be made.
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(std::wstring_view text) : text_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {
        if (!text_) throw std::bad_alloc();
    }
    Bstr(Bstr&& other) noexcept : text_(other.release()) {}
    Bstr& operator=(Bstr&& other) noexcept {
        std::swap(text_, other.text_);
        return *this;
    }
    ~Bstr() { SysFreeString(text_); }

    BSTR get() const { return text_; }
    explicit operator bool() const { return text_ != nullptr; }
    BSTR release() { return std::exchange(text_, nullptr); }
    BSTR* put() {
        SysFreeString(release());
        return &text_;
    }
    std::wstring_view view() const { return text_ ? std::wstring_view(text_, SysStringLen(text_)) : L""; }
    std::wstring str() const { return std::wstring(view()); }

private:
    BSTR text_ = nullptr;
};

/// Owns a VARIANT.
class Variant {
public:
    Variant() { VariantInit(&value_); }
    explicit Variant(std::wstring_view text) : Variant() {
        value_.bstrVal = Bstr(text).release();
        value_.vt = VT_BSTR;
    }
    explicit Variant(LONG number) : Variant() {
        value_.lVal = number;
        value_.vt = VT_I4;
    }
    explicit Variant(IUnknown* object) : Variant() {
        value_.punkVal = ComPtr<IUnknown>(object).release();
        value_.vt = VT_UNKNOWN;
    }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { VariantClear(&value_); }

    const VARIANT& get() const { return value_; }
    VARIANT* put() {
        VariantClear(&value_);
        return &value_;
    }
    bool IsText() const { return value_.vt == VT_BSTR; }
    /// Empty unless the value is a text.
    std::wstring_view text() const {
        return IsText() && value_.bstrVal ? std::wstring_view(value_.bstrVal, SysStringLen(value_.bstrVal)) : L"";
    }

private:
    VARIANT value_;
};

/// Initialises COM on this thread for one scope. A thread in another apartment mode keeps that mode.
/// Declare it before the interfaces that it covers.
class ComScope {
public:
    ComScope() : result_(CoInitialize(nullptr)) {}
    explicit ComScope(DWORD mode) : result_(CoInitializeEx(nullptr, mode)) {}
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    ~ComScope() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }

    HRESULT result() const { return result_; }

private:
    HRESULT result_;
};

/// Initialises COM unless `com` already has. A thread in another apartment mode will do.
inline bool EnsureCom(std::optional<ComScope>& com) {
    if (!com || FAILED(com->result())) com.emplace();
    return SUCCEEDED(com->result()) || com->result() == RPC_E_CHANGED_MODE;
}
