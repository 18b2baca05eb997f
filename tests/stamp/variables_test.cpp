#include <gtest/gtest.h>
#include <ws2tcpip.h>

#include "harness/fakes/network_configuration.h"
#include "harness/redirect.h"
#include "stamp/drawing/text_variables.h"

namespace {

using namespace Stamp;

TEST(StampVariables, AreReplacedInTheText) {
    const TextVariables variables{.tokens = {{Variable::kComputer, L"%pc%"}},
                                  .values = {{Variable::kUser, L"'col'"}, {Variable::kComputer, L""}}};
    const struct {
        const wchar_t* text;
        ExpandOptions options;
        const wchar_t* expanded;
    } cases[] = {
        {L"By 'user'.", {}, L"By 'col'."},      {L"'user 'pc'%pc%", {}, L"'user 'pc'"},
        {L"'doc''col'", {}, L"Document Name1"}, {L"'doc''col'", {.securityMethod = true}, L"'doc''col'"},
        {L"one\r\n'col'", {}, L"one\r\n1"},     {L"one\r\n'col'", {.firstLineOnly = true}, L"one"},
    };
    for (const auto& c : cases) EXPECT_EQ(variables.ExpandText(c.text, c.options), c.expanded);
}

TEST(StampVariables, ComeFromTheSystemOrKeepTheirToken) {
    const SYSTEMTIME moment{.wYear = 2031, .wMonth = 11, .wDay = 24, .wHour = 17, .wMinute = 5};
    constexpr LANGID kGerman = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);
    EXPECT_EQ(GetVariableValue(Variable::kDate, kGerman, &moment), L"24.11.2031");
    EXPECT_EQ(GetVariableValue(Variable::kTime, kGerman, &moment), L"17:05:00");

    wchar_t computer[MAX_PATH];
    DWORD size = MAX_PATH;
    GetComputerNameW(computer, &size);
    const auto noUser = REDIRECT(GetUserNameW, [](auto...) { return FALSE; });
    EXPECT_EQ(TextVariables().ExpandText(L"'user'@'pc'", {}), L"'user'@" + std::wstring(computer));
}

TEST(StampVariables, TheAddressIsThatOfABoundProtocol) {
    using enum harness::FakeNetworkConfiguration::Binding;
    const struct {
        harness::FakeNetworkConfiguration::Components components;
        const char *ipv4, *ipv6;
        const wchar_t* expected;
    } cases[] = {
        {{{L"ms_tcpip", kEnabled}}, "127.0.0.1", "fe80::1", L"127.0.0.1"},
        {{{L"ms_tcpip", kEnabled}, {L"ms_tcpip6", kEnabled}}, "127.0.0.1", "fe80::1", L"fe80::1"},
        {{{L"ms_tcpip", kEnabled}, {L"ms_tcpip6", kEnabled}}, "192.0.2.7", "fe80::1", L"192.0.2.7"},
        {{{L"ms_tcpip", kEnabled}, {L"ms_tcpip6", kEnabled}}, "127.0.0.1", "::1", L"'ip'"},
        {{{L"ms_tcpip", kDisabled}, {L"ms_tcpip6", kEnabled}}, "192.0.2.7", "::1", L"::1"},
        {{{L"ms_tcpip", kEnabled}, {L"ms_tcpip6_tunnel", kQueryFails}}, "192.0.2.7", "::1", L"'ip'"},
    };
    for (const auto& c : cases) {
        sockaddr_in ipv4{.sin_family = AF_INET};
        sockaddr_in6 ipv6{.sin6_family = AF_INET6};
        inet_pton(AF_INET, c.ipv4, &ipv4.sin_addr);
        inet_pton(AF_INET6, c.ipv6, &ipv6.sin6_addr);
        addrinfo second{.ai_family = AF_INET, .ai_addrlen = sizeof ipv4, .ai_addr = reinterpret_cast<sockaddr*>(&ipv4)};
        addrinfo first{.ai_family = AF_INET6,
                       .ai_addrlen = sizeof ipv6,
                       .ai_addr = reinterpret_cast<sockaddr*>(&ipv6),
                       .ai_next = &second};
        const auto resolve = REDIRECT(getaddrinfo, [&](auto, auto, auto, auto, addrinfo** list) {
            *list = &first;
            return 0;
        });
        int freed = 0;
        const auto release = REDIRECT(freeaddrinfo, [&](auto...) { ++freed; });

        const harness::FakeNetworkConfiguration network(c.components);
        EXPECT_EQ(TextVariables().ExpandText(L"'ip'", {}), c.expected);
        EXPECT_EQ(network.Outstanding(), 0);
        EXPECT_EQ(freed, 1);
    }
}

}  // namespace
