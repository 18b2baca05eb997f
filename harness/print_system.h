#pragma once

// Installs drivers and queues through the real spooler. Failures throw std::runtime_error.

#include <windows.h>

#include <string>
#include <vector>

#include "platform/handles.h"

/// An export of a loaded module, typed by its declaration: `EXPORT_OF(module, DrvConvertDevMode)(...)`.
#define EXPORT_OF(module, function) reinterpret_cast<decltype(&function)>(harness::ExportAddress(module, #function))

namespace harness {

/// The folder of this program, and the package that the build assembled beside that folder.
std::wstring ProgramFolder();
std::wstring PackageFolder();

std::vector<std::wstring> FileNamesIn(const std::wstring& folder);
std::string Utf8(std::wstring_view text);
void Require(bool done, const std::string& what);
void* ExportAddress(HMODULE module, const char* name);

/// Where the spooler keeps a driver and a queue, under HKEY_LOCAL_MACHINE.
std::wstring DriverKey(const std::wstring& driver);
std::wstring QueueKey(const std::wstring& queue);

/// Copies `files` of `folder` to the spooler's driver folder and registers them as a driver.
void InstallDriver(const std::wstring& driver, const std::wstring& folder, const std::vector<std::wstring>& files,
                   const std::wstring& interfaceDll, const std::wstring& dataFile);
/// Installs the whole package with `dataFile` as its INI data file.
void InstallPackage(const std::wstring& driver, const std::wstring& dataFile);
void RemoveDriver(const std::wstring& driver);

/// A `port` that is a file's path receives the queue's raw jobs.
UniquePrinter AddQueue(const std::wstring& queue, const std::wstring& driver, const std::wstring& port);
/// None when there is no such queue.
UniquePrinter OpenQueue(const std::wstring& queue);

/// Loads the interface DLL of a queue's driver from where the spooler says it is.
UniqueModule LoadInterfaceDll(HANDLE printer);

/// What the spooler of Windows tells the driver when it adds or removes a queue or a driver, and Wine's does not.
/// Each loads the interface DLL of the driver and answers the event's result.
BOOL SendPrinterEvent(const std::wstring& queue, int event, LPARAM parameter = 0);
BOOL SendDriverEvent(const std::wstring& driver, DWORD event);

}  // namespace harness
