#pragma once

// What the stand-ins answer, as a test scripts it: one INI file in the running test's folder, a section for each
// stand-in (and for each part of the status library). A key that is not there keeps the answer of a healthy KX-100
// with four inks. All of it is inline, since the stand-ins link nothing of the harness.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "harness/call_log.h"
#include "platform/bytes.h"

namespace harness::stand_in {

inline constexpr wchar_t kScriptFile[] = L"stand_ins.ini";

// Sections and their keys. A "Result" is the entry's return value; texts of bytes are in hexadecimal.
inline constexpr wchar_t kCore[] = L"Core";        // an export's name for its result; Value<id>.<sub> for a number,
                                                   // String<id>.<sub> for a text, Struct<id>.<sub> for a record
inline constexpr wchar_t kUtility[] = L"Utility";  // an export's name for its result
inline constexpr wchar_t kPanel[] = L"Panel";      // UtPanelSet
inline constexpr wchar_t kStatusMonitor[] = L"StatusMonitor";  // Stores (0: the monitor stores no reply), Reply,
                                                               // Flag (what it stores as "QB_FLAG")
inline constexpr wchar_t kCommunication[] = L"Communication";  // an export's name for its result
inline constexpr wchar_t kAgent[] = L"Agent";  // the SNMP agent of wsnmp32.dll: Address, Community, Value, Silent,
                                               // Forged

inline std::wstring ToHex(ByteView bytes) {
    std::wstring hex;
    constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
    for (const uint8_t byte : bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

/// Blanks between the digits are allowed; anything else that is not a pair of digits is dropped.
inline Bytes FromHex(std::wstring_view hex) {
    Bytes bytes;
    int high = -1;
    for (const wchar_t c : hex) {
        const int nibble = c >= L'0' && c <= L'9'   ? c - L'0'
                           : c >= L'A' && c <= L'F' ? c - L'A' + 10
                           : c >= L'a' && c <= L'f' ? c - L'a' + 10
                                                    : -1;
        if (nibble < 0) continue;
        if (high < 0) {
            high = nibble;
        } else {
            bytes.push_back(static_cast<uint8_t>(high << 4 | nibble));
            high = -1;
        }
    }
    return bytes;
}

inline std::optional<std::wstring> Read(const wchar_t* section, const wchar_t* key) {
    std::wstring value(8192, L'\0');
    const DWORD length = GetPrivateProfileStringW(section, key, L"\x1F", value.data(), static_cast<DWORD>(value.size()),
                                                  TestFile(kScriptFile).c_str());
    value.resize(length);
    if (value == L"\x1F") return std::nullopt;
    return value;
}

inline std::optional<int> ReadNumber(const wchar_t* section, const wchar_t* key) {
    const auto text = Read(section, key);
    if (!text) return std::nullopt;
    return static_cast<int>(wcstol(text->c_str(), nullptr, 0));
}

inline int ReadNumber(const wchar_t* section, const wchar_t* key, int fallback) {
    return ReadNumber(section, key).value_or(fallback);
}

inline std::optional<Bytes> ReadBytes(const wchar_t* section, const wchar_t* key) {
    const auto text = Read(section, key);
    if (!text) return std::nullopt;
    return FromHex(*text);
}

/// For a test: sets an answer.
inline void Script(const wchar_t* section, const wchar_t* key, const std::wstring& value) {
    WritePrivateProfileStringW(section, key, value.c_str(), TestFile(kScriptFile).c_str());
}
inline void Script(const wchar_t* section, const wchar_t* key, int value) {
    Script(section, key, std::to_wstring(value));
}
inline void Script(const wchar_t* section, const wchar_t* key, ByteView bytes) {
    Script(section, key, ToHex(bytes));
}

}  // namespace harness::stand_in

// The status library's sections, and the healthy printer's answers.
namespace harness::status_library {

using stand_in::FromHex;
using stand_in::Read;
using stand_in::ReadBytes;
using stand_in::ReadNumber;
using stand_in::Script;
using stand_in::ToHex;

inline constexpr wchar_t kMonitor[] = L"Monitor";    // Result, Generation, Identity, MainProgram, SecondProgram,
                                                     // ServiceProgram, IdentityProgram, Library
inline constexpr wchar_t kStatus[] = L"Status";      // Result, Reply, Channel
inline constexpr wchar_t kChannel[] = L"Channel";    // Current, Current2
inline constexpr wchar_t kCommand[] = L"Command";    // Result, Reply
inline constexpr wchar_t kDeviceId[] = L"DeviceId";  // Result, Id (ANSI), Size (the size reported)
inline constexpr wchar_t kUsage[] = L"Usage";        // Count, Value

/// The device ID of the healthy printer: every optional function is there but the fax.
inline constexpr char kHealthyDeviceId[] =
    "MFG:KAVON;CMD:KXRASTER,KJL;MDL:KX-100;CLS:PRINTER;DES:KAVON KX-100;FID:FXN,DPY,WFY;RID:W;";

/// A status reply of the healthy printer: idle, four inks at 80, 65, 50 and 35 per cent, the duplex unit installed
/// and 1000 pages printed.
inline Bytes HealthyStatusReply() {
    const std::string_view text = "@BDC ST2\r\n";
    Bytes reply(text.begin(), text.end());
    const uint8_t fields[] = {0x01, 0x01, 0x04,                                                    // idle
                              0x0F, 0x0D, 0x03, 0x01, 0x00, 80,   0x03, 0x01, 65, 0x04, 0x01, 50,  // inks
                              0x05, 0x01, 35,                                                      //
                              0x28, 0x04, 0x02, 0x00, 0x00, 0x00,                                  // duplex unit
                              0x36, 0x04, 0xE8, 0x03, 0x00, 0x00};                                 // pages
    Append(reply, static_cast<uint16_t>(sizeof fields + 2));
    AppendBytes(reply, fields);
    return reply;
}

}  // namespace harness::status_library
