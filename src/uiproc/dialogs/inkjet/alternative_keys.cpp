#include "uiproc/dialogs/inkjet/alternative_keys.h"

#include <windows.h>

#include <cwchar>
#include <cwctype>

#include "datamgr/data_manager.h"

namespace UIProc {
namespace {

constexpr DriverFileId kKeys[] = {DriverFileId::kAltKey1, DriverFileId::kAltKey2, DriverFileId::kAltKey3};

/// One character is that key; a longer text is a virtual-key code in decimal. Anything else keeps the default.
int KeyOf(DataMgr::CDataManagerInk* hub, int number) {
    const int standard = '0' + number;
    auto* paths = hub ? hub->GetFilePathManager() : nullptr;
    const auto text = paths ? paths->GetIniString(kKeys[number - 1]) : std::nullopt;
    if (!text || text->empty()) return standard;
    if (text->size() == 1) return std::towupper((*text)[0]);
    wchar_t* end = nullptr;
    const long code = std::wcstol(text->c_str(), &end, 10);
    return *end == 0 && code > 0 && code < 256 ? static_cast<int>(code) : standard;
}

bool IsHeld(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

}  // namespace

bool IsAlternativeKeyHeld(DataMgr::CDataManagerInk* hub, int number) {
    if (number < 1 || number > 3) return false;
    return IsHeld(VK_CONTROL) && IsHeld(KeyOf(hub, number));
}

}  // namespace UIProc
