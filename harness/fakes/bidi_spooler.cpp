/*
 * Stands in for the spooler's bidirectional interface and for Function Discovery by registering
 * COM class objects in this process, so code that creates those classes gets prepared answers. In
 * each fake one object plays the factory and the interfaces reached from it, handing itself out
 * under different pointers. Every reference taken goes into one number per fake, which Outstanding
 * reports so that leaks show. That number never deletes anything: the fake owns its object, and
 * revokes the registrations before the object goes.
 */
#include "harness/fakes/bidi_spooler.h"

#include "commuutil/printer/device_interfaces.h"
#include "harness/print_system.h"

// A class can be instantiated only when every pure method of its interfaces is overridden; this
// fills in those the fakes do not support. The parameters are given as bare types, since the body
// ignores them.
#define NOT_OFFERED(method, ...)                \
    STDMETHODIMP method(__VA_ARGS__) override { \
        return E_NOTIMPL;                       \
    }

namespace harness {
namespace {

using namespace device_interface;

/// Counts the references of all the objects of one fake.
class Counted {
public:
    // Keeps a reference to a number that lives elsewhere, so several objects can share one count.
    explicit Counted(int& outstanding) : outstanding_(outstanding) {}

protected:
    // By COM's rule a pointer handed out carries a reference that the receiver must release, so it
    // is counted here. The caller passes self already cast to the wanted interface: each base has
    // its own address within the object, and a void** output would not adjust it.
    template <class Interface, class Out>
    HRESULT Lend(Interface* self, Out** out) {
        ++outstanding_;
        *out = self;
        return S_OK;
    }

    int& outstanding_;
};

// The in-process context limits the registration to this process, and REGCLS_MULTIPLEUSE lets one
// factory serve any number of creations. The returned number is what CoRevokeClassObject needs
// later.
DWORD Register(const CLSID& type, IClassFactory* factory) {
    DWORD registration = 0;
    Require(SUCCEEDED(CoRegisterClassObject(type, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &registration)),
            "register a class of the fake spooler");
    return registration;
}

}  // namespace

/// The class factory of both classes, the bidirectional interface and its one request.
class FakeBidiSpooler::Object final : public IClassFactory, public IBidiSpl, public IBidiRequest, Counted {
public:
    // The base is built before outstanding gets its zero, so Counted's constructor may bind the
    // reference but must not read the number.
    Object(Answers answers, bool refuseAdministrators)
        : Counted(outstanding), answers_(std::move(answers)), refuseAdministrators_(refuseAdministrators) {}

    int outstanding = 0;
    std::vector<std::wstring> calls;

