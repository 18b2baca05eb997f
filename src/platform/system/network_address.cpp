#include "platform/system/network_address.h"

#include <winsock2.h>
#include <netcfgx.h>
#include <ws2tcpip.h>

#include "platform/com.h"
#include "platform/handles.h"
#include "platform/text.h"

namespace {

constexpr CLSID kNetCfgClass{0x5B035261, 0x40F9, 0x11D1, {0xAA, 0xEC, 0x00, 0x80, 0x5F, 0xC1, 0x27, 0x0E}};
constexpr int kHostNameBytes = 1026;
constexpr int kAddressCharacters = 66;

struct BoundProtocols {
    bool ipv4 = false;
    bool ipv6 = false;
};

/// Nothing when the configuration cannot tell; a component that is not installed is not bound.
std::optional<bool> HasEnabledBinding(const ComPtr<INetCfg>& configuration, const wchar_t* componentId) {
    ComPtr<INetCfgComponent> component;
    if (FAILED(configuration->FindComponent(componentId, component.put()))) return std::nullopt;
    if (!component) return false;

    const auto bindings = component.As<INetCfgComponentBindings>(__uuidof(INetCfgComponentBindings));
    ComPtr<IEnumNetCfgBindingPath> paths;
    if (!bindings || FAILED(bindings->EnumBindingPaths(EBP_BELOW, paths.put())) || !paths) return std::nullopt;
    ComPtr<INetCfgBindingPath> path;
    for (ULONG fetched = 0; paths->Next(1, path.put(), &fetched) == S_OK && path;) {
        if (path->IsEnabled() == S_OK) return true;
    }
    return false;
}

BoundProtocols QueryBoundProtocols() {
    const ComScope com;
    ComPtr<INetCfg> configuration;
    if (FAILED(CoCreateInstance(kNetCfgClass, nullptr, CLSCTX_INPROC_SERVER, __uuidof(INetCfg),
                                configuration.put_void())) ||
        FAILED(configuration->Initialize(nullptr))) {
        return {};
    }
    const ScopeExit uninitialize([&] { configuration->Uninitialize(); });

    const auto tunnel = HasEnabledBinding(configuration, L"ms_tcpip6_tunnel");
    const auto ipv6 = HasEnabledBinding(configuration, L"ms_tcpip6");
    const auto ipv4 = HasEnabledBinding(configuration, L"ms_tcpip");
    if (!tunnel || !ipv6 || !ipv4) return {};
    return {.ipv4 = *ipv4, .ipv6 = *ipv6};
}

std::optional<std::wstring> FirstAddress(const addrinfo* list, int family) {
    for (const addrinfo* entry = list; entry; entry = entry->ai_next) {
        char text[kAddressCharacters];
        if (entry->ai_family == family && getnameinfo(entry->ai_addr, static_cast<socklen_t>(entry->ai_addrlen), text,
                                                      sizeof text, nullptr, 0, NI_NUMERICHOST) == 0) {
            return AnsiToWideAlloc(text);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::wstring> GetNetworkAddress() {
    WSADATA winsock;
    if (WSAStartup(MAKEWORD(2, 2), &winsock) != 0) return std::nullopt;
    const ScopeExit cleanUp([] { WSACleanup(); });

    char host[kHostNameBytes];
    const addrinfo hints{.ai_family = AF_UNSPEC};
    Unique<addrinfo*, freeaddrinfo> addresses;
    if (gethostname(host, sizeof host) != 0 || getaddrinfo(host, nullptr, &hints, addresses.put()) != 0) {
        return std::nullopt;
    }

    const BoundProtocols bound = QueryBoundProtocols();
    auto ipv4 = bound.ipv4 ? FirstAddress(addresses.get(), AF_INET) : std::nullopt;
    auto ipv6 = bound.ipv6 ? FirstAddress(addresses.get(), AF_INET6) : std::nullopt;
    if (ipv4 && ipv6) {
        if (ipv4->starts_with(L"127.")) ipv4.reset();
        if (ipv6 == L"::1") ipv6.reset();
    }
    return ipv4 ? ipv4 : ipv6;
}
