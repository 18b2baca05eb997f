#include "commuutil/printer/device_id.h"

#include <algorithm>
#include <array>

#include <kxui/status_library.h>
#include <winspool.h>

#include "commuutil/printer/device_interfaces.h"
#include "commuutil/printer/port_address.h"
#include "commuutil/printer/snmp_wrapper.h"
#include "commuutil/stm_control.h"
#include "platform/files/ini.h"
#include "platform/handles.h"
#include "platform/numbers.h"
#include "platform/spooler/printer_data.h"
#include "platform/spooler/printer_info.h"
#include "platform/text.h"

namespace CommuUtil {
namespace {

using namespace device_interface;

constexpr wchar_t kCacheValue[] = L"KX_DEVSTR";

/// Tried in this order; the first that gives data ends the search.
constexpr const wchar_t* kBidiSchemas[] = {
    L"\\Printer.KAVON_SCHEMA:GetDeviceID",
    L"\\Printer.DeviceInfo:IEEE1284DeviceId",
    L"\\Printer.KAVONSCHEMA.PrinterMetaData.DeviceID1:DeviceID",
};

// The maker's private object of the device ID, below its enterprise arc, and the settings of the query.
constexpr wchar_t kSecuritySection[] = L"SecurityInfo";
constexpr wchar_t kReadCommunityKey[] = L"SnmpReadCommunity";
constexpr wchar_t kCommunityKey[] = L"SnmpCommunity";
constexpr wchar_t kEnterpriseKey[] = L"SnmpEnterprise";
constexpr wchar_t kDefaultReadCommunity[] = L"zadode";
constexpr wchar_t kDefaultCommunity[] = L"kavon";
constexpr uint32_t kDefaultEnterprise = 32473;
constexpr char kEnterprisesArc[] = "1.3.6.1.4.1.";
constexpr char kDeviceIdObject[] = ".1.2.2.1.1.1.1.1";

// The device ID's fields that the driver reads: each a key, a value and a closing ";".
constexpr std::wstring_view kFunctionField = L"FID:";
constexpr std::wstring_view kRegionField = L"RID:";
constexpr const wchar_t* kFunctionCodes[] = {L"FX", L"DP", L"WF", L"ET", L"AF", L"DA"};

/// A device ID is a text that fits the cache.
std::optional<std::wstring> Fitting(std::wstring text) {
    if (text.empty() || text.size() >= kDeviceIdCapacity) return std::nullopt;
    return text;
}

/// The text that the bytes hold up to their first zero, which must lie within them when `terminated`.
std::optional<std::wstring> WideText(ByteView bytes, bool terminated) {
    const std::wstring text = TextFromBytes(bytes);
    if (terminated && (text.size() + 1) * sizeof(wchar_t) > bytes.size()) return std::nullopt;
    return Fitting(text);
}

std::optional<std::wstring> AnsiText(ByteView bytes) {
    const auto* begin = reinterpret_cast<const char*>(bytes.data());
    const std::string_view text(begin, std::find(begin, begin + bytes.size(), '\0') - begin);
    return Fitting(AnsiToWideAlloc(text));
}

/// A copy from the shared store, which every user may write, and which goes on into the queue's data: only a
/// device ID's shape, fields of printable characters, each a key, ":" and a value, closed by ";" (the last may lack
/// it).
std::optional<std::wstring> StoredDeviceId(std::wstring text) {
    if (!Fitting(text)) return std::nullopt;
    const bool printable = std::ranges::all_of(text, [](wchar_t c) { return c >= L' ' && c <= L'~'; });
    if (!printable) return std::nullopt;
    for (const std::wstring_view field : SplitText(text, L';')) {
        if (!field.empty() && field.find(L':') == std::wstring_view::npos) return std::nullopt;
    }
    return text;
}

/// The cached copy in the queue's printer data: a text that ends within its value.
std::optional<std::wstring> ReadCachedId(HANDLE printer) {
    BYTE buffer[kDeviceIdCapacity * sizeof(wchar_t)] = {};
    DWORD type = REG_NONE, size = 0;
    if (GetPrinterDataW(printer, const_cast<wchar_t*>(kCacheValue), &type, buffer, sizeof buffer, &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ) {
        return std::nullopt;
    }
    return WideText({buffer, std::min<size_t>(size, sizeof buffer)}, true);
}

/// The schema's answer when it has one; an unusable answer still ends the search.
std::optional<std::optional<std::wstring>> AskSchema(IBidiSpl& bidi, IBidiRequest& request, const wchar_t* schema) {
    DWORD count = 0;
    if (FAILED(request.SetSchema(schema)) || FAILED(request.SetInputData(BIDI_NULL, nullptr, 0)) ||
        FAILED(bidi.SendRecv(BIDI_ACTION_GET, &request)) || FAILED(request.GetEnumCount(&count)) || count == 0) {
        HRESULT result = S_OK;
        request.GetResult(&result);
        return std::nullopt;
    }
    wchar_t* name = nullptr;
    DWORD type = BIDI_NULL;
    BYTE* data = nullptr;
    ULONG size = 0;
    if (FAILED(request.GetOutputData(0, &name, &type, &data, &size))) return std::nullopt;
    const UniqueTaskMemory<wchar_t> ownedName(name);
    const UniqueTaskMemory<BYTE> ownedData(data);
    const ByteView bytes = ViewOf(data, size);
    if (type == BIDI_STRING || type == BIDI_TEXT) return WideText(bytes, true);
    if (type == BIDI_BLOB) return AnsiText(bytes);
    return std::optional<std::wstring>{};
}

struct SnmpSettings {
    std::string readCommunity;
    std::string community;
    std::string oid;
};

std::string AsciiSetting(const std::wstring& iniPath, const wchar_t* key, const wchar_t* fallback) {
    const std::wstring value = ReadIniString(kSecuritySection, key, iniPath, kCommunityCapacity + 1).value_or(fallback);
    // Printable ASCII, blanks included; a control character or another script cannot be sent.
    const bool ascii = std::ranges::all_of(value, [](wchar_t c) { return c >= 0x20 && c < 0x7F; });
    const std::wstring chosen = ascii && !value.empty() ? value : fallback;
    return std::string(chosen.begin(), chosen.end());
}

SnmpSettings ReadSnmpSettings(const std::wstring& iniPath) {
    SnmpSettings settings{AsciiSetting(iniPath, kReadCommunityKey, kDefaultReadCommunity),
                          AsciiSetting(iniPath, kCommunityKey, kDefaultCommunity),
                          {}};
    const auto enterprise =
        ParseIntegerText(ReadIniString(kSecuritySection, kEnterpriseKey, iniPath).value_or(L"")).value_or(0);
    const uint32_t number = enterprise > 0 ? static_cast<uint32_t>(enterprise) : kDefaultEnterprise;
    settings.oid = kEnterprisesArc + std::to_string(number) + kDeviceIdObject;
    return settings;
}

/// The queue's copy is written as the whole device-ID buffer, the text followed by zeros.
void StoreInPrinterData(HANDLE printer, std::wstring_view id) {
    std::array<wchar_t, kDeviceIdCapacity> buffer{};
    std::copy_n(id.begin(), std::min(id.size(), buffer.size() - 1), buffer.begin());
    SetPrinterDataValue(printer, kCacheValue, REG_SZ, BytesOf(buffer));
}

}  // namespace

bool CKXMSBIDI::Init(HANDLE printer, const wchar_t* driverName, const wchar_t* printerName, ITRVSCtrl* store) {
    if (!printer || !driverName || !printerName || !store) return false;
    const size_t driverLength = SafeStringLength(driverName, kNameCapacity);
    const size_t printerLength = SafeStringLength(printerName, kNameCapacity);
    if (driverLength == 0 || printerLength == 0) return false;
    com_.emplace();
    if (FAILED(com_->result()) && com_->result() != RPC_E_CHANGED_MODE) {
        com_.reset();
        return false;
    }
    printer_ = printer;
    driverName_.assign(driverName, driverLength);
    printerName_.assign(printerName, printerLength);
    store_ = store;
    return true;
}

std::optional<std::wstring> CKXMSBIDI::GetDeviceId(DeviceIdSource source) {
    if (!store_) return std::nullopt;
    PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
    UniquePrinter own;
    const HANDLE printer = OpenPrinterW(printerName_.data(), own.put(), &access) && own ? own.get() : printer_;

    if (auto cached = ReadCachedId(printer)) return cached;
    if (auto stored = store_->QueryPrinterStringValue(Key(), kCacheValue, kDeviceIdCapacity - 1)) {
        if (auto id = StoredDeviceId(*stored)) {
            StoreInPrinterData(printer, *id);
            return id;
        }
    }
    if (source != DeviceIdSource::kMayQuery) return std::nullopt;
    auto fresh = QueryDeviceId();
    if (!fresh) return std::nullopt;
    store_->SetPrinterStringValue(Key(), kCacheValue, *fresh);
    StoreInPrinterData(printer, *fresh);
    return fresh;
}

void CKXMSBIDI::DeleteCachedDeviceId() {
    if (store_) store_->DeleteValueInSubkeys({kPrinterKeyBase, driverName_}, kCacheValue);
}

std::optional<std::wstring> CKXMSBIDI::QueryDeviceId() {
    if (!store_) return std::nullopt;
    if (auto id = QueryThroughBidi()) return id;
    if (auto id = QueryThroughSnmp(printer_)) return id;
    return QueryThroughLibrary(printer_);
}

std::optional<std::wstring> CKXMSBIDI::QueryThroughBidi() const {
    ComPtr<IBidiSpl> bidi;
    ComPtr<IBidiRequest> request;
    if (FAILED(CoCreateInstance(kClsidBidiSpl, nullptr, CLSCTX_INPROC_SERVER, kIidBidiSpl, bidi.put_void()))) {
        return std::nullopt;
    }
    HRESULT bound = bidi->BindDevice(printerName_.c_str(), BIDI_ACCESS_ADMINISTRATOR);
    if (bound == E_ACCESSDENIED) bound = bidi->BindDevice(printerName_.c_str(), BIDI_ACCESS_USER);
    if (FAILED(bound)) return std::nullopt;
    const ScopeExit unbind([&] { bidi->UnbindDevice(); });
    if (FAILED(
            CoCreateInstance(kClsidBidiRequest, nullptr, CLSCTX_INPROC_SERVER, kIidBidiRequest, request.put_void()))) {
        return std::nullopt;
    }
    for (const wchar_t* schema : kBidiSchemas) {
        if (auto answer = AskSchema(*bidi.get(), *request.get(), schema)) return *answer;
    }
    return std::nullopt;
}

std::optional<std::wstring> CKXMSBIDI::QueryThroughSnmp(HANDLE printer) const {
    const auto queue = GetPrinterInfo2(printer);
    const auto driver = QueryPrinterDriverInfo2(printer);
    if (!queue || !driver || !queue->pPortName || !driver->pDataFile) return std::nullopt;
    const auto address = ResolvePortAddress(queue->pPortName, printerName_);
    if (!address) return std::nullopt;
    const SnmpSettings settings = ReadSnmpSettings(driver->pDataFile);
    CSnmpWrapper snmp(settings.community);
    const SnmpAnswer answer = snmp.Get(*address, settings.readCommunity, settings.oid);
    if (answer.error != SnmpError::kNone || answer.syntax != SNMP_SYNTAX_OCTETS) return std::nullopt;
    return AnsiText(answer.octets);
}

std::optional<std::wstring> CKXMSBIDI::QueryThroughLibrary(HANDLE printer) const {
    CSTMCtrlInk monitor;
    monitor.LoadMonitorInfo(printer);
    const FileUtil::CDllModule library = monitor.LoadStatusLibrary();
    const auto getDeviceId = library.Find<decltype(PrGetDeviceID)>("PrGetDeviceID");
    DWORD size = 0;
    if (!getDeviceId || !getDeviceId(printerName_.c_str(), nullptr, &size) || size == 0 || size >= kDeviceIdCapacity) {
        return std::nullopt;
    }
    Bytes buffer(size + 1);
    DWORD filled = size;
    if (!getDeviceId(printerName_.c_str(), reinterpret_cast<char*>(buffer.data()), &filled)) return std::nullopt;
    return AnsiText(buffer);
}

bool CKXMSBIDI::QueryDeviceFunction(DeviceFunction function, DeviceIdSource source) {
    const auto index = static_cast<size_t>(function) - 1;
    const auto id = index < std::size(kFunctionCodes) ? GetDeviceId(source) : std::nullopt;
    if (!id) return false;
    const size_t start = id->find(kFunctionField);
    if (start == std::wstring::npos) return false;
    std::wstring_view list = std::wstring_view(*id).substr(start + kFunctionField.size());
    list = list.substr(0, list.find(L';'));
    // Only the first mention of the code counts: its state letter, then the end of the item.
    const size_t code = list.find(kFunctionCodes[index]);
    if (code == std::wstring_view::npos || code + 2 >= list.size() || list[code + 2] != L'N') return false;
    return code + 3 == list.size() || list[code + 3] == L',';
}

std::optional<std::wstring> CKXMSBIDI::QueryRegionId(DeviceIdSource source) {
    const auto id = GetDeviceId(source);
    if (!id) return std::nullopt;
    const size_t start = id->find(kRegionField);
    const size_t end = start == std::wstring::npos ? start : id->find(L';', start);
    if (end == std::wstring::npos) return std::nullopt;
    return id->substr(start + kRegionField.size(), end - start - kRegionField.size());
}

}  // namespace CommuUtil
