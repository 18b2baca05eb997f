// The KX_CFGX exports: one check chain in front of the editing session. A structured exception in any of them but
// the three that open or need no session, such as a fault on a caller's bad pointer, answers KX_CFGX_NO_SESSION.
#include <algorithm>
#include <new>
#include <vector>

#include "companion/cfgx/editing_session.h"
#include "companion/fault_guard.h"
#include "kxui/cfgx.h"
#include "platform/files/machine_folders.h"

// Checks handles and arguments, then forwards each call to the editing session behind the handle.
// Opening builds a session around a hub and passes its ownership to the caller as a handle, which
// stays valid until KX_CFGXExit deletes the session. Most calls in between run through InSession;
// those that need a printer's hub use WithPrinterHub, which opens one for that call alone. The
// sizes are fixed because callers pass arrays of these structures: another size would misplace the
// entries after the first.
static_assert(sizeof(KX_CFGX_TEST) == 16 && sizeof(KX_CFGX_RECOMMENDATION) == 16 && sizeof(KX_CFGX_SETTING) == 8);

namespace {

using CFGXAPI::CConfigCustomAPICommon;
using CFGXAPI::OpenedHub;
using CFGXAPI::OpenRequest;

/// The handle's session, its checks in order: the handle (and any argument that is checked before the session), then
/// that it is a session with documents and a hub. Lack of memory answers KX_CFGX_OUT_OF_MEMORY, any other C++
/// exception KX_CFGX_NO_SESSION.
template <class Body>
int InSession(KX_CFGX_HANDLE handle, bool argumentsGiven, Body&& body) noexcept {
    // The try block sits inside the guard, so lack of memory gets its own code before the guard
    // answers for everything else.
    return FaultGuarded(KX_CFGX_NO_SESSION, [&]() -> int {
        if (!handle || !argumentsGiven) return KX_CFGX_BAD_ARGUMENT;
        // Open stores the pointer as CConfigCustomAPICommon*, and the cast back must name the same
        // type. A pointer to the derived class could differ from it.
        auto* session = reinterpret_cast<CConfigCustomAPICommon*>(handle);
        if (!session->IsUsable()) return KX_CFGX_NO_SESSION;
        try {
            return body(*session);
        } catch (const std::bad_alloc&) {
            return KX_CFGX_OUT_OF_MEMORY;
        }
    });
}

template <class Body>
int InSession(KX_CFGX_HANDLE handle, Body&& body) noexcept {
    // For calls with no argument to check ahead of the session; what else they need is checked by
    // the session's method, after the session itself.
    return InSession(handle, true, std::forward<Body>(body));
}

/// As `InSession`, with a temporary hub for a printer, opened with the session's paths and released afterwards. The
/// hub is opened first, so that a printer that cannot be opened answers so whatever the handle is.
template <class Body>
int WithPrinterHub(KX_CFGX_HANDLE handle, const wchar_t* printerName, HANDLE printer, Body&& body) noexcept {
    // Declared outside the guarded part so that the hub lives through the body and is released on
    // return, whichever way the call ends.
    OpenedHub opened;
    const int result = FaultGuarded(KX_CFGX_NO_SESSION, [&]() -> int {
        OpenRequest request{.printerName = printerName, .printer = printer};
        const auto* session = reinterpret_cast<const CConfigCustomAPICommon*>(handle);
        // An unusable handle is no error yet: the hub is then opened without the session's paths,
        // and InSession below reports the handle. A null handle thus answers KX_CFGX_BAD_ARGUMENT
        // with a printer that opens, and the code from OpenHub with one that does not.
        if (session && session->IsUsable()) {
            request.iniPath = session->GetIniPath();
            request.secondPath = session->GetSecondPath();
        }
        try {
            return CFGXAPI::OpenHub(request, opened);
        } catch (const std::bad_alloc&) {
            return KX_CFGX_OUT_OF_MEMORY;
        }
    });
    // The hub may be used only after KX_CFGX_OK, so this return must stay ahead of the body.
    if (result != KX_CFGX_OK) return result;
    // The handle is checked again here, since the check above only chose the paths.
    return InSession(handle, [&](CConfigCustomAPICommon& session) { return body(session, *opened.hub); });
}

/// Without C++ exceptions; a structured one reaches the caller.
template <class Body>
int Unguarded(Body&& body) noexcept {
    try {
        // The body's own code passes through; std::bad_alloc must be caught before the general
        // handler, or it would answer KX_CFGX_FAILED too.
        return body();
    } catch (const std::bad_alloc&) {
        return KX_CFGX_OUT_OF_MEMORY;
    } catch (...) {
        return KX_CFGX_FAILED;
    }
}

// The caller's handle is cleared first and filled only at the end, so a failure on the way leaves
// it null.
int Open(KX_CFGX_HANDLE* handle, const OpenRequest& request) {
    if (!handle) return KX_CFGX_BAD_ARGUMENT;
    *handle = nullptr;
    OpenedHub opened;
    // Any nonzero result is an error and goes back as it is.
    if (const int result = CFGXAPI::OpenHub(request, opened)) return result;
    // The hub moves into the session, which keeps it beyond this call, unlike the temporary hub of
    // WithPrinterHub.
    auto session = std::make_unique<CFGXAPI::CConfigCustomAPIInk>(std::move(opened));
    // Until Init succeeds the session belongs to the unique_ptr, so a failed Init destroys it.
    // Only then is it released to the caller.
    if (const int result = session->Init(request)) return result;
    *handle = reinterpret_cast<KX_CFGX_HANDLE>(static_cast<CConfigCustomAPICommon*>(session.release()));
    return KX_CFGX_OK;
}

// Copies the caller's tests in their order, duplicates included. A null array or a count of 0 or
// less gives an empty list, which is how a recommendation without a condition arrives. Any nonzero
// inverted counts as true.
std::vector<UICore::SDeltaProhibitTest> AllTests(const KX_CFGX_TEST* tests, int count) {
    std::vector<UICore::SDeltaProhibitTest> all;
    for (int i = 0; tests && i < count; ++i) all.push_back({tests[i].fid, tests[i].eid, tests[i].inverted != 0});
    return all;
}

}  // namespace

