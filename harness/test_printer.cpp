#include "harness/test_printer.h"

#include <shlobj.h>

#include <atomic>

#include "harness/wine_gaps.h"

namespace harness {
namespace {

/// Differs from every other in this prefix, also from those that a crashed test left behind.
std::wstring UniqueTag() {
    static std::atomic<unsigned> count;
    wchar_t tag[32];
    swprintf(tag, std::size(tag), L"%lx-%lx-%u", GetCurrentProcessId(), GetTickCount() & 0xFFFFFF, ++count);
    return tag;
}

void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    UniqueFind search(FindFirstFileW((folder + L"\\*").c_str(), &found));
    for (bool more = bool(search); more; more = FindNextFileW(search.get(), &found)) {
        const std::wstring name = found.cFileName, path = folder + L"\\" + name;
        if (name == L"." || name == L"..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            DeleteFileW(path.c_str());
        } else if (!RemoveDirectoryW(path.c_str())) {
            RemoveTree(path);
        }
    }
    search.reset();
    RemoveDirectoryW(folder.c_str());
}

void CopyPackage(const TempFolder& target) {
    const std::wstring package = PackageFolder();
    for (const auto& name : FileNamesIn(package)) {
        Require(CopyFileW((package + L"\\" + name).c_str(), (target / name).c_str(), FALSE), "copy " + Utf8(name));
    }
}

void SetText(const std::wstring& key, const wchar_t* name, const std::wstring& text) {
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), name, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

}  // namespace

TempFolder::TempFolder() : path_(L"C:\\kxtest\\" + UniqueTag()) {
    CreateDirectoryW(L"C:\\kxtest", nullptr);
    Require(CreateDirectoryW(path_.c_str(), nullptr), "create a temporary folder");
}

TempFolder::~TempFolder() {
    RemoveTree(path_);
}

PrivateCommonData::PrivateCommonData() {
    wchar_t previous[MAX_PATH];
    if (GetEnvironmentVariableW(kCommonDataVariable, previous, MAX_PATH)) previous_ = previous;
    SetEnvironmentVariableW(kCommonDataVariable, path().c_str());
}

PrivateCommonData::~PrivateCommonData() {
    SetEnvironmentVariableW(kCommonDataVariable, previous_.empty() ? nullptr : previous_.c_str());
}

void PutFile(const std::wstring& path, std::string_view content) {
    const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    Require(file && WriteFile(file.get(), content.data(), content.size(), &written, nullptr), "write " + Utf8(path));
}

std::string FileContent(const std::wstring& path) {
    const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    if (!file) return {};
    std::string content(GetFileSize(file.get(), nullptr), '\0');
    DWORD read = 0;
    ReadFile(file.get(), content.data(), content.size(), &read, nullptr);
    content.resize(read);
    return content;
}

TestPrinter::TestPrinter(const TestPrinterOptions& options)
    : name_(L"Queue " + UniqueTag()),
      driverName_(L"KAVON " + UniqueTag()),
      iniPath_(package_ / options.dataFile),
      port_(options.port.empty() ? portFile() : options.port) {
    CopyPackage(package_);
    SetIni(L"CommonDrvInfo", L"DriverNameForInstall", driverName_.c_str());
    RecreateQueue();
}

TestPrinter::~TestPrinter() {
    dll_.reset();
    RemoveQueue();
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, DriverKey(driverName_).c_str());
    for (const HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        RegDeleteTreeW(root, (L"SOFTWARE\\KAVON\\PRINTER\\" + driverName_).c_str());
    }
}

void TestPrinter::SetIni(const wchar_t* section, const wchar_t* key, const wchar_t* value) const {
    Require(WritePrivateProfileStringW(section, key, value, iniPath_.c_str()), "write the INI data file");
}

void TestPrinter::ChooseLanguage(LANGID language) const {
    const DWORD value = language;
    RegSetKeyValueW(HKEY_CURRENT_USER, (L"SOFTWARE\\KAVON\\PRINTER\\" + driverName_).c_str(), L"VNXChosenLanguage",
                    REG_DWORD, &value, sizeof value);
}

HMODULE TestPrinter::dll() const {
    if (!dll_) dll_ = LoadInterfaceDll(handle());
    return dll_.get();
}

void TestPrinter::RecreateQueue() {
    RemoveQueue();
    PointDriverAt(ProgramFolder() + L"\\minimal_driver.dll");
    AddQueue(name_, driverName_, port_);
    PointDriverAt(driverFile(L"kxui.dll"));
    printer_ = OpenQueue(name_);
}

void TestPrinter::RemoveQueue() {
    if (printer_) DeletePrinter(printer_.get());
    printer_.reset();
}

// The spooler's own installation copies every driver into one folder, where tests would overwrite each other's
// files. Its records may hold full paths, so they are written here.
void TestPrinter::PointDriverAt(const std::wstring& interfaceDll) const {
    const std::wstring key = DriverKey(driverName_);
    const DWORD version = 3;
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"Version", REG_DWORD, &version, sizeof version);
    SetText(key, L"Driver", interfaceDll);
    SetText(key, L"Configuration File", interfaceDll);
    SetText(key, L"Data File", iniPath_);
    SetText(key, L"Datatype", L"RAW");
}

}  // namespace harness