    // IUnknown is answered with the same IClassFactory pointer each time, because COM compares
    // IUnknown pointers to tell objects apart. The output is null whenever the interface is
    // refused.
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IClassFactory) return Lend(static_cast<IClassFactory*>(this), object);
        if (iid == kIidBidiSpl) return Lend(static_cast<IBidiSpl*>(this), object);
        if (iid == kIidBidiRequest) return Lend(static_cast<IBidiRequest*>(this), object);
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++outstanding; }
    // Reaching zero destroys nothing, since a unique_ptr owns the object. One release too many
    // therefore shows as a negative count.
    STDMETHODIMP_(ULONG) Release() override { return --outstanding; }
    // The factory hands out itself, so the interface and every request share schema_, and a second
    // instance does not start fresh.
    STDMETHODIMP CreateInstance(IUnknown*, REFIID iid, void** object) override { return QueryInterface(iid, object); }
    NOT_OFFERED(LockServer, BOOL)

    STDMETHODIMP BindDevice(LPCWSTR printer, DWORD access) override {
        // Recorded before the access is judged, so a refused attempt shows in the calls as well.
        calls.push_back(L"BindDevice " + std::wstring(printer) + L" " + std::to_wstring(access));
        return refuseAdministrators_ && access == BIDI_ACCESS_ADMINISTRATOR ? E_ACCESSDENIED : S_OK;
    }
    STDMETHODIMP UnbindDevice() override {
        calls.push_back(L"UnbindDevice");
        return S_OK;
    }
    // The request argument can be ignored: the only request is this same object, and schema_ holds
    // whatever SetSchema stored last. A schema without an answer still succeeds here; the refusal
    // appears in GetResult.
    STDMETHODIMP SendRecv(LPCWSTR action, IBidiRequest*) override {
        calls.push_back(L"SendRecv " + std::wstring(action) + L" " + schema_);
        return S_OK;
    }
    NOT_OFFERED(MultiSendRecv, LPCWSTR, IBidiRequestContainer*)

    STDMETHODIMP SetSchema(LPCWSTR schema) override {
        schema_ = schema;
        return S_OK;
    }
    // Accepts only requests that carry no input data.
    STDMETHODIMP SetInputData(DWORD type, const BYTE*, UINT) override { return type == BIDI_NULL ? S_OK : E_FAIL; }
    // The method itself succeeds in either case; the outcome of the request is in the output
    // value, E_NOTIMPL when no answer was prepared for the schema.
    STDMETHODIMP GetResult(HRESULT* result) override {
        *result = answers_.contains(schema_) ? S_OK : E_NOTIMPL;
        return S_OK;
    }
    STDMETHODIMP GetEnumCount(DWORD* count) override {
        *count = answers_.contains(schema_) ? 1 : 0;
        return S_OK;
    }
    // Each schema has at most one answer, so index 0 is the only one, in line with GetEnumCount.
    // Both blocks come from the COM task allocator, because the caller frees them with
    // CoTaskMemFree.
    STDMETHODIMP GetOutputData(DWORD index, LPWSTR* schema, DWORD* type, BYTE** data, ULONG* size) override {
        const auto found = answers_.find(schema_);
        if (index != 0 || found == answers_.end()) return E_INVALIDARG;
        *schema = static_cast<LPWSTR>(CoTaskMemAlloc((schema_.size() + 1) * sizeof(wchar_t)));
        // The extra character is the terminator, which c_str() guarantees.
        std::copy(schema_.c_str(), schema_.c_str() + schema_.size() + 1, *schema);
        *type = found->second.type;
        *size = static_cast<ULONG>(found->second.data.size());
        *data = static_cast<BYTE*>(CoTaskMemAlloc(*size + 1));
        // The block was allocated one byte longer than the reported size, so an empty answer still
        // asks for a block of nonzero length.
        std::copy(found->second.data.begin(), found->second.data.end(), *data);
        return S_OK;
    }

private:
    Answers answers_;
    bool refuseAdministrators_;
    std::wstring schema_;
};

FakeBidiSpooler::FakeBidiSpooler(Answers answers, bool refuseAdministrators)
    : object_(std::make_unique<Object>(std::move(answers), refuseAdministrators)) {
    // Both classes are served by the same object, so a request created through the second class
    // reaches the schema that SendRecv on the first one reads.
    registrations_[0] = Register(kClsidBidiSpl, object_.get());
    registrations_[1] = Register(kClsidBidiRequest, object_.get());
    object_->outstanding = 0;  // the registrations' own references
}

FakeBidiSpooler::~FakeBidiSpooler() {
    // Revoking may release references on the object, so it has to happen while object_ still
    // exists; members are destroyed only after this body. The count may change here and means
    // nothing afterwards.
    for (const DWORD registration : registrations_) CoRevokeClassObject(registration);
}

const std::vector<std::wstring>& FakeBidiSpooler::Calls() const {
    return object_->calls;
}

// Zero once the users of the fake have released everything they were given.
int FakeBidiSpooler::Outstanding() const {
    return object_->outstanding;
}

