/*
 * Handles clicks on buttons that open a queue window, a program, a module's log, a support page or
 * another dialog. The buttons that need a target share one path: OnInitDialog runs FindTarget and
 * keeps its answer, FilterState hides the button when that was false, and OnClick later uses what
 * FindTarget stored. The support button searches the registry through the helpers below, the
 * update button asks the file path manager and builds a quoted command line.
 */
#include "uiproc/dialogs/utility/utility_buttons.h"

#include <kxui/communication_module.h>
#include <kxui/resource_ids.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cwchar>
#include <cwctype>
#include <set>
#include <utility>
#include <vector>

#include "commuutil/programs/ext_module_ctrl.h"
#include "datamgr/data_manager.h"
#include "datamgr/ui_info.h"
#include "platform/files/path.h"
#include "platform/system/dll_module.h"
#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"
#include "platform/text.h"
#include "uicore/ids.h"
#include "uiproc/dialogs/inkjet/alternative_keys.h"
#include "uiproc/dialogs/inkjet/outside_targets.h"
#include "uiproc/framework/context/queue_names.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {
namespace {

constexpr size_t kTargetCapacity = 260;
constexpr uint32_t kWebPortalSupportPage = 6;

// Null without a parent dialog; the windows opened from here then have no owner.
HWND PageWindow(const CComCtrl& control) {
    const CDialogCommon* dialog = control.GetParentDialog();
    return dialog ? dialog->GetHwnd() : nullptr;
}

/// The words of a key path, split at blanks and tabs, without regard to case.
std::set<std::wstring> WordsOf(std::wstring_view path) {
    std::set<std::wstring> words;
    std::wstring word;
    // The added blank closes the last word through the same branch as the others. Only blanks and
    // tabs split, so the first word of a key's name stays joined to the path before it: "K\A B C"
    // has the same words as "K\A C B", but not as "K\B A C".
    for (const wchar_t c : std::wstring(path) + L' ') {
        if (c == L' ' || c == L'\t') {
            if (!word.empty()) words.insert(std::exchange(word, {}));
        } else {
            word += static_cast<wchar_t>(std::towupper(c));
        }
    }
    return words;
}

/// The driver's key of that suffix; else a key of the maker whose name has the same words in another order.
std::optional<std::wstring> FindSuffixKey(DataMgr::CDataManagerInk& hub, const wchar_t* suffix) {
    const std::wstring wanted = DriverSuffixKey(hub, suffix);
    // The exact name is tried first; the subkeys are walked only when it does not open.
    if (CKXRegCtrl key; key.Open(HKEY_LOCAL_MACHINE, wanted)) return wanted;
    CKXRegCtrl maker;
    if (!maker.Open(HKEY_LOCAL_MACHINE, kMakerKey)) return std::nullopt;
    const auto wantedWords = WordsOf(wanted);
    // Ends when the enumeration has no further subkey; the first match in its order is taken.
    for (DWORD index = 0; const auto name = maker.EnumSubKey(index); ++index) {
        const std::wstring path = std::wstring(kMakerKey) + L"\\" + *name;
        if (WordsOf(path) == wantedWords) return path;
    }
    return std::nullopt;
}

/// The value from the key's language subkey: "E" when it has it, else the first printable one that has it.
std::optional<std::wstring> ReadFromLanguageSubkey(DataMgr::CDataManagerInk& hub, const std::wstring& keyPath,
                                                   const wchar_t* name) {
    CKXRegCtrl key;
    if (!key.Open(HKEY_LOCAL_MACHINE, keyPath)) return std::nullopt;
    std::optional<std::wstring> first;
    for (DWORD index = 0; const auto subkey = key.EnumSubKey(index); ++index) {
        // Passes over names that are empty or start with a tilde or a character outside printable
        // ASCII.
        if (subkey->empty() || (*subkey)[0] < 32 || (*subkey)[0] > 126 || (*subkey)[0] == L'~') continue;
        const bool english = *subkey == L"E";
        // Once a fallback is held, only "E" can still change the result, so the others are not
        // read. The loop must go on, as "E" may come later: with the value in "D", "E" and "F",
        // "D" is held and then "E" returned; with "D" and "F" alone, the result is that of "D".
        if (!english && first) continue;
        auto value = ReadLocalizedValue(hub, keyPath + L"\\" + *subkey, name, kTargetCapacity);
        if (!value) continue;
        if (english) return value;
        first = std::move(value);
    }
    return first;
}

/// The text in quotation marks; nothing for a text with one of its own, which would end the argument early and let
/// the rest of a name pass as further arguments to the elevated program.
std::optional<std::wstring> Quoted(std::wstring_view text) {
    if (text.find(L'"') != text.npos) return std::nullopt;
    return L"\"" + std::wstring(text) + L"\"";
}

}  // namespace