int WINAPI KX_CFGXInit(KX_CFGX_HANDLE* session, LPCWSTR iniPath, LPCWSTR folder) {
    return Unguarded([&] {
        // The handle is cleared before the paths are checked, so a call refused for an empty path
        // leaves it null as well.
        if (!session) return KX_CFGX_BAD_ARGUMENT;
        *session = nullptr;
        if (!iniPath || !*iniPath || !folder || !*folder) return KX_CFGX_BAD_ARGUMENT;
        return Open(session, {.iniPath = iniPath, .secondPath = folder});
    });
}

// The printer name is required here and the paths are optional, where KX_CFGXInit asks for both
// paths and takes no printer. The last parameter is not used.
int WINAPI KX_CFGXInitEx(KX_CFGX_HANDLE* session, LPCWSTR iniPath, LPCWSTR folder, LPCWSTR printerName, int) {
    return Unguarded([&] {
        // Returns before Open, so without a printer name the caller's handle keeps its old value.
        if (!printerName || !*printerName) return KX_CFGX_BAD_ARGUMENT;
        return Open(
            session,
            {.printerName = printerName, .iniPath = iniPath ? iniPath : L"", .secondPath = folder ? folder : L""});
    });
}

void WINAPI KX_CFGXExit(KX_CFGX_HANDLE session) {
    // The guard needs a value to return; it is dropped, as this export reports nothing.
    FaultGuarded(false, [&] {
        auto* editing = reinterpret_cast<CConfigCustomAPICommon*>(session);
        // A null or unusable handle is passed over. Open creates a derived class and this deletes
        // it through the base, so the base needs a virtual destructor. The handle must not be used
        // afterwards.
        if (editing && editing->IsUsable()) delete editing;
        return true;
    });
}

int WINAPI KX_CFGXSave(KX_CFGX_HANDLE session, LPCWSTR folder) {
    return InSession(session, [&](CConfigCustomAPICommon& editing) { return editing.Save(folder); });
}

int WINAPI KX_CFGXMergeDeltaCfgXFile(KX_CFGX_HANDLE session, LPCWSTR path) {
    // A null or empty path answers KX_CFGX_BAD_ARGUMENT, even when the session is unusable.
    return InSession(session, path && *path,
                     [&](CConfigCustomAPICommon& editing) { return editing.MergeDeltaCfgXFile(path); });
}

