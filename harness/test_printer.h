#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "harness/print_system.h"
#include "platform/handles.h"

/// An export of a `TestPrinter`'s DLL: `DRIVER_EXPORT(printer, DrvDeviceCapabilities)(printer.handle(), ...)`.
#define DRIVER_EXPORT(printer, function) EXPORT_OF((printer).dll(), function)

namespace harness {

/// A new, empty folder that is deleted with all it holds.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::wstring& path() const { return path_; }
    std::wstring operator/(std::wstring_view name) const { return path_ + L"\\" + std::wstring(name); }

private:
    std::wstring path_;
};

/// While it lives, the common application-data folder (and with it the shared store and every driver's data
/// folder) is an empty one, for this process and those it starts.
class PrivateCommonData : public TempFolder {
public:
    PrivateCommonData();
    ~PrivateCommonData();

private:
    std::wstring previous_;
};

void PutFile(const std::wstring& path, std::string_view content);
/// Empty when there is no such file.
std::string FileContent(const std::wstring& path);

struct TestPrinterOptions {
    std::wstring dataFile = L"kx100.ini";
    /// Empty for `TestPrinter::portFile`.
    std::wstring port;
};

/// A queue of the real spooler with a driver name, a copy of the package and a data folder of its own. It
/// starts with no printer data and a bare public default DEVMODE, and has had no event. Throws when it cannot
/// be made.
class TestPrinter {
public:
    explicit TestPrinter(const TestPrinterOptions& options = {});
    ~TestPrinter();

    HANDLE handle() const { return printer_.get(); }
    const std::wstring& name() const { return name_; }
    const std::wstring& driverName() const { return driverName_; }

    /// A file of the driver's own copy of the package.
    std::wstring driverFile(std::wstring_view name) const { return package_ / name; }
    const std::wstring& iniPath() const { return iniPath_; }
    /// The driver's folder under the common application data; the driver creates it.
    std::wstring dataFolder() const { return commonData_ / L"KAVON\\" + driverName_; }
    /// The test user's own data folder of the driver, where an ordinary user's caches and configuration lie.
    std::wstring userFolder() const { return commonData_ / L"LocalAppData\\KAVON\\" + driverName_; }
    const std::wstring& commonDataFolder() const { return commonData_.path(); }
    /// Receives the queue's raw jobs.
    std::wstring portFile() const { return commonData_ / L"port.prn"; }

    /// Sets a key of the INI data file; a null `value` removes it.
    void SetIni(const wchar_t* section, const wchar_t* key, const wchar_t* value) const;

    /// Makes a language the user's choice, as the sample's language module records it.
    void ChooseLanguage(LANGID language) const;

    /// The driver's interface DLL, loaded on first use.
    HMODULE dll() const;

    /// Deletes the queue, if it is there, and adds it anew under the same name.
    void RecreateQueue();

private:
    void RemoveQueue();
    void PointDriverAt(const std::wstring& interfaceDll) const;

    PrivateCommonData commonData_;
    TempFolder package_;
    std::wstring name_, driverName_, iniPath_, port_;
    UniquePrinter printer_;
    mutable UniqueModule dll_;
};

}  // namespace harness
