#include "harness/print_system.h"

#include <stdexcept>

#include "platform/bytes.h"
#include "platform/driver_interface.h"

namespace harness {
namespace {

constexpr wchar_t kPrintKey[] = L"System\\CurrentControlSet\\Control\\Print";
constexpr const wchar_t* kEnvironment = sizeof(void*) == 8 ? L"Windows x64" : L"Windows NT x86";

std::wstring ParentOf(const std::wstring& path) {
    return path.substr(0, path.rfind(L'\\'));
}

wchar_t* Writable(const std::wstring& text) {
    return const_cast<wchar_t*>(text.c_str());
}

}  // namespace

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return ParentOf(path);
}

std::wstring PackageFolder() {
    return ParentOf(ProgramFolder()) + L"\\package";
}

std::vector<std::wstring> FileNamesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    const UniqueFind search(FindFirstFileW((folder + L"\\*").c_str(), &found));
    for (bool more = bool(search); more; more = FindNextFileW(search.get(), &found)) {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
    }
    return names;
}

std::string Utf8(std::wstring_view text) {
    std::string bytes(text.size() * 3, '\0');
    bytes.resize(
        WideCharToMultiByte(CP_UTF8, 0, text.data(), text.size(), bytes.data(), bytes.size(), nullptr, nullptr));
    return bytes;
}

void Require(bool done, const std::string& what) {
    if (!done) throw std::runtime_error("could not " + what + " (error " + std::to_string(GetLastError()) + ")");
}

void* ExportAddress(HMODULE module, const char* name) {
    const FARPROC address = GetProcAddress(module, name);
    Require(address != nullptr, std::string("find the export ") + name);
    return reinterpret_cast<void*>(address);
}

std::wstring DriverKey(const std::wstring& driver) {
    return std::wstring(kPrintKey) + L"\\Environments\\" + kEnvironment + L"\\Drivers\\Version-3\\" + driver;
}

std::wstring QueueKey(const std::wstring& queue) {
    return std::wstring(kPrintKey) + L"\\Printers\\" + queue;
}

void InstallDriver(const std::wstring& driver, const std::wstring& folder, const std::vector<std::wstring>& files,
                   const std::wstring& interfaceDll, const std::wstring& dataFile) {
    wchar_t staging[MAX_PATH];
    DWORD needed = 0;
    Require(GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(staging), sizeof staging, &needed),
            "find the spooler's driver folder");
    std::wstring dependents;
    for (const auto& file : files) {
        Require(CopyFileW((folder + L"\\" + file).c_str(), (staging + (L"\\" + file)).c_str(), FALSE),
                "copy " + Utf8(file));
        dependents += file + L'\0';
    }
    DRIVER_INFO_3W info{.cVersion = 3,
                        .pName = Writable(driver),
                        .pDriverPath = Writable(interfaceDll),
                        .pDataFile = Writable(dataFile),
                        .pConfigFile = Writable(interfaceDll),
                        .pDependentFiles = dependents.data(),
                        .pDefaultDataType = const_cast<wchar_t*>(L"RAW")};
    Require(AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&info), APD_COPY_ALL_FILES), "add the driver");
}

void InstallPackage(const std::wstring& driver, const std::wstring& dataFile) {
    InstallDriver(driver, PackageFolder(), FileNamesIn(PackageFolder()), L"kxui.dll", dataFile);
}

void RemoveDriver(const std::wstring& driver) {
    DeletePrinterDriverExW(nullptr, nullptr, Writable(driver), 0, 0);
}

UniquePrinter AddQueue(const std::wstring& queue, const std::wstring& driver, const std::wstring& port) {
    PRINTER_INFO_2W info{.pPrinterName = Writable(queue),
                         .pPortName = Writable(port),
                         .pDriverName = Writable(driver),
                         .pPrintProcessor = const_cast<wchar_t*>(L"WinPrint"),
                         .pDatatype = const_cast<wchar_t*>(L"RAW"),
                         .Attributes = PRINTER_ATTRIBUTE_LOCAL};
    UniquePrinter printer(AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info)));
    Require(bool(printer), "add the queue");
    return printer;
}

UniquePrinter OpenQueue(const std::wstring& queue) {
    HANDLE printer = nullptr;
    return UniquePrinter(OpenPrinterW(Writable(queue), &printer, nullptr) ? printer : nullptr);
}

UniqueModule LoadInterfaceDll(HANDLE printer) {
    Bytes info(8192);
    DWORD needed = 0;
    Require(GetPrinterDriverW(printer, nullptr, 2, info.data(), info.size(), &needed), "read the queue's driver");
    UniqueModule module(LoadLibraryW(reinterpret_cast<DRIVER_INFO_2W*>(info.data())->pConfigFile));
    Require(bool(module), "load the interface DLL");
    return module;
}

BOOL SendPrinterEvent(const std::wstring& queue, int event, LPARAM parameter) {
    const UniquePrinter printer = OpenQueue(queue);
    Require(bool(printer), "open the queue " + Utf8(queue));
    const UniqueModule dll = LoadInterfaceDll(printer.get());
    return EXPORT_OF(dll.get(), DrvPrinterEvent)(Writable(queue), event, 0, parameter);
}

BOOL SendDriverEvent(const std::wstring& driver, DWORD event) {
    DWORD needed = 0, count = 0;
    EnumPrinterDriversW(nullptr, nullptr, 3, nullptr, 0, &needed, &count);
    Bytes buffer(needed);
    Require(EnumPrinterDriversW(nullptr, nullptr, 3, buffer.data(), needed, &needed, &count), "list the drivers");
    const auto* drivers = reinterpret_cast<DRIVER_INFO_3W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
        if (!drivers[i].pName || driver != drivers[i].pName) continue;
        const UniqueModule dll(LoadLibraryW(drivers[i].pConfigFile));
        Require(bool(dll), "load the interface DLL");
        return EXPORT_OF(dll.get(), DrvDriverEvent)(
            event, 3, reinterpret_cast<BYTE*>(&buffer[0]) + i * sizeof(DRIVER_INFO_3W), 0);
    }
    throw std::runtime_error("no driver " + Utf8(driver));
}

}  // namespace harness
