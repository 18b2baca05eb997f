#include "datamgr/devmode/default_devmode.h"

#include "datamgr/log_printer.h"
#include "datamgr/ui_info.h"
#include "platform/locator/file_path.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "uicore/ids.h"
#include "uicore/validation/validator.h"

namespace ConvDev {
namespace {

constexpr short kUnscaled = 100;
constexpr uint16_t kStandardBaseResolution = 3600;
constexpr size_t kLanguageTextCapacity = 16;
constexpr size_t kExtensionTextCapacity = 32;

void WritePublicFrame(const ConverterContext& context, DEVMODEW& pub) {
    pub.dmSpecVersion = kSpecVersion;
    pub.dmDriverVersion = kDriverVersion;
    pub.dmSize = kPublicSize;
    pub.dmDriverExtra = kPrivateSize;
    pub.dmScale = kUnscaled;
    pub.dmICMMethod = DMICMMETHOD_DRIVER;
    pub.dmFields = context.uiInfo.installDmFields != 0 ? context.uiInfo.installDmFields : kStandardFields;
    if (context.logPrinter.capsCommon & caps_common::kPublicPrintQuality) {
        pub.dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
    }
}

uint16_t ConfiguredLanguage(const IFilePath& paths) {
    const auto text = paths.GetIniString(DriverFileId::kLangId, kLanguageTextCapacity);
    return static_cast<uint16_t>(ParseIntegerText(text.value_or(L"")).value_or(0));
}

uint16_t PrinterLanguage(uint32_t capsInk1) {
    if (!(capsInk1 & caps_ink1::kRasterV2)) return printer_language::kRaster;
    return capsInk1 & caps_ink1::kRasterV3 ? printer_language::kRasterV3 : printer_language::kRasterV2;
}

uint32_t NextPageFlags(const IFilePath& paths) {
    const auto level = paths.GetIniString(DriverFileId::kNxtPgExt, kExtensionTextCapacity);
    if (level == L"1") return derived_flag::kNextPageExtension;
    if (level == L"2") return derived_flag::kNextPageExtension | derived_flag::kSecondNextPageExtension;
    return 0;
}

uint32_t DefaultFlags(uint32_t capsInk1, const UICore::CUICore& model) {
    const uint16_t language = PrinterLanguage(capsInk1);
    if (language == printer_language::kRasterV2) return 0;

    uint32_t flags = 0;
    if (capsInk1 & caps_ink1::kOptionalDuplexUnit) {
        flags = default_flag::kDuplexSettings | default_flag::kOptionalDuplexUnit;
        if (language == printer_language::kRasterV3) flags |= default_flag::kRasterV3DuplexUnit;
    } else if (model.HasFunction(fid::kCarried203)) {
        flags = default_flag::kDuplexSettings;
    }
    if (model.HasFunction(fid::kCheckPaperThickness)) flags |= default_flag::kThickPaperCheck;
    return flags;
}

}  // namespace

bool MakeDefaultDevmode(const ConverterContext& context, DriverDevmode& devmode) {
    devmode = {.pub = devmode.pub, .header = kDevmodeHeader, .common = {}, .second = {}, .additional = {}, .model = {}};
    WritePublicFrame(context, devmode.pub);

    CommonBlock& common = devmode.common;
    if (!SafeCopyString(common.driverName, TextOrEmpty(context.printerInfo.pDriverName))) return false;
    common.language = ConfiguredLanguage(context.paths);
    common.printerLanguage = PrinterLanguage(context.logPrinter.capsInk1);
    if (context.model.HasFunction(fid::kAccessControl)) common.securityFlags = security_flag::kHasAccessControl;
    common.oldEndMarker = kOldSecondBlockMarker;
    devmode.second.endMarker = kSecondBlockMarker;

    devmode.model.derivedFlags = NextPageFlags(context.paths);
    devmode.model.defaultFlags = DefaultFlags(context.logPrinter.capsInk1, context.model);
    devmode.model.endMarker = kModelBlockMarker;

    RefreshCapabilities(context.logPrinter, devmode);
    return true;
}

void RefreshCapabilities(const DataMgr::CLogPrinterInk& printer, DriverDevmode& devmode) {
    const auto resolution = static_cast<uint16_t>(printer.baseResolution);
    devmode.common.baseResolution = resolution != 0 ? resolution : kStandardBaseResolution;
    devmode.common.baseResolutionCopy = devmode.common.baseResolution;
    devmode.common.capsCommon = printer.capsCommon;
    devmode.model.capsInk1 = printer.capsInk1;
    devmode.model.capsInk2 = printer.capsInk2;
}

}  // namespace ConvDev
