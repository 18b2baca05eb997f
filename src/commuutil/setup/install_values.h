// What installation copies from the INI data file and the driver's registry key into the queue's printer data.
#pragma once

#include <windows.h>

#include <string>

#include "commuutil/printer_context.h"
#include "platform/handles.h"

class IFilePath;
namespace CommuUtil {

/// Notes the driver's common data folder as "KXFilesPath" unless one is noted. True when the folder is known.
bool UpdateFilesPathValue(IPrinterContext& context);

/// The handle and the locator are borrowed.
class CRegQBAPICommon {
public:
    CRegQBAPICommon(HANDLE printer, const IFilePath* paths) : printer_(printer), paths_(paths) {}

    /// Copies the INI section "PrinterDriverData". True when it has entries and all were written.
    bool Setup();

private:
    bool CopySection();
    void WriteModuleNames();

    HANDLE printer_;
    const IFilePath* paths_;
};

/// The handle and the locator are borrowed.
class CRegUpdaterCommon {
public:
    CRegUpdaterCommon(HANDLE printer, const IFilePath* paths) : printer_(printer), paths_(paths) {}

    /// Writes "UpdateSetting": the installer's value, or else what the INI data file says.
    bool WriteUpdateSetting();

private:
    HANDLE printer_;
    const IFilePath* paths_;
};

/// Copies the installer's restrictions.
class CInitRegCopy {
public:
    /// The handle is borrowed. Needs the right to administer the queue.
    bool Init(HANDLE printer);
    /// True when at least one value was written and no write failed.
    bool CopyValues();

private:
    HANDLE printer_ = nullptr;
    UniquePrinter ownPrinter_;
    std::wstring driverName_;
};

}  // namespace CommuUtil
