#include "uiproc/dialogs/presets/preset_date.h"

#include <algorithm>
#include <cwchar>

namespace UIProc {

std::wstring FormatPresetDate(const SYSTEMTIME& t) {
    wchar_t text[kPresetDateLength + 1]{};
    swprintf(text, std::size(text), L"%d/%d/%d/%d/%d/%d/%d/%d", t.wYear, t.wMonth, t.wDayOfWeek, t.wDay, t.wHour,
             t.wMinute, t.wSecond, t.wMilliseconds);
    return text;
}

std::optional<SYSTEMTIME> ParsePresetDate(std::wstring_view text) {
    WORD fields[8]{};
    size_t count = 0;
    size_t at = 0;
    while (at <= text.size()) {
        const size_t end = std::min(text.find(L'/', at), text.size());
        const std::wstring part(text.substr(at, end - at));
        if (part.empty() || count == std::size(fields)) return std::nullopt;
        const bool hex = part.size() > 2 && part[0] == L'0' && (part[1] == L'x' || part[1] == L'X');
        wchar_t* stop = nullptr;
        const unsigned long value = wcstoul(part.c_str() + (hex ? 2 : 0), &stop, hex ? 16 : 10);
        if (*stop != 0 || value > 0xFFFF) return std::nullopt;
        fields[count++] = static_cast<WORD>(value);
        at = end + 1;
    }
    if (count != std::size(fields)) return std::nullopt;
    return SYSTEMTIME{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], fields[7]};
}

}  // namespace UIProc
