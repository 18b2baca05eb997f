/*
 * Turns the name of a printer port into the text of its network address. The spooler's port list
 * gives the port's monitor, and that monitor selects one of three sources: two read a registry key
 * named after the port, the third searches the Plug and Play devices for the printer's name.
 * Whatever a source finds must pass AddressOf, which sets the length limit. A source that finds
 * nothing ends the search, as no other source is tried after it.
 */
#include "commuutil/printer/port_address.h"

#include <winspool.h>

#include "commuutil/printer/device_interfaces.h"
#include "platform/com.h"
#include "platform/system/registry.h"
#include "platform/text.h"

namespace CommuUtil {
namespace {

using namespace device_interface;

constexpr wchar_t kMonitorsKey[] = L"SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\";
// This is the monitor's name as the port list reports it. Its registry subkey is named
// differently, hence the separate path below.
constexpr wchar_t kTcpMonitor[] = L"TCPMON.DLL";
constexpr wchar_t kTcpPorts[] = L"Standard TCP/IP Port\\Ports\\";
constexpr wchar_t kMakerMonitor[] = L"KavonNet Print Port";
constexpr wchar_t kMakerPorts[] = L"KavonNet Print Port\\Ports\\";
constexpr wchar_t kWebServicesPrefix[] = L"WSD";
/// The maker's monitor keeps this address type for a port that has none.
constexpr DWORD kNoAddressType = 4;

/// A text that fits the address buffer; an empty one is no address.
std::optional<std::string> AddressOf(std::wstring_view text) {
    // The capacity counts the terminator, so 23 characters fit and 24 do not.
    if (text.empty() || text.size() >= kAddressCapacity) return std::nullopt;
    std::string address = WideToAnsiAlloc(text);
    // The length is checked again because a character can take more than one byte in an ANSI code
    // page.
    if (address.empty() || address.size() >= kAddressCapacity) return std::nullopt;
    return address;
}

std::optional<std::string> ReadAddress(const CKXRegCtrl& key, const wchar_t* name) {
    const auto value = key.QueryValue(name);
    if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ)) return std::nullopt;
    // The stored text must end within its value.
    const std::wstring text = TextFromBytes(value->data);
    // Two characters need (2 + 1) * 2 = 6 bytes. A value of 4 bytes holds them without a
    // terminator and is refused, as is a value of no bytes.
    if ((text.size() + 1) * sizeof(wchar_t) > value->data.size()) return std::nullopt;
    return AddressOf(text);
}

std::optional<std::wstring> MonitorOf(std::wstring_view portName) {
    DWORD needed = 0, count = 0;
    // This call is meant to fail: it only reports the needed size, which stays 0 when there are no
    // ports.
    EnumPortsW(nullptr, 2, nullptr, 0, &needed, &count);
    if (needed == 0) return std::nullopt;
    Bytes buffer(needed);
    // If the port list grows between the two calls, the buffer is too small and the port counts as
    // not found. The buffer also holds the strings that the entries point to, so the monitor's
    // name is copied out before it goes.
    if (!EnumPortsW(nullptr, 2, buffer.data(), needed, &needed, &count)) return std::nullopt;
    const auto* ports = reinterpret_cast<const PORT_INFO_2W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
        if (ports[i].pPortName && portName == ports[i].pPortName)
            return std::wstring(TextOrEmpty(ports[i].pMonitorName));
    }
    return std::nullopt;
}

std::optional<std::string> FromTcpMonitor(std::wstring_view portName) {
    CKXRegCtrl key;
    // The parentheses make the inner sum a std::wstring first; two plain character arrays cannot
    // be added. A port "Office" opens the key that ends in "Standard TCP/IP Port\Ports\Office".
    if (!key.Open(HKEY_LOCAL_MACHINE, kMonitorsKey + (kTcpPorts + std::wstring(portName)))) return std::nullopt;
    // An address that is empty, too long or not a text counts as missing here, so the host name is
    // tried then too.
    if (auto address = ReadAddress(key, L"IPAddress")) return address;
    return ReadAddress(key, L"HostName");
}