int WINAPI KX_CFGXSetDefault(KX_CFGX_HANDLE session, int fid, LONG_PTR value, int type, int length, BOOL forced,
                             BOOL applyRecommendations) {
    return InSession(session, [&](CConfigCustomAPICommon& editing) {
        // Any nonzero BOOL counts as true, so -1 works like TRUE.
        return editing.SetDefault(fid, value, type, length, forced != FALSE, applyRecommendations != FALSE);
    });
}

int WINAPI KX_CFGXSetDefaultByDevmode(KX_CFGX_HANDLE session, LPCWSTR printerName, const DEVMODEW* devmode) {
    // The hub ends with this call, so the session must not keep a reference to it. The devmode is
    // handed on without a check here.
    return WithPrinterHub(session, printerName, nullptr, [&](CConfigCustomAPICommon& editing, auto& hub) {
        return editing.SetDefaultByDevmode(hub, devmode);
    });
}

int WINAPI KX_CFGXGetDefaultDevmode(KX_CFGX_HANDLE session, LPCWSTR printerName, DEVMODEW* buffer, DWORD* size) {
    // The printer is opened before the handle is checked, so a name that cannot be opened decides
    // the answer first.
    return WithPrinterHub(session, printerName, nullptr, [&](CConfigCustomAPICommon& editing, auto& hub) {
        return editing.GetDefaultDevmode(hub, buffer, size);
    });
}

int WINAPI KX_CFGXGetControlState(KX_CFGX_HANDLE session, int dialog, int control) {
    return InSession(session,
                     [&](CConfigCustomAPICommon& editing) { return editing.GetControlState(dialog, control); });
}

int WINAPI KX_CFGXSetControlStateOnly(KX_CFGX_HANDLE session, int dialog, int control, int state) {
    return InSession(
        session, [&](CConfigCustomAPICommon& editing) { return editing.SetControlStateOnly(dialog, control, state); });
}

int WINAPI KX_CFGXSetFunctionState(KX_CFGX_HANDLE session, int dialog, int control, int state) {
    // Changes only the functions behind the controls, not the state of the controls; control 0
    // takes the whole dialog.
    return InSession(session, [&](CConfigCustomAPICommon& editing) {
        return editing.SetFunctionStateOfControls(dialog, control, state);
    });
}

int WINAPI KX_CFGXSetControlState(KX_CFGX_HANDLE session, int dialog, int control, int state) {
    return InSession(session, [&](CConfigCustomAPICommon& editing) {
        const int result = editing.SetControlStateOnly(dialog, control, state);
        // The functions follow only once the control was set. Control 0 with KX_CFGX_DISABLED
        // therefore stops at KX_CFGX_CANNOT_DISABLE with no function touched, while
        // KX_CFGXSetFunctionState takes the same arguments. If the second step fails, the control
        // keeps its new state.
        return result == KX_CFGX_OK ? editing.SetFunctionStateOfControls(dialog, control, state) : result;
    });
}

int WINAPI KX_CFGXGetFunctionStatus(KX_CFGX_HANDLE session, int fid) {
    return InSession(session, [&](CConfigCustomAPICommon& editing) {
        // kFunctionNode selects the function itself; the element exports pass an eid in the same
        // place and share the method.
        return editing.GetFunctionStatus(fid, CFGXAPI::kFunctionNode);
    });
}

int WINAPI KX_CFGXSetFunctionStatus(KX_CFGX_HANDLE session, int fid, int state) {
    return InSession(session, [&](CConfigCustomAPICommon& editing) {
        return editing.SetFunctionStatus(fid, CFGXAPI::kFunctionNode, state);
    });
}

int WINAPI KX_CFGXGetFunctionElementStatus(KX_CFGX_HANDLE session, int fid, int eid) {
    return InSession(session, [&](CConfigCustomAPICommon& editing) { return editing.GetFunctionStatus(fid, eid); });
}

int WINAPI KX_CFGXSetFunctionElementStatus(KX_CFGX_HANDLE session, int fid, int eid, int state) {
    return InSession(session,
                     [&](CConfigCustomAPICommon& editing) { return editing.SetFunctionStatus(fid, eid, state); });
}

int WINAPI KX_CFGXGetVersionString(KX_CFGX_HANDLE session, LPWSTR buffer, int length, DWORD) {
    // A result here may be a character count instead of a code, both on success and when the
    // buffer is missing or too small. The last parameter is not used.
    return InSession(session,
                     [&](CConfigCustomAPICommon& editing) { return editing.GetVersionString(buffer, length); });
}

