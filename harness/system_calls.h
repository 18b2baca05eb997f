// Counts what the driver asks of the system while it lives: the exact tally of one call, for the tests that keep each
// road at the work it cannot avoid.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace harness {

struct SystemCallTally {
    /// Values read from the given INI data file, by "section/key" (a whole section as "section/*").
    std::map<std::wstring, int> iniReads;
    /// Printer-data values read, by name ("key/name" for the Ex form).
    std::map<std::wstring, int> printerData;
    /// Modules loaded, by file name.
    std::map<std::wstring, int> modules;
    int printerOpens = 0;
    /// GetPrinterW at level 2, and GetPrinterDriverW at level 2: each record costs a call for its size and one for it.
    int queueRecordReads = 0;
    int driverRecordReads = 0;
    /// Opens of the shared store's data file.
    int storeOpens = 0;
    /// Whole records of a file or folder asked for, each of which also asks its volume.
    int fileRecords = 0;
    /// Check marks set and windows enabled or disabled that already stood so.
    int unchangedChecks = 0;
    int unchangedEnablings = 0;
    /// What the call changed or could change, by call and name: printer data and registry values set, files opened
    /// for writing, deleted or moved.
    std::map<std::wstring, int> writes;

    int TotalIniReads() const;
};

/// While it lives, counts the calls of the driver's DLLs into the system.
class SystemCallCounter {
public:
    explicit SystemCallCounter(std::wstring iniPath);
    ~SystemCallCounter();
    SystemCallCounter(const SystemCallCounter&) = delete;
    SystemCallCounter& operator=(const SystemCallCounter&) = delete;

    const SystemCallTally& tally() const;

private:
    struct Redirections;
    std::unique_ptr<Redirections> redirections_;
};

}  // namespace harness
