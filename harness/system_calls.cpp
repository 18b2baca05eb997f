#include "harness/system_calls.h"

#include <windows.h>
#include <winspool.h>

#include <numeric>
#include <optional>
#include <stdexcept>

#include "harness/redirect.h"

namespace harness {
namespace {

std::wstring TextOf(const wchar_t* text) {
    return text ? text : L"";
}

std::wstring FileNameOf(const wchar_t* path) {
    const std::wstring whole = TextOf(path);
    const size_t slash = whole.find_last_of(L"\\/");
    return slash == whole.npos ? whole : whole.substr(slash + 1);
}

/// The counter that is counting, and the patches it set.
struct Counting {
    std::wstring ini;
    SystemCallTally tally;
    std::optional<ImportPatch> strings, numbers, sections, open, data, dataEx, printer, driver, file, load, loadEx,
        setData, setDataEx, setRegistry, deleteFile, moveFile, fileRecord, send, enable;
};
Counting* counting = nullptr;

template <class Function>
Function OriginalOf(const std::optional<ImportPatch>& patch) {
    return reinterpret_cast<Function>(patch->Original());
}

void ReadIni(const wchar_t* path, const wchar_t* section, const wchar_t* key) {
    if (path && _wcsicmp(path, counting->ini.c_str()) == 0) {
        ++counting->tally.iniReads[TextOf(section) + L"/" + (key ? key : L"*")];
    }
}

DWORD WINAPI Strings(LPCWSTR section, LPCWSTR key, LPCWSTR fallback, LPWSTR out, DWORD size, LPCWSTR path) {
    ReadIni(path, section, key);
    return OriginalOf<decltype(&GetPrivateProfileStringW)>(counting->strings)(section, key, fallback, out, size, path);
}

UINT WINAPI Numbers(LPCWSTR section, LPCWSTR key, INT fallback, LPCWSTR path) {
    ReadIni(path, section, key);
    return OriginalOf<decltype(&GetPrivateProfileIntW)>(counting->numbers)(section, key, fallback, path);
}

DWORD WINAPI Sections(LPCWSTR section, LPWSTR out, DWORD size, LPCWSTR path) {
    ReadIni(path, section, nullptr);
    return OriginalOf<decltype(&GetPrivateProfileSectionW)>(counting->sections)(section, out, size, path);
}

BOOL WINAPI Open(LPWSTR name, HANDLE* printer, PRINTER_DEFAULTSW* defaults) {
    ++counting->tally.printerOpens;
    return OriginalOf<decltype(&OpenPrinterW)>(counting->open)(name, printer, defaults);
}

DWORD WINAPI Data(HANDLE printer, LPWSTR name, DWORD* type, BYTE* out, DWORD size, DWORD* needed) {
    ++counting->tally.printerData[TextOf(name)];
    return OriginalOf<decltype(&GetPrinterDataW)>(counting->data)(printer, name, type, out, size, needed);
}

DWORD WINAPI DataEx(HANDLE printer, LPCWSTR key, LPCWSTR name, DWORD* type, BYTE* out, DWORD size, DWORD* needed) {
    ++counting->tally.printerData[TextOf(key) + L"/" + TextOf(name)];
    return OriginalOf<decltype(&GetPrinterDataExW)>(counting->dataEx)(printer, key, name, type, out, size, needed);
}

BOOL WINAPI Printer(HANDLE printer, DWORD level, BYTE* out, DWORD size, DWORD* needed) {
    if (level == 2) ++counting->tally.queueRecordReads;
    return OriginalOf<decltype(&GetPrinterW)>(counting->printer)(printer, level, out, size, needed);
}

BOOL WINAPI Driver(HANDLE printer, LPWSTR environment, DWORD level, BYTE* out, DWORD size, DWORD* needed) {
    if (level == 2) ++counting->tally.driverRecordReads;
    return OriginalOf<decltype(&GetPrinterDriverW)>(counting->driver)(printer, environment, level, out, size, needed);
}

void Wrote(const wchar_t* call, const std::wstring& name) {
    ++counting->tally.writes[std::wstring(call) + L" " + name];
}

HANDLE WINAPI File(LPCWSTR path, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security, DWORD disposition,
                   DWORD flags, HANDLE model) {
    if (_wcsicmp(FileNameOf(path).c_str(), L"KXTRVS01.TRD") == 0) ++counting->tally.storeOpens;
    constexpr DWORD kWriting = GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA;
    if ((access & kWriting) || disposition == CREATE_ALWAYS || disposition == CREATE_NEW ||
        disposition == TRUNCATE_EXISTING) {
        Wrote(L"CreateFileW", FileNameOf(path));
    }
    return OriginalOf<decltype(&CreateFileW)>(counting->file)(path, access, share, security, disposition, flags, model);
}

DWORD WINAPI SetData(HANDLE printer, LPWSTR name, DWORD type, BYTE* data, DWORD size) {
    Wrote(L"SetPrinterDataW", TextOf(name));
    return OriginalOf<decltype(&SetPrinterDataW)>(counting->setData)(printer, name, type, data, size);
}

DWORD WINAPI SetDataEx(HANDLE printer, LPCWSTR key, LPCWSTR name, DWORD type, BYTE* data, DWORD size) {
    Wrote(L"SetPrinterDataExW", TextOf(key) + L"/" + TextOf(name));
    return OriginalOf<decltype(&SetPrinterDataExW)>(counting->setDataEx)(printer, key, name, type, data, size);
}

LSTATUS WINAPI SetRegistry(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
    Wrote(L"RegSetValueExW", TextOf(name));
    return OriginalOf<decltype(&RegSetValueExW)>(counting->setRegistry)(key, name, reserved, type, data, size);
}

BOOL WINAPI RemoveFile(LPCWSTR path) {
    Wrote(L"DeleteFileW", FileNameOf(path));
    return OriginalOf<decltype(&DeleteFileW)>(counting->deleteFile)(path);
}

BOOL WINAPI RenameFile(LPCWSTR from, LPCWSTR to, DWORD flags) {
    Wrote(L"MoveFileExW", FileNameOf(to));
    return OriginalOf<decltype(&MoveFileExW)>(counting->moveFile)(from, to, flags);
}

HMODULE WINAPI Load(LPCWSTR path) {
    ++counting->tally.modules[FileNameOf(path)];
    return OriginalOf<decltype(&LoadLibraryW)>(counting->load)(path);
}

HMODULE WINAPI LoadEx(LPCWSTR path, HANDLE file, DWORD flags) {
    ++counting->tally.modules[FileNameOf(path)];
    return OriginalOf<decltype(&LoadLibraryExW)>(counting->loadEx)(path, file, flags);
}

BOOL WINAPI FileRecord(HANDLE object, BY_HANDLE_FILE_INFORMATION* info) {
    ++counting->tally.fileRecords;
    return OriginalOf<decltype(&GetFileInformationByHandle)>(counting->fileRecord)(object, info);
}

LRESULT WINAPI Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto send = OriginalOf<decltype(&SendMessageW)>(counting->send);
    if (message == BM_SETCHECK && send(window, BM_GETCHECK, 0, 0) == static_cast<LRESULT>(wParam)) {
        ++counting->tally.unchangedChecks;
    }
    return send(window, message, wParam, lParam);
}

BOOL WINAPI Enable(HWND window, BOOL enable) {
    if (window && (IsWindowEnabled(window) != FALSE) == (enable != FALSE)) ++counting->tally.unchangedEnablings;
    return OriginalOf<decltype(&EnableWindow)>(counting->enable)(window, enable);
}

}  // namespace