bool CPrintQueueButton::OnClick() {
    if (!Hub()) return false;
    const std::wstring printer = PrinterNameOf(Hub());
    if (SHInvokePrinterCommandW(PageWindow(*this), PRINTACTION_OPEN, printer.c_str(), nullptr, FALSE)) return true;
    // The second attempt, as a network printer, is made only when the plain open fails.
    return SHInvokePrinterCommandW(PageWindow(*this), PRINTACTION_OPENNETPRN, printer.c_str(), nullptr, FALSE);
}

bool CDocStackerMiniButton::OnClick() {
    CommuUtil::CExtModuleCtrlInk* launcher = Hub() ? Hub()->GetExtModuleCtrl() : nullptr;
    return launcher && launcher->Launch(CommuUtil::LaunchKind::kJobCombiningAlways);
}

// The log is shown by a function that the communication module exports, so the module is loaded
// for the click and the function looked up by name. False when the module has no usable path or
// does not load.
bool CRemotePrintLogButton::OnClick() {
    const auto* paths = Hub() ? Hub()->GetFilePathManager() : nullptr;
    const auto path = paths ? paths->GetFilePath(DriverFileId::kQcdComModule) : std::nullopt;
    if (!path || path->size() >= kPathCapacity) return false;
    FileUtil::CDllModule module;
    if (!module.Load(*path)) return false;
    const auto showLog = module.Find<QCD_SERVER_QUEUE>("QCDServerQueue");
    if (showLog) showLog(PrinterNameOf(Hub()).c_str(), PageWindow(*this));
    return true;
}

bool CPrinterAndOptionInfoButton::OnClick() {
    const DataMgr::CUIInfoInk* information = Hub() ? Hub()->GetUIInfo() : nullptr;
    const auto shown = [information](uint32_t id) {
        return information && information->GetFunctionUIState(id) == DataMgr::UIState::kEnabled;
    };
    std::optional<uint32_t> alternative;
    // The function's state is checked before the key, so a dialog whose function is not enabled
    // cannot be reached by holding it. The trace log comes first and wins when both keys are held.
    if (shown(fid::kTraceLogSettings) && IsAlternativeKeyHeld(Hub(), 1)) {
        alternative = IDD_TRACE_LOG;
    } else if (shown(fid::kSpoolCaptureSettings) && IsAlternativeKeyHeld(Hub(), 2)) {
        alternative = IDD_SPOOL_CAPTURE;
    }
    if (alternative) return OpenDialog(*alternative) != IDCANCEL;
    return CButton::OnClick();
}

bool CFoundTargetButton::OnInitDialog() {
    // Has to be set before FilterState is asked, which otherwise hides the button.
    found_ = FindTarget();
    return CButton::OnInitDialog();
}

ControlState CFoundTargetButton::FilterState(ControlState state) {
    return found_ ? FoundState(state) : ControlState::kHidden;
}

bool CTechnicalSupportButton::FindTarget() {
    DataMgr::CDataManagerInk* hub = Hub();
    if (!hub) return false;
    // The order is the preference: the program is looked for first, the address only when no
    // program is named.
    const struct {
        const wchar_t* suffix;
        const wchar_t* value;
        Target kind;
    } targets[] = {{L" QHELPER", L"KeyFile", Target::kProgram}, {L" TS_URL", L"TSupportURL", Target::kAddress}};
    for (const auto& target : targets) {
        const auto key = FindSuffixKey(*hub, target.suffix);
        auto found = key ? ReadFromLanguageSubkey(*hub, *key, target.value) : std::nullopt;
        // A key without the value does not end the search; the next row still gets its turn.
        if (!found) continue;
        target_ = std::move(*found);
        kind_ = target.kind;
        return true;
    }
    return false;
}

// Turns the stored target into something the shell can open. Every failure to start is reported
// with a number that tells the cases apart: 1 for no target, 3 for the program and 4 for the
// address.
bool CTechnicalSupportButton::OnClick() {
    if (!Hub() || !Manager()) return false;
    if (kind_ == Target::kNone) {
        ShowControlMessage(device_message::kSupportNotStarted, {L"1"});
        return false;
    }
    // The notice is shown only for an address in this region, and only the answer No stops the
    // click.
    if (kind_ == Target::kAddress && Hub()->GetRegionString() == L"J" &&
        ShowControlMessage(device_message::kSupportRegionNotice) == IDNO) {
        return false;
    }
    std::optional<std::wstring> target = target_;
    // The stored word stands for a portal page, whose address is asked for at each click and kept
    // in the local copy; target_ itself stays as it was read. The module is asked only when the
    // first call has no answer.
    if (target_ == kWebPortalTarget) {
        target = Manager()->GetWebPortUrl(kWebPortalSupportPage);
        if (!target) target = Manager()->GetWebPortUrlByModule(kWebPortalSupportPage);
    }
    // "WEBPORT" that no portal resolves is no address, and is not handed to the shell.
    if (target && OpenWithShell(PageWindow(*this), *target)) return true;
    ShowControlMessage(device_message::kSupportNotStarted, {std::to_wstring(static_cast<int>(kind_) + 2)});
    return false;
}