/// The class factory, the discovery, its query and the collection of its devices.
class FakeFunctionDiscovery::Object final : public IClassFactory,
                                            public IFunctionDiscovery,
                                            public IFunctionInstanceCollectionQuery,
                                            public IFunctionInstanceCollection,
                                            Counted {
public:
    explicit Object(std::vector<Device> devices) : Counted(outstanding) {
        // Each instance gets a reference to this object's number, so an unreleased device or
        // property store shows in the same total. The devices are moved out of the by-value
        // parameter.
        for (auto& device : devices) instances_.push_back(std::make_unique<Instance>(std::move(device), outstanding));
    }

    int outstanding = 0;

    // Only the factory and the discovery can be asked for here. The query and the collection are
    // reached through CreateInstanceCollectionQuery and Execute, as a client would get them.
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IClassFactory) return Lend(static_cast<IClassFactory*>(this), object);
        if (iid == kIidFunctionDiscovery) return Lend(static_cast<IFunctionDiscovery*>(this), object);
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++outstanding; }
    STDMETHODIMP_(ULONG) Release() override { return --outstanding; }
    STDMETHODIMP CreateInstance(IUnknown*, REFIID iid, void** object) override { return QueryInterface(iid, object); }
    NOT_OFFERED(LockServer, BOOL)

    STDMETHODIMP CreateInstanceCollectionQuery(PCWSTR category, PCWSTR, BOOL, IUnknown*, FDQUERYCONTEXT*,
                                               IFunctionInstanceCollectionQuery** query) override {
        // Compares the text and not the pointer; any category other than the PnP one is refused.
        if (std::wstring_view(category) != kCategoryPnp) return E_INVALIDARG;
        return Lend(static_cast<IFunctionInstanceCollectionQuery*>(this), query);
    }
    // The result is complete at once, so S_OK comes with a full collection and no notification is
    // involved.
    STDMETHODIMP Execute(IFunctionInstanceCollection** collection) override {
        return Lend(static_cast<IFunctionInstanceCollection*>(this), collection);
    }
    STDMETHODIMP GetCount(DWORD* count) override {
        *count = static_cast<DWORD>(instances_.size());
        return S_OK;
    }
    STDMETHODIMP Item(DWORD index, IFunctionInstance** instance) override {
        if (index >= instances_.size()) return E_INVALIDARG;
        // The reference is taken on the instance instead of through Lend, but ends in the same
        // shared count. The instance stays owned by instances_ whatever its users release.
        instances_[index]->AddRef();
        *instance = instances_[index].get();
        return S_OK;
    }

    // clang-format off
    NOT_OFFERED(GetInstanceCollection, PCWSTR, PCWSTR, BOOL, IFunctionInstanceCollection**)
    NOT_OFFERED(GetInstance, PCWSTR, IFunctionInstance**)
    NOT_OFFERED(CreateInstanceQuery, PCWSTR, IUnknown*, FDQUERYCONTEXT*, IUnknown**)
    NOT_OFFERED(AddInstance, int, PCWSTR, PCWSTR, PCWSTR, IFunctionInstance**)
    NOT_OFFERED(RemoveInstance, int, PCWSTR, PCWSTR, PCWSTR)
    NOT_OFFERED(AddQueryConstraint, PCWSTR, PCWSTR)
    NOT_OFFERED(AddPropertyConstraint, REFPROPERTYKEY, const PROPVARIANT*, int)
    NOT_OFFERED(Get, PCWSTR, DWORD*, IFunctionInstance**)
    NOT_OFFERED(Add, IFunctionInstance*)
    NOT_OFFERED(Remove, DWORD, IFunctionInstance**)
    NOT_OFFERED(Delete, DWORD)
    NOT_OFFERED(DeleteAll)
    // clang-format on

