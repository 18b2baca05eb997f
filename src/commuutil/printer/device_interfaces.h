// The system's interfaces for talking to a printer that MinGW declares without their identifiers, or with a layout
// that is not the system's: the spooler's bidirectional interface and Function Discovery.
#pragma once

#include <windows.h>
#include <bidispl.h>
#include <objbase.h>
#include <propsys.h>
#include <servprov.h>

namespace device_interface {

// A CLSID names the object to create and an IID the interface to ask it for, so creating one takes
// a matching pair. As inline constants they need no import library of identifiers, and all
// including files share one copy.
inline constexpr CLSID kClsidBidiSpl = {0x2A614240, 0xA4C5, 0x4C33, {0xBD, 0x87, 0x1B, 0xC7, 0x09, 0x33, 0x16, 0x39}};
inline constexpr CLSID kClsidBidiRequest = {
    0xB9162A23, 0x45F9, 0x47CC, {0x80, 0xF5, 0xFE, 0x0F, 0xE9, 0xB9, 0xE1, 0xA2}};
inline constexpr IID kIidBidiSpl = {0xD580DC0E, 0xDE39, 0x4649, {0xBA, 0xA8, 0xBF, 0x0B, 0x85, 0xA0, 0x3A, 0x97}};
inline constexpr IID kIidBidiRequest = {0x8F348BD7, 0x4B47, 0x4755, {0x8A, 0x9D, 0x0F, 0x42, 0x2D, 0xF3, 0xDC, 0x89}};

// Only this class and kIidFunctionDiscovery are needed to begin: the query, the collection and the
// instances come back as typed pointers from the methods below.
inline constexpr CLSID kClsidFunctionDiscovery = {
    0xC72BE2EC, 0x8E90, 0x452C, {0xB2, 0x9A, 0xAB, 0x8F, 0xF1, 0xC0, 0x71, 0xFC}};
inline constexpr IID kIidFunctionDiscovery = {
    0x4DF99B70, 0xE148, 0x4432, {0xB0, 0x04, 0x4C, 0x9E, 0xEB, 0x53, 0x5A, 0x5E}};
inline constexpr IID kIidFunctionInstance = {
    0x33591C10, 0x0BED, 0x4F02, {0xB0, 0xAB, 0x15, 0x30, 0xD5, 0x53, 0x3E, 0xE9}};
inline constexpr IID kIidFunctionInstanceCollection = {
    0xF0A3D895, 0x855C, 0x42A2, {0x94, 0x8D, 0x2F, 0x97, 0xD4, 0x50, 0xEC, 0xB1}};
inline constexpr IID kIidFunctionInstanceCollectionQuery = {
    0x57CC6FD2, 0xC09A, 0x4289, {0xBB, 0x72, 0x25, 0xF0, 0x41, 0x42, 0x05, 0x8E}};

/// The Plug and Play category, in which the devices of web-services ports are found.
inline constexpr wchar_t kCategoryPnp[] = L"Provider\\Microsoft.Base.PnP";

// A property key is a format identifier plus a number, and a lookup must match both. The port
// address code reads this value as a single wide string and compares it with the printer's name.
inline constexpr PROPERTYKEY kKeyDeviceFriendlyName = {
    {0xA45C254E, 0xDF1C, 0x4EFD, {0x80, 0x20, 0x67, 0xD1, 0x46, 0xA8, 0x50, 0xE0}}, 14};
// The value may arrive as one string or as a vector of strings, so a reader has to look at its
// type first.
inline constexpr PROPERTYKEY kKeyPnpxIpAddress = {
    {0x656A3BB3, 0xECC0, 0x43FD, {0x84, 0x77, 0x4A, 0xE0, 0x40, 0x4A, 0x96, 0xCD}}, 0x3009};

using FDQUERYCONTEXT = DWORDLONG;

// The order of the methods is the binary contract: a call goes by position, not by name. IUnknown
// takes places 0 to 2 and the QueryService of IServiceProvider place 3, so GetID is at 4 and
// OpenPropertyStore at 6. A changed base or order would call the wrong function.
struct IFunctionInstance : IServiceProvider {
    virtual HRESULT STDMETHODCALLTYPE GetID(PWSTR* identity) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetProviderInstanceID(PWSTR* identity) = 0;
    // The store comes back with a reference that the caller must release; a ComPtr does that.
    virtual HRESULT STDMETHODCALLTYPE OpenPropertyStore(DWORD access, IPropertyStore** store) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCategory(PWSTR* category, PWSTR* subCategory) = 0;
};

struct IFunctionInstanceCollection : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetCount(DWORD* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE Get(PCWSTR identity, DWORD* index, IFunctionInstance** instance) = 0;
    // Indexes run from 0 to the count less one. Item leaves the instance in the collection, while
    // Remove takes it out and so shifts the later indexes.
    virtual HRESULT STDMETHODCALLTYPE Item(DWORD index, IFunctionInstance** instance) = 0;
    virtual HRESULT STDMETHODCALLTYPE Add(IFunctionInstance* instance) = 0;
    virtual HRESULT STDMETHODCALLTYPE Remove(DWORD index, IFunctionInstance** instance) = 0;
    virtual HRESULT STDMETHODCALLTYPE Delete(DWORD index) = 0;
    virtual HRESULT STDMETHODCALLTYPE DeleteAll() = 0;
};

// Constraints narrow the result only when they are added before Execute. FromFunctionDiscovery
// adds none and compares the names itself.
struct IFunctionInstanceCollectionQuery : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE AddQueryConstraint(PCWSTR name, PCWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddPropertyConstraint(REFPROPERTYKEY key, const PROPVARIANT* value,
                                                            int constraint) = 0;
    virtual HRESULT STDMETHODCALLTYPE Execute(IFunctionInstanceCollection** collection) = 0;
};

/// Only the operation that the driver calls is typed; the others keep their places.
struct IFunctionDiscovery : IUnknown {
    // Although the driver does not call it, this declaration and the next one must stay: they put
    // CreateInstanceCollectionQuery at place 5, after the three of IUnknown.
    virtual HRESULT STDMETHODCALLTYPE GetInstanceCollection(PCWSTR category, PCWSTR subCategory, BOOL allSubCategories,
                                                            IFunctionInstanceCollection** collection) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetInstance(PCWSTR identity, IFunctionInstance** instance) = 0;
    // With a null notification the results are taken from Execute directly, and the context may
    // then be null too.
    virtual HRESULT STDMETHODCALLTYPE CreateInstanceCollectionQuery(PCWSTR category, PCWSTR subCategory,
                                                                    BOOL allSubCategories, IUnknown* notification,
                                                                    FDQUERYCONTEXT* context,
                                                                    IFunctionInstanceCollectionQuery** query) = 0;
    // The query is a plain IUnknown here; a caller would need its real interface declared first.
    virtual HRESULT STDMETHODCALLTYPE CreateInstanceQuery(PCWSTR identity, IUnknown* notification,
                                                          FDQUERYCONTEXT* context, IUnknown** query) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddInstance(int visibility, PCWSTR category, PCWSTR subCategory,
                                                  PCWSTR categoryIdentity, IFunctionInstance** instance) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveInstance(int visibility, PCWSTR category, PCWSTR subCategory,
                                                     PCWSTR categoryIdentity) = 0;
};

}  // namespace device_interface
