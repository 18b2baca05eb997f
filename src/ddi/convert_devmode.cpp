// DrvConvertDevMode: the spooler asks for the driver's default DEVMODE, or for an older one in the current form.
#include <algorithm>
#include <cstring>

#include "datamgr/conv_dev.h"
#include "datamgr/data_manager.h"
#include "ddi/dispatcher.h"
#include "ddi/load_modes.h"
#include "platform/handles.h"
#include "platform/language/language_manager.h"
#include "platform/spooler/remote_connection.h"
#include "platform/text.h"

namespace DDI {
namespace {

using ConvDev::DriverDevmode;
using ConvDev::kDevmodeSize;

bool Fail(DWORD error) {
    SetLastError(error);
    return false;
}

bool AskForMoreRoom(LONG& needed) {
    needed = kDevmodeSize;
    return Fail(ERROR_INSUFFICIENT_BUFFER);
}

/// Writes what `make(hub, converter)` answers for the named queue; a failure leaves `out` untouched.
template <class Make>
bool WriteDevmode(const wchar_t* printerName, DEVMODEW* out, Make make) {
    UniquePrinter printer;
    if (!OpenPrinterW(const_cast<wchar_t*>(printerName), printer.put(), nullptr)) return false;
    DataMgr::CDataManagerInk hub(
        {.printer = printer.get(), .sessionLocale = true, .loadMode = kSpoolerLoadMode, .readsStoreOnce = true});
    auto* converter = hub.GetConvDev();
    if (!converter) return false;
    const std::optional<DriverDevmode> devmode = make(hub, *converter);
    if (devmode) std::memcpy(out, &*devmode, kDevmodeSize);
    return devmode.has_value();
}

bool Convert(const wchar_t* printerName, const DEVMODEW* in, DEVMODEW* out, LONG& needed) {
    if (!in || !out) return Fail(ERROR_INVALID_PARAMETER);
    if (ConvDev::DevmodeBytes(out).size() != kDevmodeSize) return AskForMoreRoom(needed);
    return WriteDevmode(printerName, out, [&](auto&, ConvDev::CConvDevInk& converter) {
        const ByteView input = ConvDev::DevmodeBytes(in);
        return converter.ConvertDevmode(input.first(std::min<size_t>(input.size(), kDevmodeSize)));
    });
}

bool DriverDefault(const wchar_t* printerName, DEVMODEW* out, LONG& needed) {
    if (!out || needed < LONG{kDevmodeSize}) return AskForMoreRoom(needed);
    return WriteDevmode(printerName, out, [&](DataMgr::CDataManagerInk& hub, ConvDev::CConvDevInk& converter) {
        auto* language = hub.GetMLManager();
        if (language && hub.GetTRVSController()) {
            language->InstallRegion(IsRemotePrinterConnection(TextOrEmpty(printerName)));
        }
        return converter.BuildDevmode(ConvDev::ValueSource::kDefault);
    });
}

}  // namespace

BOOL CKXInkDDI::DrvConvertDevMode(const wchar_t* printerName, const DEVMODEW* in, DEVMODEW* out, LONG* needed,
                                  DWORD mode) {
    if (needed && mode == CDM_CONVERT) return Convert(printerName, in, out, *needed);
    if (needed && mode == CDM_DRIVER_DEFAULT) return DriverDefault(printerName, out, *needed);
    return Fail(ERROR_INVALID_PARAMETER);
}

}  // namespace DDI
