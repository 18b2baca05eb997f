#pragma once

// The roads on which kxhost plays the print system. Each answers the program's exit code, and throws
// `UsageError` for wrong arguments and std::runtime_error for a failure.

#include <span>
#include <string>

#include "harness/driver_calls.h"
#include "platform/handles.h"

namespace host {

struct UsageError {};

struct Invocation {
    std::wstring dataFile = L"kx100.ini";
    std::wstring printerName;  ///< of the queue and of its driver: the INI data file's "DriverNameForInstall"
    std::span<const std::wstring> arguments;
};

/// The sample's queue; throws when it is not installed.
UniquePrinter OpenInstalledQueue(const Invocation& call);

void PrintSettings(const harness::DriverCalls& driver, const ConvDev::DriverDevmode& devmode);

int Install(const Invocation& call);
int Remove(const Invocation& call);
int Capabilities(const Invocation& call);
int Preferences(const Invocation& call);
int Properties(const Invocation& call);
int DrawStamp(const Invocation& call);
/// The Print Capabilities document, as the print system's ticket service asks the driver for it.
int PrintCapabilitiesXml(const Invocation& call);
int PrintTicket(const Invocation& call);
int Print(const Invocation& call);
/// Drives Wine's notepad against the queue, installed for programs that give no printer handle.
int NotepadCheck(const Invocation& call);

}  // namespace host
