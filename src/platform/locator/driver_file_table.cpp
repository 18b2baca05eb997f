/*
 * Answers, for a driver-file id, which INI section and key name the file and which folder rule
 * places it, out of one constant table. FindDriverFile hands the locators a pointer to a row; they
 * read the INI value under its section and key, then place the file by the rule column that
 * belongs to them, inkjet or light. Nothing here reads the INI or touches a folder, and the table
 * never changes, so lookups need no set-up and no order.
 */
#include "platform/locator/driver_file_table.h"

#include <algorithm>
#include <iterator>

namespace FileUtil {
namespace {

using enum DriverFileId;
using enum FolderRule;

// Sections that several rows read from. The locator keeps section and key as bare pointers beside
// each value it has read, so these arrays, like the literals in the rows, have to live as long as
// the program. It compares them by their text, so a section spelled out in its row serves as well.
constexpr wchar_t kCommon[] = L"CommonDrvInfo";
constexpr wchar_t kExportApi[] = L"ExportAPI";
constexpr wchar_t kRegionSetting[] = L"Region Setting";
constexpr wchar_t kDepend[] = L"DependDrvInfo";
constexpr wchar_t kDriverData[] = L"PrinterDriverData";
constexpr wchar_t kVersion[] = L"VersionInformation";
constexpr wchar_t kDownload[] = L"DownLoad";

// Ids may share a key and differ only in the folder: with CFGXFile=a.cfgx, the inkjet column puts
// kCfgxFile in the common data folder, kPackageCfgxFile beside the INI and kUnpackedCfgxFile in
// the ConvBinData subfolder. kUnknown hides a row from that locator altogether, its INI value
// included, so kSleepTimes yields nothing through the light locator and kCfgxFileI nothing through
// the inkjet one. Rows that hold a plain value, such as kLangId, therefore still need another rule
// to be readable, and carry kIni.
constexpr DriverFileRow kDriverFiles[] = {
    {kCfgxFile, kCommon, L"CFGXFile", kData, kData},
    {kUcfxFile, kCommon, L"UCFXFile", kUser, kUser},
    {kUstxFile, kCommon, L"USTXFile", kData, kData},
    {kHelpFile, kCommon, L"HelpFile", kLanguage, kIni},
    {kUiModule, kCommon, L"UIModule", kIni, kIni},
    {kLanguageResModule, kCommon, L"UILResModule", kLanguage, kIni},
    {kCommonResModule, kCommon, L"UICResModule", kIni, kIni},
    {kPrintTicketResModule, kCommon, L"UIPTResModule", kIni, kIni},
    {kStoreModule, kCommon, L"KXTRVS01", kIni, kIni},
    {kStatusModule32, kCommon, L"STMModule32", kIni, kIni},
    {kStatusModule64, kCommon, L"STMModule64", kIni, kIni},
    {kPreviewJobEditExe, kCommon, L"PreviewJobEditExe", kIni, kIni},
    {kHelpFileAl, kCommon, L"HelpFileAL", kIni, kIni},
    {kWebPortModule, kCommon, L"WebPortModule", kIni, kIni},
    {kStandardIccProfile, kCommon, L"StandardICCProfile", kColor, kIni},
    {kModelName, kCommon, L"ModelName", kIni, kIni},
    {kLangId, kCommon, L"LangID", kIni, kIni},
    {kCfgbFile, kCommon, L"CFGBFile", kBinary, kBinary},
    {kUcfbFile, kCommon, L"UCFBFile", kUser, kUser},
    {kUstbFile, kCommon, L"USTBFile", kBinary, kBinary},
    {kPackageCfgxFile, kCommon, L"CFGXFile", kIni, kIni},
    {kPackageUstxFile, kCommon, L"USTXFile", kIni, kIni},
    {kUnpackedCfgxFile, kCommon, L"CFGXFile", kBinary, kIni},
    {kUnpackedUstxFile, kCommon, L"USTXFile", kBinary, kIni},
    {kDevFile, kCommon, L"DevFile", kData, kIni},
    {kPackageDevFile, kCommon, L"DevFile", kIni, kIni},
    {kVetramJpSiteNum, kCommon, L"VetramJpSiteNum", kIni, kIni},
    {kPreviewExe, kCommon, L"PreviewExe", kIni, kIni},
    {kDocStackerExe, kCommon, L"DocStackerExe", kIni, kIni},
    {kDocStackerResModule, kCommon, L"DSResModule", kLanguage, kIni},
    {kDocStackerHelpFile, kCommon, L"DSHelpFile", kLanguage, kIni},
    {kMorvaDeviceOpExe, kCommon, L"MORVADeviceOPExe", kIni, kIni},
    {kMorvaResFile, kCommon, L"MORVAResFile", kIni, kIni},
    {kMorvaHelpFile, kCommon, L"MORVAHelpFile", kIni, kIni},
    {kMorvaCoreModule, kCommon, L"MORVACoreModule", kIni, kIni},
    {kMorvaElvExe, kCommon, L"MORVAElvExe", kIni, kIni},
    {kKxdiModule32, kExportApi, L"KXDIModule32", kIni, kIni},
    {kKxdiModule64, kExportApi, L"KXDIModule64", kIni, kIni},
    {kDeltaCfgxFile, kCommon, L"DeltaCfgXFile", kData, kData},
    {kDriverNameForInstall, kCommon, L"DriverNameForInstall", kIni, kIni},
    {kModuleFolder, kCommon, L"ModuleFolder", kIni, kIni},
    {kHelpModule, kCommon, L"HelpModule", kIni, kUnknown},
    {kHelpResModule, kCommon, L"HelpResModule", kLanguage, kUnknown},
    {kQcdComModule, kCommon, L"QCDComModuleDll", kIni, kIni},
    {kQbpLpt, kCommon, L"QBPLPT", kIni, kIni},
    {kQbPrfl, kCommon, L"QBPrfl", kIni, kIni},
    {kQbApi, kCommon, L"QBAPI", kIni, kIni},
    {kQbpMon, kCommon, L"QBPMON", kIni, kIni},
    {kQcbTeg, kCommon, L"QCBTEG", kIni, kIni},
    {kQbpChp, kCommon, L"QBPCHP", kIni, kIni},
    {kDataFolderCfgxFile, kCommon, L"CFGXFile", kData, kData},
    {kCfgxFileI, kCommon, L"CFGXFileI", kUnknown, kData},
    {kCfgxFileP, kCommon, L"CFGXFileP", kUnknown, kData},
    {kPackageDeltaCfgxFile, kCommon, L"DeltaCfgXFile", kIni, kIni},
    {kSaInst, kCommon, L"SAInst", kIni, kUnknown},
    {kSaDat, kCommon, L"SADat", kIni, kUnknown},
    {kQbpShare, kCommon, L"QBPShare", kIni, kUnknown},
    {kQbApiX, kCommon, L"QBAPIX", kIni, kUnknown},
    {kQbpSAgent, kCommon, L"QBPSAgent", kIni, kUnknown},
    {kDevIdNct, kCommon, L"DevIDNCT", kIni, kUnknown},
    {kStatusNct, kCommon, L"StatusNCT", kIni, kUnknown},
    {kQbRcvCto, kCommon, L"QBRcvCTO", kIni, kUnknown},
    {kQbpPrgSrv, kCommon, L"QBPPrgSrv", kIni, kUnknown},
    {kQbpQbApiSrv, kCommon, L"QBPQBAPISrv", kIni, kUnknown},
    {kNxtPgExt, kCommon, L"NXTPGEXT", kIni, kUnknown},
    {kMkiwt, kCommon, L"MKIWT", kIni, kUnknown},
    {kMecwt, kCommon, L"MECWT", kIni, kUnknown},
    {kAowsf, kRegionSetting, L"AOWSF", kIni, kUnknown},
    {kHideStm, kCommon, L"HIDESTM", kIni, kUnknown},
    {kUtilityModule, kDepend, L"UtilModuleI", kIni, kUnknown},
    {kBrsModule, kDepend, L"BRSModule", kIni, kUnknown},
    {kQbApiB6Name, kDriverData, L"QBAPIB6Name", kIni, kUnknown},
    {kQbApiB6NameX86, kDriverData, L"QBAPIB6Namex86", kIni, kUnknown},
    {kRegion, kRegionSetting, L"Region", kIni, kIni},
    {kDriverVersion, kVersion, L"DriverVersion", kIni, kIni},
    {kDiskRevision, kVersion, L"DiskRevision", kIni, kIni},
    {kCopyrightYear, kVersion, L"CopyrightYear", kIni, kIni},
    {kDownloadExe, kDownload, L"DOWN_EXE", kIni, kIni},
    {kDownloadDll, kDownload, L"DOWN_DLL", kIni, kIni},
    {kRenovaExe, kDownload, L"RENOVAEXE", kIni, kIni},
    {kRenovaRes, kDownload, L"RENOVARES", kIni, kIni},
    {kRenovaDll, kDownload, L"RENOVADLL", kIni, kIni},
    {kRenovaFwc, kDownload, L"RENOVAFWC", kIni, kIni},
    {kRenovaDrvc, kDownload, L"RENOVADRVC", kIni, kIni},
    {kRenovaRun, kDownload, L"RENOVARUN", kIni, kIni},
    {kBuildInfo, kDownload, L"BuildInfo", kIni, kIni},
    {kProfileItems, kShortcutStringsSection, L"ProfileItems", kIni, kUnknown},
    {kProfilePath, kShortcutStringsSection, L"ProfilePath", kIni, kUnknown},
    {kPanelModule, L"PanelSetting", L"PanelModule", kIni, kUnknown},
    {kPowerOffDefault, L"PowerOffInfo", L"Def", kIni, kUnknown},
    {kPowerOffTimes, L"PowerOffInfo", L"TimeVal", kIni, kUnknown},
    {kSleepDefault, L"SleepInfo", L"Sleep_Def", kIni, kUnknown},
    {kSleepTimes, L"SleepInfo", L"Sleep_TimeVal", kIni, kUnknown},
    {kPowerOnDefault, L"PowerOnInfo", L"Def", kIni, kUnknown},
    {kPowerOnValues, L"PowerOnInfo", L"Val", kIni, kUnknown},
    {kTaskCore, L"TaskScheduler", L"TASKCORE", kIni, kUnknown},
    {kAltKey1, L"UISettings", L"AltKey1", kIni, kUnknown},
    {kAltKey2, L"UISettings", L"AltKey2", kIni, kUnknown},
    {kAltKey3, L"UISettings", L"AltKey3", kIni, kUnknown},
    {kDefaultJobPassword, L"UISettings", L"DefaultJobPassword", kIni, kUnknown},
    {kDefaultJobUserName, L"UISettings", L"DefaultJobUserName", kIni, kUnknown},
};

}  // namespace

// The pointer leads into the constant table, so it stays valid for the life of the program and
// must not be freed. The rules are not looked at here: a row comes back even where one column says
// kUnknown, and the caller has to test its own column, as CFilePathManager::FindRow does.
const DriverFileRow* FindDriverFile(DriverFileId id) {
    // Compares the id of one row after another, so the order of the rows carries no meaning, but
    // of two rows with the same id only the first would be found.
    const auto* row = std::ranges::find(kDriverFiles, id, &DriverFileRow::id);
    // A search without a match ends one past the last row, which must not be read, hence null.
    // kIniFile has no row; CFilePathManager::GetFilePath answers it before it comes to the table.
    return row != std::end(kDriverFiles) ? row : nullptr;
}

}  // namespace FileUtil