std::optional<std::string> FromMakerMonitor(std::wstring_view portName) {
    CKXRegCtrl key;
    if (!key.Open(HKEY_LOCAL_MACHINE, kMonitorsKey + (kMakerPorts + std::wstring(portName)))) return std::nullopt;
    if (key.QueryDword(L"PrinterAddressType") == kNoAddressType) return std::nullopt;
    if (auto address = ReadAddress(key, L"IpAddress")) return address;
    return ReadAddress(key, L"PrinterAddress");
}

std::optional<std::string> FirstAddressOf(const PROPVARIANT& value) {
    if (value.vt == VT_LPWSTR && value.pwszVal) return AddressOf(value.pwszVal);
    // Only the first element of a vector is considered, even when it does not fit and a later one
    // would.
    if (value.vt == (VT_VECTOR | VT_LPWSTR) && value.calpwstr.cElems > 0 && value.calpwstr.pElems[0]) {
        return AddressOf(value.calpwstr.pElems[0]);
    }
    return std::nullopt;
}

/// The device of a web-services port is found by its friendly name, which is the printer's.
std::optional<std::string> FromFunctionDiscovery(std::wstring_view printerName) {
    // Declared before the COM pointers so that it is destroyed after them, when they have released
    // their objects. RPC_E_CHANGED_MODE means that the thread already runs COM in another mode,
    // which serves as well.
    const ComScope com(COINIT_MULTITHREADED);
    if (FAILED(com.result()) && com.result() != RPC_E_CHANGED_MODE) return std::nullopt;
    ComPtr<IFunctionDiscovery> discovery;
    ComPtr<IFunctionInstanceCollectionQuery> query;
    ComPtr<IFunctionInstanceCollection> instances;
    DWORD count = 0;
    // Each step uses the pointer that the step before it filled, so the chain must stop at the
    // first failure and keep its order.
    if (FAILED(CoCreateInstance(kClsidFunctionDiscovery, nullptr, CLSCTX_INPROC_SERVER, kIidFunctionDiscovery,
                                discovery.put_void())) ||
        FAILED(discovery->CreateInstanceCollectionQuery(kCategoryPnp, nullptr, TRUE, nullptr, nullptr, query.put())) ||
        FAILED(query->Execute(instances.put())) || !instances || FAILED(instances->GetCount(&count))) {
        return std::nullopt;
    }
    for (DWORD i = 0; i < count; ++i) {
        ComPtr<IFunctionInstance> instance;
        ComPtr<IPropertyStore> properties;
        if (FAILED(instances->Item(i, instance.put())) || !instance ||
            FAILED(instance->OpenPropertyStore(STGM_READ, properties.put())) || !properties) {
            continue;
        }
        PROPVARIANT name;
        PropVariantInit(&name);
        // The comparison must be finished before PropVariantClear frees the string that it reads.
        const bool matches = SUCCEEDED(properties->GetValue(kKeyDeviceFriendlyName, &name)) && name.vt == VT_LPWSTR &&
                             name.pwszVal && printerName == name.pwszVal;
        PropVariantClear(&name);
        if (!matches) continue;
        PROPVARIANT address;
        PropVariantInit(&address);
        std::optional<std::string> found;
        if (SUCCEEDED(properties->GetValue(kKeyPnpxIpAddress, &address))) found = FirstAddressOf(address);
        PropVariantClear(&address);
        // The first device of that name decides, with or without an address.
        return found;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ResolvePortAddress(std::wstring_view portName, std::wstring_view printerName) {
    if (portName.empty()) return std::nullopt;
    const auto monitor = MonitorOf(portName);
    if (!monitor) return std::nullopt;
    // The monitor is tested before the port's name, so a port of either network monitor is read
    // from the registry even if its name begins with "WSD".
    if (EqualsIgnoreCase(*monitor, kTcpMonitor)) return FromTcpMonitor(portName);
    if (*monitor == kMakerMonitor) return FromMakerMonitor(portName);
    if (portName.starts_with(kWebServicesPrefix)) return FromFunctionDiscovery(printerName);
    return std::nullopt;
}

}  // namespace CommuUtil
