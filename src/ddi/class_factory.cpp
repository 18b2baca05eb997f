/*
 * Gives COM the driver's Print Ticket provider: `GetClassObject` makes a factory for the one class
 * it knows, and that factory makes the providers. Live factories and held `LockServer` locks each
 * keep the module loaded.
 */
#include "ddi/class_factory.h"

#include <new>

#include "platform/driver_interface.h"
#include "platform/module_lock.h"
#include "ptprovider/pt_provider.h"

namespace DDI {
namespace {

/// The `LockServer` locks that are still held, of every factory; an unlock without a lock must not count down the
/// module's live objects, or it would be unloaded under them.
constinit LONG serverLocks = 0;

// The first exchange only reads the count. A plain decrement could take it below 0 when two
// threads unlock at once; with one lock held, one thread changes 1 to 0 and the other then sees 0
// and gets false.
bool TakeServerLock() noexcept {
    for (LONG held = InterlockedCompareExchange(&serverLocks, 0, 0); held > 0;) {
        const LONG seen = InterlockedCompareExchange(&serverLocks, held - 1, held);
        if (seen == held) return true;
        held = seen;
    }
    return false;
}

}  // namespace

IKXCommonClassFactory::IKXCommonClassFactory() {
    LockModule();
}

IKXCommonClassFactory::~IKXCommonClassFactory() {
    UnlockModule();
}

HRESULT IKXCommonClassFactory::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG IKXCommonClassFactory::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG IKXCommonClassFactory::Release() {
    // Only the returned value may be used from here on, since another thread may release the last
    // reference and delete the object.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT IKXCommonClassFactory::LockServer(BOOL lock) {
    if (lock) {
        InterlockedIncrement(&serverLocks);
        LockModule();
    } else if (TakeServerLock()) {
        UnlockModule();
    }
    return S_OK;
}

HRESULT IKXInkClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* provider = new (std::nothrow) PTProvider::IPTProviderInk();
    if (!provider) return E_OUTOFMEMORY;
    const HRESULT result = provider->QueryInterface(iid, object);
    provider->Release();
    return result;
}

HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object) noexcept {
    if (clsid != kClsidPrintTicketProvider) return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new (std::nothrow) IKXInkClassFactory();
    if (!factory) return E_OUTOFMEMORY;
    const HRESULT result = factory->QueryInterface(iid, object);
    // Drops the reference that the factory was created with. After a successful query the count
    // goes from 2 to 1, the caller's; after a refused `iid` it goes from 1 to 0 and the factory is
    // deleted.
    factory->Release();
    return result;
}

}  // namespace DDI
