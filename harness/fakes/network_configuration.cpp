/*
 * Registers one in-memory object as the COM class for the network configuration and answers a
 * caller's walk from it. The walk runs from CreateInstance through Initialize and FindComponent to
 * EnumBindingPaths, Next and IsEnabled. The interfaces share one reference count and one set of
 * state, so FindComponent decides what a later IsEnabled says. Outstanding reads the count, which
 * lets a test see whether its caller released what it took.
 */
#include "harness/fakes/network_configuration.h"

#include <netcfgx.h>

#include "harness/print_system.h"

// Defines an override that fails with E_NOTIMPL and leaves its output parameters untouched. The
// interfaces' methods are pure virtual, so Object could not be instantiated without these.
#define NOT_OFFERED(method, ...)                \
    STDMETHODIMP method(__VA_ARGS__) override { \
        return E_NOTIMPL;                       \
    }

namespace harness {

/// Plays every part: the class factory, the configuration, the component last found, and its one binding path.
class FakeNetworkConfiguration::Object final : public IClassFactory,
                                               public INetCfg,
                                               public INetCfgComponent,
                                               public INetCfgComponentBindings,
                                               public IEnumNetCfgBindingPath,
                                               public INetCfgBindingPath {
public:
    explicit Object(Components components) : components_(std::move(components)) {}

    // Counts references through all the interfaces together, plus open initialisations. Reaching
    // zero destroys nothing, because the unique_ptr in FakeNetworkConfiguration owns the object.
    int outstanding = 0;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        *object = nullptr;
        // IUnknown is answered through IClassFactory because six bases each bring their own
        // IUnknown, and COM identity needs the same pointer every time.
        if (iid == IID_IUnknown || iid == IID_IClassFactory) return Lend<IClassFactory>(object);
        if (iid == __uuidof(INetCfg)) return Lend<INetCfg>(object);
        if (iid == __uuidof(INetCfgComponentBindings)) return Lend<INetCfgComponentBindings>(object);
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++outstanding; }
    STDMETHODIMP_(ULONG) Release() override { return --outstanding; }

    // Makes no new object: each "instance" is this one, so instances share enabled_ and
    // pathGiven_.
    STDMETHODIMP CreateInstance(IUnknown*, REFIID iid, void** object) override { return QueryInterface(iid, object); }

    // Adds to the same count as AddRef, so a caller that releases its pointers but skips
    // Uninitialize still leaves Outstanding at 1.
    STDMETHODIMP Initialize(PVOID) override {
        ++outstanding;
        return S_OK;
    }
    STDMETHODIMP Uninitialize() override {
        --outstanding;
        return S_OK;
    }
    // An unknown id gives S_FALSE, which SUCCEEDED accepts, and leaves the output pointer
    // unwritten, so callers must compare with S_OK. Only a successful find changes enabled_.
    STDMETHODIMP FindComponent(LPCWSTR id, INetCfgComponent** component) override {
        const auto found = components_.find(id);
        if (found == components_.end()) return S_FALSE;
        if (found->second == Binding::kQueryFails) return E_FAIL;
        enabled_ = found->second == Binding::kEnabled;
        return Lend<INetCfgComponent>(component);
    }
    // Rewinds the single enumeration; without this a second walk would find no path.
    STDMETHODIMP EnumBindingPaths(DWORD, IEnumNetCfgBindingPath** paths) override {
        pathGiven_ = false;
        return Lend<IEnumNetCfgBindingPath>(paths);
    }
    // The first call after EnumBindingPaths finds pathGiven_ false, sets it, and returns one path
    // with a count of 1; the next finds it true and returns S_FALSE with 0. The requested number
    // is ignored, and fetched must not be null.
    STDMETHODIMP Next(ULONG, INetCfgBindingPath** path, ULONG* fetched) override {
        *fetched = std::exchange(pathGiven_, true) ? 0 : 1;
        return *fetched ? Lend<INetCfgBindingPath>(path) : S_FALSE;
    }
    STDMETHODIMP IsEnabled() override { return enabled_ ? S_OK : S_FALSE; }

