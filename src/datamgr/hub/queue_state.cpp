// What the hub answers about the queue, and keeps for it in the shared store and in its printer data.
#include "datamgr/data_manager.h"
#include "datamgr/log_printer.h"
#include "platform/files/machine_folders.h"
#include "platform/language/language_manager.h"
#include "platform/spooler/printer_data.h"
#include "platform/spooler/remote_connection.h"
#include "platform/store/stored_values.h"
#include "uicore/files/model_file_head.h"
#include "uicore/ids.h"

namespace DataMgr {
bool CDataManagerInk::IsNetworkPrinter() {
    const auto info = QueryPrinterInfo<PRINTER_INFO_4W>(options_.printer, 4);
    return info && (info->Attributes & PRINTER_ATTRIBUTE_NETWORK);
}

bool CDataManagerInk::IsPointAndPrintClient() {
    if (!GetPrinterInfo2() || !GetTRVSController()) return false;
    const PrinterKey key = QueueKey(*printerInfo_);
    const auto stored = GetTRVSController()->QueryPrinterDwordValue(key, stored_value::kPointAndPrintClient);
    return stored ? *stored != 0 : IsRemotePrinterConnection(key.second);
}

bool CDataManagerInk::SetPointAndPrintClient(uint32_t value) {
    return GetPrinterInfo2() && GetTRVSController() &&
           GetTRVSController()->SetPrinterDwordValue(QueueKey(*printerInfo_), stored_value::kPointAndPrintClient,
                                                     value);
}

uint32_t CDataManagerInk::GetSilentMode() {
    if (!GetPrinterInfo2() || !GetTRVSController()) return quiet_mode::kOff;
    const auto stored =
        GetTRVSController()->QueryPrinterDwordValue(DriverKey(*printerInfo_), stored_value::kSilentMode);
    return stored ? *stored : GetFunctionValue(fid::kQuietMode);
}

bool CDataManagerInk::StoreSilentMode(uint32_t mode) {
    return GetPrinterInfo2() && GetTRVSController() &&
           GetTRVSController()->SetPrinterDwordValue(DriverKey(*printerInfo_), stored_value::kSilentMode, mode);
}

std::optional<std::wstring> CDataManagerInk::GetRegionString() {
    if (KXVNX::CKXMLManager* language = GetMLManager()) {
        if (auto region = language->GetRegionString()) return region;
    }
    const IFilePath* paths = GetFilePathManager();
    const auto configured = paths ? paths->GetIniString(DriverFileId::kRegion) : std::nullopt;
    if (!configured) return std::nullopt;
    return configured->substr(0, 1);
}

wchar_t CDataManagerInk::GetRegionCode() {
    const CLogPrinterInk* printer = GetLogPrinter();
    if (!printer || !(printer->capsCommon & caps_common::kRegionCode)) return 0;
    const std::wstring region = GetRegionString().value_or(L"");
    for (const wchar_t* code : {L"J", L"A", L"W"}) {
        if (EqualsIgnoreCase(region, code)) return code[0];
    }
    return 0;
}

bool CDataManagerInk::StoreFileInPrinterData(const wchar_t* dataValue, const wchar_t* infoValue,
                                             const std::wstring& path) {
    const HANDLE printer = options_.printer;
    if (!printer || !dataValue || !infoValue) return false;
    // One reading gives both, so the version stored is that of the bytes stored. Every client of the queue takes
    // them, so only a file that nobody with fewer rights could have written goes there.
    const auto file = ReadTrustedFile(path);
    const auto version = file ? UICore::ReadModelFileVersion(*file, UICore::ModelFileForm::kXml) : std::nullopt;
    if (!version) return false;

    const auto storedVersion = GetPrinterDataDword(printer, infoValue);
    if (storedVersion && *version <= *storedVersion && GetPrinterDataSize(printer, dataValue)) return true;

    if (SetPrinterDataBinary(printer, infoValue, BytesOf(*version)) == ERROR_SUCCESS &&
        SetPrinterDataBinary(printer, dataValue, *file) == ERROR_SUCCESS) {
        return true;
    }
    SetPrinterDataBinary(printer, infoValue, BytesOf(uint32_t{0}));
    DeletePrinterDataValue(printer, dataValue);
    return false;
}

}  // namespace DataMgr
