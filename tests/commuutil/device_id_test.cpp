#include <winsock2.h>
#include <windows.h>
#include <bidispl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ntsecapi.h>
#include <ws2tcpip.h>

#include "commuutil/printer/device_id.h"
#include "commuutil/printer/port_address.h"
#include "datamgr/data_manager.h"
#include "harness/fakes/bidi_spooler.h"
#include "harness/redirect.h"
#include "harness/stand_in_script.h"
#include "harness/test_printer.h"
#include "platform/spooler/printer_data.h"
#include "platform/text.h"

namespace {

using CommuUtil::DeviceFunction;
using CommuUtil::DeviceIdSource;
using testing::ElementsAre;
namespace script = harness::status_library;

constexpr wchar_t kCache[] = L"KX_DEVSTR";
const std::wstring kHealthyId(std::begin(script::kHealthyDeviceId), std::end(script::kHealthyDeviceId) - 1);
constexpr wchar_t kTcpPortsKey[] =
    L"SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\";
constexpr wchar_t kMakerPortsKey[] =
    L"SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\KavonNet Print Port\\Ports\\";

Bytes WideBytes(std::wstring_view text) {
    return BytesFromText(text);
}

/// A printer and the hub's device-ID object for it.
struct Printer {
    explicit Printer(const harness::TestPrinterOptions& options = {})
        : queue(options), hub({.printer = queue.handle()}) {}

    CommuUtil::CKXMSBIDI& deviceId() { return *hub.GetMSBidi(); }
    PrinterKey key() const { return {kPrinterKeyBase, queue.driverName(), queue.name()}; }
    std::optional<std::wstring> stored() { return hub.GetTRVSController()->QueryPrinterStringValue(key(), kCache); }
    std::optional<std::wstring> inPrinterData() const { return GetPrinterDataString(queue.handle(), kCache); }

