// The COM class factory through which the print system's ticket service gets the driver's Print Ticket provider.
// The module registers nothing itself: the driver's installation registers the class.
#pragma once

#include <windows.h>

#include <objbase.h>

namespace DDI {

class IKXCommonClassFactory : public IClassFactory {
public:
    IKXCommonClassFactory();
    IKXCommonClassFactory(const IKXCommonClassFactory&) = delete;
    IKXCommonClassFactory& operator=(const IKXCommonClassFactory&) = delete;
    virtual ~IKXCommonClassFactory();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

private:
    LONG references_ = 1;
};

class IKXInkClassFactory final : public IKXCommonClassFactory {
public:
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
};

/// The factory of the provider's class, asked for `iid`.
HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object) noexcept;

}  // namespace DDI