int SystemCallTally::TotalIniReads() const {
    return std::accumulate(iniReads.begin(), iniReads.end(), 0,
                           [](int sum, const auto& read) { return sum + read.second; });
}

struct SystemCallCounter::Redirections : Counting {};

SystemCallCounter::SystemCallCounter(std::wstring iniPath) : redirections_(std::make_unique<Redirections>()) {
    if (counting) throw std::logic_error("one SystemCallCounter counts at a time");
    counting = redirections_.get();
    counting->ini = std::move(iniPath);
    const auto patch = [](std::optional<ImportPatch>& slot, const char* function, auto replacement) {
        slot.emplace(function, reinterpret_cast<void*>(replacement));
    };
    patch(counting->strings, "GetPrivateProfileStringW", &Strings);
    patch(counting->numbers, "GetPrivateProfileIntW", &Numbers);
    patch(counting->sections, "GetPrivateProfileSectionW", &Sections);
    patch(counting->open, "OpenPrinterW", &Open);
    patch(counting->data, "GetPrinterDataW", &Data);
    patch(counting->dataEx, "GetPrinterDataExW", &DataEx);
    patch(counting->printer, "GetPrinterW", &Printer);
    patch(counting->driver, "GetPrinterDriverW", &Driver);
    patch(counting->file, "CreateFileW", &File);
    patch(counting->load, "LoadLibraryW", &Load);
    patch(counting->loadEx, "LoadLibraryExW", &LoadEx);
    patch(counting->setData, "SetPrinterDataW", &SetData);
    patch(counting->setDataEx, "SetPrinterDataExW", &SetDataEx);
    patch(counting->setRegistry, "RegSetValueExW", &SetRegistry);
    patch(counting->deleteFile, "DeleteFileW", &RemoveFile);
    patch(counting->moveFile, "MoveFileExW", &RenameFile);
    patch(counting->fileRecord, "GetFileInformationByHandle", &FileRecord);
    patch(counting->send, "SendMessageW", &Send);
    patch(counting->enable, "EnableWindow", &Enable);
}

SystemCallCounter::~SystemCallCounter() {
    // Patches end in reverse order.
    for (auto* slot :
         {&counting->enable, &counting->send, &counting->fileRecord, &counting->moveFile, &counting->deleteFile,
          &counting->setRegistry, &counting->setDataEx, &counting->setData, &counting->loadEx, &counting->load,
          &counting->file, &counting->driver, &counting->printer, &counting->dataEx, &counting->data, &counting->open,
          &counting->sections, &counting->numbers, &counting->strings}) {
        slot->reset();
    }
    counting = nullptr;
}

const SystemCallTally& SystemCallCounter::tally() const {
    return redirections_->tally;
}

}  // namespace harness