    harness::TestPrinter queue;
    DataMgr::CDataManagerInk hub;
};

/// The spooler's ports are these, with their monitors.
auto RedirectPorts(std::vector<std::pair<std::wstring, std::wstring>> ports) {
    return REDIRECT(EnumPortsW,
                    [ports = std::move(ports)](auto, LPWSTR, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed,
                                               LPDWORD returned) -> BOOL {
                        size_t total = ports.size() * sizeof(PORT_INFO_2W);
                        for (const auto& [name, monitor] : ports)
                            total += (name.size() + monitor.size() + 2) * sizeof(wchar_t);
                        *needed = static_cast<DWORD>(total);
                        *returned = 0;
                        if (level != 2 || !buffer || size < total) {
                            SetLastError(ERROR_INSUFFICIENT_BUFFER);
                            return FALSE;
                        }
                        auto* infos = reinterpret_cast<PORT_INFO_2W*>(buffer);
                        auto* text = reinterpret_cast<wchar_t*>(infos + ports.size());
                        const auto put = [&](const std::wstring& value) {
                            wchar_t* start = text;
                            text = std::copy(value.c_str(), value.c_str() + value.size() + 1, text);
                            return start;
                        };
                        for (size_t i = 0; i < ports.size(); ++i) {
                            infos[i] = {};
                            infos[i].pPortName = put(ports[i].first);
                            infos[i].pMonitorName = put(ports[i].second);
                        }
                        *returned = static_cast<DWORD>(ports.size());
                        return TRUE;
                    });
}

/// A key of HKEY_LOCAL_MACHINE that is deleted with all it holds.
struct MachineKey {
    explicit MachineKey(std::wstring path) : path(std::move(path)) {
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, this->path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(),
                        nullptr);
    }
    ~MachineKey() { RegDeleteTreeW(HKEY_LOCAL_MACHINE, path.c_str()); }
    void Set(const wchar_t* name, std::wstring_view text) const {
        const Bytes bytes = WideBytes(text);
        RegSetValueExW(key.get(), name, 0, REG_SZ, bytes.data(), bytes.size());
    }
    void Set(const wchar_t* name, DWORD value) const {
        RegSetValueExW(key.get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    }

    std::wstring path;
    UniqueKey key;
};

/// A port name of this process alone, since tests beside it share the machine's registry.
std::wstring OwnPort(const wchar_t* name) {
    return name + std::to_wstring(GetCurrentProcessId());
}

void ScriptAgent(const wchar_t* key, const wchar_t* value) {
    harness::stand_in::Script(harness::stand_in::kAgent, key, value);
}

TEST(DeviceId, ArrivesThroughTheBidirectionalInterfaceAndIsCachedTwice) {
    Printer printer;
    const std::wstring id = L"MFG:KAVON;MDL:KX-100;FID:DPN;RID:J;";
    const harness::FakeBidiSpooler spooler({{L"\\Printer.DeviceInfo:IEEE1284DeviceId", {BIDI_STRING, WideBytes(id)}}});
    EXPECT_EQ(printer.deviceId().GetDeviceId(DeviceIdSource::kMayQuery), id);
    const std::wstring name = printer.queue.name();
    EXPECT_THAT(spooler.Calls(),
                ElementsAre(L"BindDevice " + name + L" 1", L"SendRecv Get \\Printer.KAVON_SCHEMA:GetDeviceID",
                            L"SendRecv Get \\Printer.DeviceInfo:IEEE1284DeviceId", L"UnbindDevice"));
    EXPECT_EQ(spooler.Outstanding(), 0);
    EXPECT_EQ(printer.stored(), id);
    EXPECT_EQ(printer.inPrinterData(), id);
    EXPECT_TRUE(printer.deviceId().QueryDeviceFunction(DeviceFunction::kDuplexUnit, DeviceIdSource::kCacheOnly));
    EXPECT_THAT(harness::RecordedCalls(L"PrGetDeviceID"), testing::IsEmpty());
}

TEST(DeviceId, ABindingRefusedToAdministratorsIsRetriedOnceAsAUser) {
    Printer printer;
    const harness::FakeBidiSpooler spooler(
        {{L"\\Printer.KAVON_SCHEMA:GetDeviceID", {BIDI_BLOB, Bytes{'M', 'F', 'G', ':', 'K', ';'}}}}, true);
    EXPECT_EQ(printer.deviceId().QueryDeviceId(), L"MFG:K;");
    const std::wstring name = printer.queue.name();
    EXPECT_THAT(spooler.Calls(), ElementsAre(L"BindDevice " + name + L" 1", L"BindDevice " + name + L" 2",
                                             L"SendRecv Get \\Printer.KAVON_SCHEMA:GetDeviceID", L"UnbindDevice"));
}

TEST(DeviceId, AnUnusableAnswerOfTheInterfaceEndsItsSearchAndTheLibraryAnswers) {
    Printer printer;
    const struct {
        const char* what;
        harness::FakeBidiSpooler::Answer answer;
    } answers[] = {
        {"a number", {BIDI_INT, Bytes{1, 0, 0, 0}}},
        {"a text without its terminator", {BIDI_TEXT, Bytes{'M', 0, 'F', 0}}},
        {"a text too long", {BIDI_STRING, WideBytes(std::wstring(300, L'x'))}},
    };
    for (const auto& a : answers) {
        const harness::FakeBidiSpooler spooler({{L"\\Printer.KAVON_SCHEMA:GetDeviceID", a.answer},
                                                {L"\\Printer.DeviceInfo:IEEE1284DeviceId", {BIDI_TEXT, {}}}});
        EXPECT_EQ(printer.deviceId().QueryDeviceId(), kHealthyId) << a.what;
        EXPECT_EQ(spooler.Calls().size(), 3u) << a.what;
    }
}

TEST(DeviceId, ArrivesFromTheStatusLibraryWhenNothingElseAnswers) {
    Printer printer;
    EXPECT_EQ(printer.deviceId().GetDeviceId(DeviceIdSource::kCacheOnly), std::nullopt);
    EXPECT_THAT(harness::RecordedCalls(L"PrGetDeviceID"), testing::IsEmpty());

    EXPECT_EQ(printer.deviceId().GetDeviceId(DeviceIdSource::kMayQuery), kHealthyId);
    EXPECT_EQ(printer.stored(), kHealthyId);
    EXPECT_EQ(printer.deviceId().QueryRegionId(DeviceIdSource::kCacheOnly), L"W");
    EXPECT_FALSE(printer.deviceId().QueryDeviceFunction(DeviceFunction::kDuplexUnit, DeviceIdSource::kCacheOnly));
    EXPECT_THAT(harness::RecordedCalls(L"PrGetDeviceID"), testing::SizeIs(2));

    // A library that reports a size that does not fit gives nothing.
    script::Script(script::kDeviceId, L"Size", static_cast<int>(CommuUtil::kDeviceIdCapacity));
    EXPECT_EQ(printer.deviceId().QueryDeviceId(), std::nullopt);
    script::Script(script::kDeviceId, L"Size", 0);
    EXPECT_EQ(printer.deviceId().QueryDeviceId(), std::nullopt);
    script::Script(script::kDeviceId, L"Result", 0);
    script::Script(script::kDeviceId, L"Size", 10);
    EXPECT_EQ(printer.deviceId().QueryDeviceId(), std::nullopt);
}

TEST(DeviceId, WithoutAnyRoadThereIsNoneAndEveryFunctionCountsAsPresent) {
    Printer printer;
    script::Script(script::kMonitor, L"Library", L"missing.dll");
    EXPECT_EQ(printer.deviceId().GetDeviceId(DeviceIdSource::kMayQuery), std::nullopt);
    EXPECT_FALSE(printer.deviceId().QueryDeviceFunction(DeviceFunction::kFX, DeviceIdSource::kMayQuery));
    EXPECT_EQ(printer.deviceId().QueryRegionId(DeviceIdSource::kMayQuery), std::nullopt);
    EXPECT_EQ(printer.stored(), std::nullopt);
    EXPECT_EQ(printer.inPrinterData(), std::nullopt);
}

TEST(DeviceId, ThePrinterDataCopyWinsAndAnUnsoundOneIsPassedBy) {
    Printer printer;
    printer.hub.GetTRVSController()->SetPrinterStringValue(printer.key(), kCache, L"MFG:STORE;");
    SetPrinterDataString(printer.queue.handle(), kCache, L"MFG:PRINTER;");
    EXPECT_EQ(printer.deviceId().GetDeviceId(DeviceIdSource::kCacheOnly), L"MFG:PRINTER;");

    const struct {
        const char* what;
        DWORD type;
        Bytes data;
    } unsound[] = {
        {"binary", REG_BINARY, WideBytes(L"MFG:BINARY;")},
        {"too long", REG_SZ, WideBytes(std::wstring(CommuUtil::kDeviceIdCapacity, L'x'))},
    };
    for (const auto& u : unsound) {
        SetPrinterDataValue(printer.queue.handle(), kCache, u.type, u.data);
        EXPECT_EQ(printer.deviceId().GetDeviceId(DeviceIdSource::kCacheOnly), L"MFG:STORE;") << u.what;
        EXPECT_EQ(printer.inPrinterData(), L"MFG:STORE;") << u.what;
        EXPECT_EQ(GetPrinterDataSize(printer.queue.handle(), kCache), CommuUtil::kDeviceIdCapacity * sizeof(wchar_t))
            << u.what << ": the whole buffer";
    }

    printer.deviceId().DeleteCachedDeviceId();
    EXPECT_EQ(printer.stored(), std::nullopt);
    EXPECT_EQ(printer.deviceId().GetDeviceId(DeviceIdSource::kCacheOnly), L"MFG:STORE;");
}

TEST(DeviceId, AStoredCopyReachesTheQueueOnlyInTheShapeOfADeviceId) {
    Printer printer;
    const struct {
        const wchar_t* stored;
        bool taken;
    } cases[] = {
        {L"MFG:KAVON;MDL:KX-100;FID:DP;", true}, {L"MFG:KAVON;MDL:KX-100", true}, {L"MFG:KAVON;\r\nMDL:KX-100;", false},
        {L"MFG:KAVON;garbage;", false},          {L"MFG:K\u00C4VON;", false},
    };
    for (const auto& c : cases) {
        printer.hub.GetTRVSController()->SetPrinterStringValue(printer.key(), kCache, c.stored);
        EXPECT_EQ(printer.deviceId().GetDeviceId(DeviceIdSource::kCacheOnly).has_value(), c.taken)
            << harness::Utf8(c.stored);
        EXPECT_EQ(printer.inPrinterData().has_value(), c.taken) << harness::Utf8(c.stored);
        DeletePrinterDataW(printer.queue.handle(), const_cast<wchar_t*>(kCache));
    }
}

TEST(DeviceId, AnswersWhetherAFunctionIsReportedAbsentAndTheRegion) {
    Printer printer;
    const struct {
        const wchar_t* id;
        DeviceFunction function;
        bool absent;
    } cases[] = {
        {L"FID:FXN,DPN;", DeviceFunction::kFX, true},
        {L"FID:FXN,DPN;", DeviceFunction::kDuplexUnit, true},
        {L"FID:DPNX,FXY;", DeviceFunction::kDuplexUnit, false},
        {L"FID:DPNX,FXY;", DeviceFunction::kFX, false},
        {L"FID:DPY,DPN;", DeviceFunction::kDuplexUnit, false},  // only the first mention counts
        {L"FID:WFN", DeviceFunction::kWF, true},
        {L"MDL:DAN;FID:ETN;", DeviceFunction::kDA, false},
        {L"FID:AFN;", DeviceFunction::kAF, true},
        {L"FID:AF", DeviceFunction::kAF, false},
        {L"FID:ETN;", static_cast<DeviceFunction>(7), false},
    };
    for (const auto& c : cases) {
        SetPrinterDataString(printer.queue.handle(), kCache, c.id);
        EXPECT_EQ(printer.deviceId().QueryDeviceFunction(c.function, DeviceIdSource::kCacheOnly), c.absent)
            << harness::Utf8(c.id) << " " << int(c.function);
    }
    SetPrinterDataString(printer.queue.handle(), kCache, L"MDL:X;RID:JP;FID:DPN;");
    EXPECT_EQ(printer.deviceId().QueryRegionId(DeviceIdSource::kCacheOnly), L"JP");
    SetPrinterDataString(printer.queue.handle(), kCache, L"MDL:X;RID:JP");
    EXPECT_EQ(printer.deviceId().QueryRegionId(DeviceIdSource::kCacheOnly), std::nullopt);
}

/// The name server knows the one host name of the tests.
auto RedirectNames() {
    return REDIRECT(getaddrinfo,
                    [](auto original, PCSTR name, PCSTR service, const ADDRINFOA* hints, PADDRINFOA* found) -> int {
                        return original(name && std::string_view(name) == "kx100.example" ? "192.0.2.10" : name,
                                        service, hints, found);
                    });
}

TEST(DeviceId, AsksANetworkPrinterBySnmpWithTheCommunityOfTheDataFile) {
    const std::wstring name = OwnPort(L"IP_net");
    Printer printer({.port = name});
    const auto ports = RedirectPorts({{L"LPT1:", L"Local Port"}, {name, L"TCPMON.DLL"}});
    const auto names = RedirectNames();
    const MachineKey port(kTcpPortsKey + name);
    port.Set(L"IPAddress", L"");
    port.Set(L"HostName", L"kx100.example");
    ScriptAgent(L"Address", L"kx100.example");
    ScriptAgent(L"Numeric", L"192.0.2.10");  // whence its replies come
    ScriptAgent(L"Value", L"MFG:KAVON;MDL:KX-100 NET;");

    EXPECT_EQ(printer.deviceId().QueryDeviceId(), L"MFG:KAVON;MDL:KX-100 NET;");
    EXPECT_THAT(harness::RecordedCalls(L"Snmp"),
                ElementsAre(L"SnmpSendMsg 192.0.2.10 zadode 1.3.6.1.4.1.32473.1.2.2.1.1.1.1.1", L"SnmpCleanup 0"));
    EXPECT_THAT(harness::RecordedCalls(L"PrGetDeviceID"), testing::IsEmpty());

    printer.queue.SetIni(L"SecurityInfo", L"SnmpReadCommunity", L"open sesame");
    printer.queue.SetIni(L"SecurityInfo", L"SnmpEnterprise", L"4711");
    ScriptAgent(L"Community", L"open sesame");
    EXPECT_EQ(printer.deviceId().QueryDeviceId(), L"MFG:KAVON;MDL:KX-100 NET;");
    EXPECT_EQ(harness::RecordedCalls(L"SnmpSendMsg").back(),
              L"SnmpSendMsg 192.0.2.10 open sesame 1.3.6.1.4.1.4711.1.2.2.1.1.1.1.1");
}

TEST(DeviceId, TakesOnlyTheAgentsReplyToItsOwnRandomRequest) {
    const std::wstring name = OwnPort(L"IP_forged");
    Printer printer({.port = name});
    const auto ports = RedirectPorts({{name, L"TCPMON.DLL"}});
    const MachineKey port(kTcpPortsKey + name);
    port.Set(L"IPAddress", L"10.0.0.8");
    ScriptAgent(L"Address", L"10.0.0.8");
    ScriptAgent(L"Value", L"MFG:KAVON;MDL:KX-100 NET;");
    ScriptAgent(L"Forged", L"1");

    EXPECT_EQ(printer.deviceId().QueryDeviceId(), L"MFG:KAVON;MDL:KX-100 NET;");
    EXPECT_EQ(harness::RecordedCalls(L"SnmpCleanup"), std::vector<std::wstring>{L"SnmpCleanup 0"});
    printer.deviceId().QueryDeviceId();
    const auto ids = harness::RecordedCalls(L"RequestId");
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[0], L"RequestId 0");
}

