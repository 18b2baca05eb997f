// The driver's version texts and the entries of the printer's log data that a session edits.
#include "companion/cfgx/editing_session.h"

#include "kxui/cfgx.h"
#include "platform/spooler/printer_data.h"
#include "uicore/ids.h"

namespace CFGXAPI {
namespace {

// Reads and edits the version text, the numeric version and single log-printer entries, all held
// by the shared documents_. Edits hand their outcome to Changed, which gives the caller's result,
// while reads answer a KX_CFGX code or, for the version text, a character count. The automatic
// version also looks at data stored with a printer before it falls back on the documents.
constexpr size_t kMaxVersionLength = 30;

}  // namespace

int CConfigCustomAPICommon::GetVersionString(LPWSTR buffer, int length) {
    const auto version = documents_->GetVersionString();
    if (!version) return KX_CFGX_FAILED;
    const size_t needed = std::max(version->needed - 1, version->text.size());
    // A missing buffer or too small a length writes nothing and answers the characters needed, so
    // a caller can ask for the size first.
    if (!buffer || length < 0 || static_cast<size_t>(length) < needed) return static_cast<int>(needed);
    std::copy(version->text.begin(), version->text.end(), buffer);
    buffer[version->text.size()] = L'\0';
    return static_cast<int>(version->text.size());
}

int CConfigCustomAPICommon::SetVersionString(LPCWSTR text) {
    if (!text || !*text) return KX_CFGX_BAD_ARGUMENT;
    // Looks at 31 characters at most, so a long text is recognised without a search for its end:
    // 30 characters pass, 31 answer KX_CFGX_TOO_LONG.
    const std::wstring_view bounded(text, wcsnlen(text, kMaxVersionLength + 1));
    if (bounded.size() > kMaxVersionLength) return KX_CFGX_TOO_LONG;
    return Changed(documents_->SetVersionString(bounded, kMaxVersionLength + 1));
}

int CConfigCustomAPICommon::GetCustomVersion(DWORD* version) {
    if (!version) return KX_CFGX_BAD_ARGUMENT;
    const auto custom = documents_->GetCustomVersion();
    if (!custom) return KX_CFGX_FAILED;
    *version = *custom;
    return KX_CFGX_OK;
}

int CConfigCustomAPICommon::SetCustomVersion(DWORD version) {
    return Changed(documents_->SetCustomVersion(version));
}

int CConfigCustomAPICommon::SetCustomVersionAuto(HANDLE printer) {
    if (!printer) return KX_CFGX_BAD_ARGUMENT;
    const auto cfgx = GetPrinterDataDword(printer, L"KXCFGXFileInfo");
    const auto ustx = GetPrinterDataDword(printer, L"KXUSTXFileInfo");
    std::optional<uint32_t> stored;
    // Both values must be there, and the larger counts: 4 and 7 store 8. With one missing, the
    // documents' own version is raised instead.
    if (cfgx && ustx) stored = std::max(*cfgx, *ustx);
    if (!stored) stored = documents_->GetCustomVersion();
    if (!stored) return KX_CFGX_FAILED;
    return Changed(documents_->SetCustomVersion(*stored + 1));
}

int CConfigCustomAPICommon::GetLogPrinterData(int entry, int* value) {
    // The range check comes before the cast, so an entry such as -1 or 65536 fails instead of
    // being cut down to some other tag. The caller must give a valid value pointer; it is written
    // only on success.
    const auto read =
        std::in_range<uint16_t>(entry) ? documents_->GetLogPrinterValue(static_cast<Tag>(entry)) : std::nullopt;
    if (!read) return KX_CFGX_FAILED;
    *value = *read;
    return KX_CFGX_OK;
}

int CConfigCustomAPICommon::SetLogPrinterData(int entry, int value) {
    return Changed(std::in_range<uint16_t>(entry) && documents_->SetLogPrinterValue(static_cast<Tag>(entry), value));
}

}  // namespace CFGXAPI