int WINAPI KX_CFGXSetVersionString(KX_CFGX_HANDLE session, LPCWSTR text, DWORD) {
    return InSession(session, [&](CConfigCustomAPICommon& editing) { return editing.SetVersionString(text); });
}

int WINAPI KX_CFGXGetCustomVersion(KX_CFGX_HANDLE session, DWORD* version) {
    // The null check for version is in the session's method, so an unusable session answers
    // KX_CFGX_NO_SESSION even with a null pointer.
    return InSession(session, [&](CConfigCustomAPICommon& editing) { return editing.GetCustomVersion(version); });
}

int WINAPI KX_CFGXSetCustomVersion(KX_CFGX_HANDLE session, DWORD version) {
    return InSession(session, [&](CConfigCustomAPICommon& editing) { return editing.SetCustomVersion(version); });
}

int WINAPI KX_CFGXSetCustomVersionAuto(KX_CFGX_HANDLE session, HANDLE printer) {
    return InSession(session, [&](CConfigCustomAPICommon& editing) { return editing.SetCustomVersionAuto(printer); });
}

int WINAPI KX_CFGXGetFunctionAttribute(KX_CFGX_HANDLE session, int fid, int attribute, int* value) {
    // A null value is refused before the session is looked at, so it answers KX_CFGX_BAD_ARGUMENT
    // even when the session is unusable.
    return InSession(session, value != nullptr, [&](CConfigCustomAPICommon& editing) {
        return editing.GetAttribute(fid, CFGXAPI::kFunctionNode, attribute, value);
    });
}

int WINAPI KX_CFGXSetFunctionAttribute(KX_CFGX_HANDLE session, int fid, int attribute, int value) {
    return InSession(session, [&](CConfigCustomAPICommon& editing) {
        return editing.SetAttribute(fid, CFGXAPI::kFunctionNode, attribute, value);
    });
}

int WINAPI KX_CFGXGetFunctionElementAttribute(KX_CFGX_HANDLE session, int fid, int eid, int attribute, int* value) {
    return InSession(session, value != nullptr,
                     [&](CConfigCustomAPICommon& editing) { return editing.GetAttribute(fid, eid, attribute, value); });
}

int WINAPI KX_CFGXSetFunctionElementAttribute(KX_CFGX_HANDLE session, int fid, int eid, int attribute, int value) {
    return InSession(session,
                     [&](CConfigCustomAPICommon& editing) { return editing.SetAttribute(fid, eid, attribute, value); });
}

int WINAPI KX_CFGXGetFunctionValueAttribute(KX_CFGX_HANDLE session, int fid, int attribute, int* value) {
    return InSession(session, value != nullptr, [&](CConfigCustomAPICommon& editing) {
        // kValueNode is a third selector beside the function itself and its elements; the rest of
        // the path is the same.
        return editing.GetAttribute(fid, CFGXAPI::kValueNode, attribute, value);
    });
}

int WINAPI KX_CFGXSetFunctionValueAttribute(KX_CFGX_HANDLE session, int fid, int attribute, int value) {
    return InSession(session, [&](CConfigCustomAPICommon& editing) {
        return editing.SetAttribute(fid, CFGXAPI::kValueNode, attribute, value);
    });
}

int WINAPI KX_CFGXAddCustomElement(KX_CFGX_HANDLE session, int fid, int eid, int baseEid) {
    return InSession(session,
                     [&](CConfigCustomAPICommon& editing) { return editing.AddCustomElement(fid, eid, baseEid); });
}

int WINAPI KX_CFGXSetFunctionNameString(KX_CFGX_HANDLE session, int fid, LPCWSTR text, DWORD language) {
    // Only a null text is refused here; an empty one goes on to SetName.
    return InSession(session, text != nullptr, [&](CConfigCustomAPICommon& editing) {
        return editing.SetName(fid, CFGXAPI::kFunctionNode, text, language);
    });
}

int WINAPI KX_CFGXSetFunctionElementNameString(KX_CFGX_HANDLE session, int fid, int eid, LPCWSTR text, DWORD language) {
    return InSession(session, text != nullptr,
                     [&](CConfigCustomAPICommon& editing) { return editing.SetName(fid, eid, text, language); });
}