TEST(DeviceId, ReadsEveryMessageThatHasArrivedAndDropsWhatIsNoReply) {
    const std::wstring name = OwnPort(L"IP_noise");
    Printer printer({.port = name});
    const auto ports = RedirectPorts({{name, L"TCPMON.DLL"}});
    const MachineKey port(kTcpPortsKey + name);
    port.Set(L"IPAddress", L"10.0.0.9");
    ScriptAgent(L"Address", L"10.0.0.9");
    ScriptAgent(L"Value", L"MFG:KAVON;MDL:KX-100 NET;");
    ScriptAgent(L"Forged", L"2");
    int waits = 0;
    const auto sleep = REDIRECT(Sleep, [&](auto original, DWORD ms) {
        ++waits;
        original(ms);
    });

    EXPECT_EQ(printer.deviceId().QueryDeviceId(), L"MFG:KAVON;MDL:KX-100 NET;");
    EXPECT_EQ(waits, 1) << "the reply is read in the poll in which it arrived, behind four others";
    EXPECT_EQ(harness::RecordedCalls(L"SnmpCleanup"), std::vector<std::wstring>{L"SnmpCleanup 0"});
}

TEST(DeviceId, SendsTheRandomRequestIdAndNoRequestWithoutOne) {
    const std::wstring name = OwnPort(L"IP_random");
    Printer printer({.port = name});
    const auto ports = RedirectPorts({{name, L"TCPMON.DLL"}});
    const MachineKey port(kTcpPortsKey + name);
    port.Set(L"IPAddress", L"10.0.0.10");
    ScriptAgent(L"Address", L"10.0.0.10");
    ScriptAgent(L"Value", L"MFG:KAVON;MDL:KX-100 NET;");
    const struct {
        bool random;
        const wchar_t* deviceId;
        std::vector<std::wstring> requests;
    } cases[] = {
        {true, L"MFG:KAVON;MDL:KX-100 NET;", {L"RequestId 305419896"}},
        {false, kHealthyId.c_str(), {}},  // from the library
    };
    for (const auto& c : cases) {
        const size_t earlier = harness::RecordedCalls(L"RequestId").size();
        const auto random = REDIRECT(SystemFunction036, [&](auto, PVOID buffer, ULONG size) -> BOOLEAN {
            if (!c.random || size != sizeof(uint32_t)) return FALSE;
            const uint32_t value = 0x92345678;  // the top bit is no part of an id
            std::memcpy(buffer, &value, sizeof value);
            return TRUE;
        });
        EXPECT_EQ(printer.deviceId().QueryDeviceId(), c.deviceId) << c.random;
        const auto requests = harness::RecordedCalls(L"RequestId");
        EXPECT_EQ(std::vector(requests.begin() + earlier, requests.end()), c.requests) << c.random;
    }
}