// Decides whether this button is the one meant for the installed update program. The manager names
// one control id each for the newer program with build information, the newer one without it, and
// the older one; only the button with the matching id is found, and the others stay hidden. An id
// of 0 is not accepted as a match.
bool CDriverUpdateButton::FindTarget() {
    Send(BCM_SETSHIELD, 0, TRUE);
    const auto* paths = Hub() ? Hub()->GetFilePathManager() : nullptr;
    const WORD item = GetCtrlId();
    const DriverUpdateIds ids = Manager() ? Manager()->GetDriverUpdateIds() : DriverUpdateIds{};
    if (const auto newer = paths ? paths->GetFilePath(DriverFileId::kRenovaExe) : std::nullopt) {
        newer_ = true;
        program_ = *newer;
        const bool withBuild = paths->GetFilePath(DriverFileId::kBuildInfo).has_value();
        // Returns even when the id does not match: where the newer program is present, the older
        // one is not considered.
        return item != 0 && item == (withBuild ? ids.newerWithBuildInfo : ids.newer);
    }
    if (const auto older = paths ? paths->GetFilePath(DriverFileId::kDownloadExe) : std::nullopt) {
        program_ = *older;
        return item != 0 && item == ids.older && paths->GetFilePath(DriverFileId::kDownloadDll).has_value();
    }
    return false;
}

// The first rule that applies decides: the function's listed state comes before what the manager
// forces, so a function listed as disabled stays visible and disabled even if it is also forced
// hidden.
ControlState CDriverUpdateButton::FoundState(ControlState state) {
    const DataMgr::CUIInfoInk* information = Hub() ? Hub()->GetUIInfo() : nullptr;
    const auto listed = information ? information->GetFunctionUIState(GetItemId()) : DataMgr::UIState::kNotListed;
    if (listed == DataMgr::UIState::kHidden) return ControlState::kHidden;
    if (listed == DataMgr::UIState::kDisabled) return ControlState::kDisabled;
    if (Manager() && Manager()->IsFunctionForcedHidden(GetItemId())) return ControlState::kHidden;
    if (Manager() && Manager()->IsFunctionForcedDisabled(GetItemId())) return ControlState::kDisabled;
    return state;
}

// Collects pairs of option and value, quotes each value and starts the program found by
// FindTarget. The newer program gets the printer's name, the older one the installed driver's name
// and, when known, the ini file's folder. A finished line reads: /RUN /MANUAL /P "Name" /W
// "0001a2b4".
bool CDriverUpdateButton::OnClick() {
    if (!Hub() || !IsTargetFound()) return false;
    std::vector<std::pair<const wchar_t*, std::wstring>> arguments;
    if (newer_) {
        arguments = {{L" /RUN /MANUAL /P ", PrinterNameOf(Hub())}};
    } else {
        arguments = {{L" /P ", InstalledDriverNameOf(Hub())}};
        const auto* paths = Hub()->GetFilePathManager();
        if (const auto folder = paths ? paths->GetFilePath(DriverFileId::kIniFile) : std::nullopt) {
            // Without its trailing backslash, which would turn the closing quotation mark into a character.
            arguments.emplace_back(L" /D ", WithoutTrailingBackslash(FolderOf(*folder)));
        }
    }
    const CDialogCommon* dialog = GetParentDialog();
    // GA_ROOT climbs from the page to the top-level window that contains it.
    const HWND sheet = dialog ? GetAncestor(dialog->GetHwnd(), GA_ROOT) : nullptr;
    wchar_t handle[16];
    // Window handles have 32 significant bits even in 64-bit processes, so the cast loses nothing.
    // 0x1A2B4 becomes "0001a2b4", and a missing sheet "00000000".
    std::swprintf(handle, std::size(handle), L"%08x", static_cast<unsigned>(reinterpret_cast<uintptr_t>(sheet)));
    arguments.emplace_back(L" /W ", handle);
    std::wstring parameters;
    for (const auto& [option, value] : arguments) {
        const auto quoted = Quoted(value);
        // One value that cannot be quoted cancels the start; the program is not run with an
        // argument left out.
        if (!quoted) return false;
        parameters += option + *quoted;
    }
    // The structure only points into program_ and parameters, so both must stay unchanged until
    // the call returns.
    SHELLEXECUTEINFOW execute{.cbSize = sizeof execute,
                              .hwnd = PageWindow(*this),
                              .lpVerb = L"open",
                              .lpFile = program_.c_str(),
                              .lpParameters = parameters.c_str(),
                              .nShow = SW_SHOWNORMAL};
    return ShellExecuteExW(&execute);
}

}  // namespace UIProc