private:
    // One device, which is also its own property store; both interfaces count into the number of
    // the enclosing object.
    class Instance final : public IFunctionInstance, public IPropertyStore, Counted {
    public:
        Instance(Device device, int& outstanding) : Counted(outstanding), device_(std::move(device)) {}

        STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
            *object = nullptr;
            if (iid == IID_IUnknown || iid == kIidFunctionInstance) {
                return Lend(static_cast<IFunctionInstance*>(this), object);
            }
            if (iid == __uuidof(IPropertyStore)) return Lend(static_cast<IPropertyStore*>(this), object);
            return E_NOINTERFACE;
        }
        STDMETHODIMP_(ULONG) AddRef() override { return ++outstanding_; }
        STDMETHODIMP_(ULONG) Release() override { return --outstanding_; }

        STDMETHODIMP OpenPropertyStore(DWORD access, IPropertyStore** store) override {
            // The store is for reading only, so any other access mode is refused.
            if (access != STGM_READ) return E_ACCESSDENIED;
            return Lend(static_cast<IPropertyStore*>(this), store);
        }
        STDMETHODIMP GetValue(REFPROPERTYKEY key, PROPVARIANT* value) override {
            // Leaves the value as VT_EMPTY. An unknown key, or the address key of a device without
            // addresses, returns it so with S_OK, which is how a property store reports a missing
            // property.
            PropVariantInit(value);
            if (key.fmtid == kKeyDeviceFriendlyName.fmtid && key.pid == kKeyDeviceFriendlyName.pid) {
                value->vt = VT_LPWSTR;
                value->pwszVal = Copy(device_.friendlyName);
            } else if (key.fmtid == kKeyPnpxIpAddress.fmtid && key.pid == kKeyPnpxIpAddress.pid &&
                       !device_.addresses.empty()) {
                // A counted array of strings, laid out as PropVariantClear expects: it frees each
                // string and then the array. Two addresses make cElems 2 and three allocations.
                value->vt = VT_VECTOR | VT_LPWSTR;
                value->calpwstr.cElems = static_cast<ULONG>(device_.addresses.size());
                value->calpwstr.pElems =
                    static_cast<LPWSTR*>(CoTaskMemAlloc(device_.addresses.size() * sizeof(LPWSTR)));
                for (size_t i = 0; i < device_.addresses.size(); ++i) {
                    value->calpwstr.pElems[i] = Copy(device_.addresses[i]);
                }
            }
            return S_OK;
        }

        // clang-format off
        NOT_OFFERED(QueryService, REFGUID, REFIID, void**)
        NOT_OFFERED(GetID, PWSTR*)
        NOT_OFFERED(GetProviderInstanceID, PWSTR*)
        NOT_OFFERED(GetCategory, PWSTR*, PWSTR*)
        NOT_OFFERED(GetCount, DWORD*)
        NOT_OFFERED(GetAt, DWORD, PROPERTYKEY*)
        NOT_OFFERED(SetValue, REFPROPERTYKEY, REFPROPVARIANT)
        NOT_OFFERED(Commit)
        // clang-format on

    private:
        // The copy belongs to whoever clears the PROPVARIANT, so it must come from the COM task
        // allocator. It includes the terminator.
        static LPWSTR Copy(const std::wstring& text) {
            auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
            std::copy(text.c_str(), text.c_str() + text.size() + 1, copy);
            return copy;
        }

        Device device_;
    };

    std::vector<std::unique_ptr<Instance>> instances_;
};

FakeFunctionDiscovery::FakeFunctionDiscovery(std::vector<Device> devices)
    : object_(std::make_unique<Object>(std::move(devices))) {
    registration_ = Register(kClsidFunctionDiscovery, object_.get());
    // Drops what registering added, so that the count starts with the first reference a user
    // takes.
    object_->outstanding = 0;
}

FakeFunctionDiscovery::~FakeFunctionDiscovery() {
    // Must precede the destruction of object_, to which COM holds a pointer until the class is
    // revoked.
    CoRevokeClassObject(registration_);
}

int FakeFunctionDiscovery::Outstanding() const {
    return object_->outstanding;
}

}  // namespace harness