TEST(DeviceId, APrinterThatDoesNotAnswerSnmpCostsItsTimeOut) {
    const std::wstring name = OwnPort(L"IP_silent");
    Printer printer({.port = name});
    const auto ports = RedirectPorts({{name, L"TCPMON.DLL"}});
    const MachineKey port(kTcpPortsKey + name);
    port.Set(L"IPAddress", L"10.0.0.7");
    ScriptAgent(L"Silent", L"1");
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(printer.deviceId().QueryDeviceId(), kHealthyId);  // from the library
    const ULONGLONG elapsed = GetTickCount64() - start;
    EXPECT_GE(elapsed, 2900u);
    EXPECT_LT(elapsed, 10000u);
    EXPECT_THAT(harness::RecordedCalls(L"Snmp"), ElementsAre(L"SnmpSendMsg 10.0.0.7 zadode "
                                                             L"1.3.6.1.4.1.32473.1.2.2.1.1.1.1.1",
                                                             L"SnmpCleanup 0"));
}

TEST(PortAddress, ComesFromThePortsMonitor) {
    const auto ports = RedirectPorts({{OwnPort(L"NET_a"), L"KavonNet Print Port"},
                                      {OwnPort(L"NET_b"), L"KavonNet Print Port"},
                                      {OwnPort(L"IP_c"), L"TCPMON.DLL"},
                                      {L"WSD-1", L"WSD Port"},
                                      {L"LPT1:", L"Local Port"}});
    const MachineKey a(kMakerPortsKey + OwnPort(L"NET_a"));
    a.Set(L"PrinterAddressType", DWORD{4});
    a.Set(L"IpAddress", L"10.0.0.1");
    const MachineKey b(kMakerPortsKey + OwnPort(L"NET_b"));
    b.Set(L"PrinterAddressType", DWORD{1});
    b.Set(L"IpAddress", L"");
    b.Set(L"PrinterAddress", L"kx.example");
    const MachineKey c(kTcpPortsKey + OwnPort(L"IP_c"));
    c.Set(L"IPAddress", L"123456789012345678901234");  // does not fit

    EXPECT_EQ(CommuUtil::ResolvePortAddress(OwnPort(L"NET_a"), L"q"), std::nullopt);
    EXPECT_EQ(CommuUtil::ResolvePortAddress(OwnPort(L"NET_b"), L"q"), "kx.example");
    EXPECT_EQ(CommuUtil::ResolvePortAddress(OwnPort(L"IP_c"), L"q"), std::nullopt);
    c.Set(L"IPAddress", DWORD{7});  // not a text
    EXPECT_EQ(CommuUtil::ResolvePortAddress(OwnPort(L"IP_c"), L"q"), std::nullopt);
    EXPECT_EQ(CommuUtil::ResolvePortAddress(L"LPT1:", L"q"), std::nullopt);
    EXPECT_EQ(CommuUtil::ResolvePortAddress(L"IP_unknown", L"q"), std::nullopt);

    const harness::FakeFunctionDiscovery discovery(
        {{L"kx100 office", {L"10.1.1.1"}}, {L"KX100 Hall", {L"10.2.2.2", L"fe80::1"}}});
    EXPECT_EQ(CommuUtil::ResolvePortAddress(L"WSD-1", L"KX100 Hall"), "10.2.2.2");
    EXPECT_EQ(CommuUtil::ResolvePortAddress(L"WSD-1", L"KX100 office"), std::nullopt);  // letter case differs
    EXPECT_EQ(discovery.Outstanding(), 0);
}

}  // namespace