    // clang-format off
    NOT_OFFERED(LockServer, BOOL)
    NOT_OFFERED(Apply)
    NOT_OFFERED(Cancel)
    NOT_OFFERED(EnumComponents, const GUID*, IEnumNetCfgComponent**)
    NOT_OFFERED(QueryNetCfgClass, const GUID*, REFIID, void**)
    NOT_OFFERED(GetDisplayName, LPWSTR*)
    NOT_OFFERED(SetDisplayName, LPCWSTR)
    NOT_OFFERED(GetHelpText, LPWSTR*)
    NOT_OFFERED(GetId, LPWSTR*)
    NOT_OFFERED(GetCharacteristics, LPDWORD)
    NOT_OFFERED(GetInstanceGuid, GUID*)
    NOT_OFFERED(GetPnpDevNodeId, LPWSTR*)
    NOT_OFFERED(GetClassGuid, GUID*)
    NOT_OFFERED(GetBindName, LPWSTR*)
    NOT_OFFERED(GetDeviceStatus, ULONG*)
    NOT_OFFERED(OpenParamKey, HKEY*)
    NOT_OFFERED(RaisePropertyUi, HWND, DWORD, IUnknown*)
    NOT_OFFERED(BindTo, INetCfgComponent*)
    NOT_OFFERED(UnbindFrom, INetCfgComponent*)
    NOT_OFFERED(SupportsBindingInterface, DWORD, LPCWSTR)
    NOT_OFFERED(IsBoundTo, INetCfgComponent*)
    NOT_OFFERED(IsBindableTo, INetCfgComponent*)
    NOT_OFFERED(MoveBefore, INetCfgBindingPath*, INetCfgBindingPath*)
    NOT_OFFERED(MoveAfter, INetCfgBindingPath*, INetCfgBindingPath*)
    NOT_OFFERED(Skip, ULONG)
    NOT_OFFERED(Reset)
    NOT_OFFERED(Clone, IEnumNetCfgBindingPath**)
    NOT_OFFERED(IsSamePathAs, INetCfgBindingPath*)
    NOT_OFFERED(IsSubPathOf, INetCfgBindingPath*)
    NOT_OFFERED(Enable, BOOL)
    NOT_OFFERED(GetPathToken, LPWSTR*)
    NOT_OFFERED(GetOwner, INetCfgComponent**)
    NOT_OFFERED(GetDepth, ULONG*)
    NOT_OFFERED(EnumBindingInterfaces, IEnumNetCfgBindingInterface**)
    // clang-format on

private:
    // Counts the reference before handing the pointer out. The static_cast picks the base
    // subobject that matches Interface, which matters most when Out is void, as the caller then
    // reads the pointer as that interface.
    template <class Interface, class Out>
    HRESULT Lend(Out** out) {
        AddRef();
        *out = static_cast<Interface*>(this);
        return S_OK;
    }

    Components components_;
    bool enabled_ = false;
    bool pathGiven_ = false;
};

FakeNetworkConfiguration::FakeNetworkConfiguration(Components components)
    : object_(std::make_unique<Object>(std::move(components))) {
    CLSID netCfg;
    CLSIDFromString(L"{5B035261-40F9-11D1-AAEC-00805FC1270E}", &netCfg);
    // REGCLS_MULTIPLEUSE lets the one registration serve repeated creations.
    Require(SUCCEEDED(CoRegisterClassObject(netCfg, static_cast<IClassFactory*>(object_.get()), CLSCTX_INPROC_SERVER,
                                            REGCLS_MULTIPLEUSE, &registration_)),
            "register the network configuration");
    object_->outstanding = 0;  // the registration's own reference
}

FakeNetworkConfiguration::~FakeNetworkConfiguration() {
    // Runs before the members are destroyed, so COM drops its pointer while object_ still exists.
    CoRevokeClassObject(registration_);
}

int FakeNetworkConfiguration::Outstanding() const {
    return object_->outstanding;
}

}  // namespace harness
