// Copies of tickets and DEVMODEs in the temporary folder, for whoever has to find out what an application sent.
// No dump holds a user's credentials, and a dump that cannot be written is silently left out.
#pragma once

#include <optional>
#include <string_view>

#include "platform/bytes.h"
#include "uicore/files/xml/xml_dom.h"

namespace PTProvider {

/// Values of the driver's key under HKEY_LOCAL_MACHINE, which only administrators may set: a switch that every user
/// could turn on would write every user's tickets into files.
inline constexpr wchar_t kPrintTicketLog[] = L"KXPrintTicketLog";
inline constexpr wchar_t kPrintTicketLogCounter[] = L"KXPrintTicketLogCounter";

/// What `kPrintTicketLog` turns on.
namespace dump_level {
inline constexpr DWORD kDocuments = 1;       // from here up
inline constexpr DWORD kDevmodes = 2;        // from here up
inline constexpr DWORD kDocumentEvents = 3;  // at exactly this level
}  // namespace dump_level

/// Reading `kPrintTicketLogCounter` advances it where the caller may write the key, but never creates it.
std::optional<DWORD> ReadPrintTicketLogValue(std::wstring_view driverName, const wchar_t* valueName);

/// Both write "[counter.]printer_fileName", whatever the level is. A file of that name is replaced only when it is a
/// plain file with one link that the caller owns; otherwise the dump is left out.
void SavePrintTicketLogFile(std::wstring_view driverName, std::wstring_view printerName, ByteView devmode,
                            std::wstring_view fileName) noexcept;
void SavePrintTicketLogDocument(std::wstring_view driverName, std::wstring_view printerName,
                                const UICore::XmlDocument& document, std::wstring_view fileName) noexcept;

}  // namespace PTProvider