int WINAPI KX_CFGXGetLogPrinterData(KX_CFGX_HANDLE session, int entry, int* value) {
    // GetLogPrinterData writes through value without a check, so the null test here must stay.
    return InSession(session, value != nullptr,
                     [&](CConfigCustomAPICommon& editing) { return editing.GetLogPrinterData(entry, value); });
}

int WINAPI KX_CFGXSetLogPrinterData(KX_CFGX_HANDLE session, int entry, int value) {
    return InSession(session, [&](CConfigCustomAPICommon& editing) { return editing.SetLogPrinterData(entry, value); });
}

int WINAPI KX_CFGXAddProhibitData(KX_CFGX_HANDLE session, const KX_CFGX_TEST* tests, int count, DWORD messageId) {
    return InSession(session, tests && count >= 1, [&](CConfigCustomAPICommon& editing) {
        // Repeated tests are folded first: the same fid, eid and inversion given twice count as
        // one test. KX_CFGXDeleteProhibitData folds in the same way, so a rule can be found again
        // from a list with other repeats.
        return editing.AddProhibit(CFGXAPI::DistinctTests(AllTests(tests, count)), messageId);
    });
}

int WINAPI KX_CFGXDeleteProhibitData(KX_CFGX_HANDLE session, const KX_CFGX_TEST* tests, int count) {
    // An empty list is refused, so a deletion names at least one test.
    return InSession(session, tests && count >= 1, [&](CConfigCustomAPICommon& editing) {
        return editing.DeleteProhibit(CFGXAPI::DistinctTests(AllTests(tests, count)));
    });
}

int WINAPI KX_CFGXAddRecommendData(KX_CFGX_HANDLE session, int fid, int eid, const KX_CFGX_RECOMMENDATION* entries,
                                   int count, const KX_CFGX_TEST* condition, int conditionCount) {
    // The count must be at least 1 before reserve is reached, where a negative number would turn
    // into a huge size.
    return InSession(session, entries && count >= 1, [&](CConfigCustomAPICommon& editing) {
        std::vector<CFGXAPI::Recommendation> recommendations;
        recommendations.reserve(count);
        for (int i = 0; i < count; ++i) recommendations.push_back({entries[i].fid, entries[i].value, entries[i].kind});
        // The condition is optional and, unlike a prohibition's tests, is passed on with its
        // duplicates.
        return editing.AddRecommend(fid, eid, recommendations, AllTests(condition, conditionCount));
    });
}

int WINAPI KX_CFGXDeleteRecommendData(KX_CFGX_HANDLE session, int fid, int eid) {
    return InSession(session, [&](CConfigCustomAPICommon& editing) { return editing.DeleteRecommend(fid, eid); });
}

int WINAPI KX_CFGXUpdateREGData(KX_CFGX_HANDLE session, HANDLE printer, int mode, const void* data, int count) {
    // Checked ahead of the hub, which is opened before the handle is looked at: with no printer
    // name given either, there would be nothing to open.
    if (!printer) return KX_CFGX_BAD_ARGUMENT;
    return WithPrinterHub(session, nullptr, printer, [&](CConfigCustomAPICommon& editing, auto& hub) {
        return editing.UpdateREGData(hub, mode, data, count);
    });
}

int WINAPI KX_CFGXDeleteBinFiles(HANDLE printer) {
    return Unguarded([&] {
        if (!printer) return KX_CFGX_BAD_ARGUMENT;
        OpenedHub opened;
        // Needs no session: the printer handle alone opens a hub, which is released when the
        // lambda returns.
        if (const int result = CFGXAPI::OpenHub({.printer = printer, .pathMode = 0}, opened)) return result;
        // The path manager comes from the hub, so it is used only while opened is in scope.
        const IFilePath* paths = opened.hub->GetFilePathManager();
        for (const DriverFileId cache : {DriverFileId::kCfgbFile, DriverFileId::kUstbFile}) {
            // A cache without a path is passed over, and the outcome of the deletion is not looked
            // at, so KX_CFGX_OK means that the hub was opened, not that both files are gone.
            if (const auto path = paths->GetFilePath(cache)) DeleteFileByHandle(*path);
        }
        return KX_CFGX_OK;
    });
}

/// The family's sheet of its own is not offered: every call answers -1.
int WINAPI ShowUIfromCFGX(void*, void*) {
    return -1;
}
