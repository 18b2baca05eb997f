/*
 * Holds the state of one request: a data hub for the printer with its settings model, and the XML
 * handler with the ticket. Open builds both and loads a DEVMODE into the model; after that the
 * hub's converter carries settings between the model and DEVMODE bytes in either direction.
 * Methods that need the hub check for it first, so without one they answer with a failure or 0.
 * The dumps and the log level take the driver and printer names from the hub's PRINTER_INFO_2.
 */
#include "ptprovider/pt_data_manager.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "datamgr/conv_dev.h"
#include "datamgr/data_manager.h"
#include "datamgr/devmode/devmode_class.h"
#include "datamgr/devmode/devmode_credentials.h"
#include "datamgr/ui_info.h"
#include "platform/guard.h"
#include "ptprovider/dump_files.h"
#include "uicore/files/load_mode.h"

namespace PTProvider {
namespace {

/// Settings are read for tickets without the nodes that only dialogs disable.
constexpr uint32_t kTicketLoadMode = UICore::load_mode::kNoDisableNodes;

}  // namespace

// The hub goes first. Left to the members themselves, xml_ would go before it, since members are
// destroyed in reverse order of declaration.
CPTDataManagerCommon::~CPTDataManagerCommon() {
    hub_.reset();
    xml_.reset();
}

// A level is stored once the driver name is known, also the 0 that stands for an unreadable value.
// Without a hub or a name the 0 is not stored, so a later call tries again.
DWORD CPTDataManagerCommon::GetLogLevel() {
    if (logLevel_) return *logLevel_;
    const PRINTER_INFO_2W* printer = hub_ ? hub_->GetPrinterInfo2() : nullptr;
    if (!printer || !printer->pDriverName) return 0;
    logLevel_ = ReadPrintTicketLogValue(printer->pDriverName, kPrintTicketLog).value_or(0);
    return *logLevel_;
}

HRESULT CPTDataManagerCommon::DumpDocument(const TicketDocument& document, std::wstring_view fileName) {
    const PRINTER_INFO_2W* printer = hub_ ? hub_->GetPrinterInfo2() : nullptr;
    if (!printer || !printer->pDriverName || !printer->pPrinterName) return E_FAIL;
    if (!document) return E_INVALIDARG;
    SavePrintTicketLogDocument(printer->pDriverName, printer->pPrinterName, AsModelDocument(document), fileName);
    return S_OK;
}

HRESULT CPTDataManagerCommon::DumpBytes(ByteView bytes, std::wstring_view fileName) {
    const PRINTER_INFO_2W* printer = hub_ ? hub_->GetPrinterInfo2() : nullptr;
    if (!printer || !printer->pDriverName || !printer->pPrinterName) return E_FAIL;
    if (!bytes.data()) return E_INVALIDARG;
    SavePrintTicketLogFile(printer->pDriverName, printer->pPrinterName, bytes, fileName);
    return S_OK;
}

bool CPTDataManagerInk::Open(HANDLE printer, const TicketDocument& ticket, ByteView devmode,
                             std::span<const NamespaceRow> table) {
    return Guarded(false, [&] {
        hub_ = std::make_unique<DataMgr::CDataManagerInk>(
            DataMgr::HubOptions{.printer = printer, .loadMode = kTicketLoadMode, .readsStoreOnce = true});
        xml_ = std::make_unique<CPTXmlHandler>();
        if (FAILED(xml_->Initialize(ticket, table))) {
            xml_.reset();
            return false;
        }
        ConvDev::CConvDevInk* converter = hub_->GetConvDev();
        if (!converter) return false;
        // A value that the model refuses, such as another printer's media type or bin, fails the request.
        // Without a DEVMODE the converter applies the printer's own, so that a request starts from its settings.
        if (!devmode.data()) {
            converter->DevmodeToModel({});
            return true;
        }
        // A caller's DEVMODE is read no further than it says it reaches, nor its header beyond the given size.
        const ByteReader reader(devmode);
        // Both header fields must lie within the bytes given, otherwise the whole input counts as
        // declared. With dmSize 220 and dmDriverExtra 1000 the declared size is 1220: of 1500
        // bytes the converter gets 1220, of 800 bytes all 800.
        const auto size = reader.At<WORD>(offsetof(DEVMODEW, dmSize));
        const auto extra = reader.At<WORD>(offsetof(DEVMODEW, dmDriverExtra));
        const size_t declared = size && extra ? size_t{*size} + *extra : devmode.size();
        return converter->DevmodeToModel(devmode.first(std::min(devmode.size(), declared)));
    });
}

uint32_t CPTDataManagerInk::GetDevModeSize() const {
    return ConvDev::CConvDevInk::GetCurrentDevmodeSize();
}

// The size is checked before the model is converted, as the copy itself does not look at the
// buffer's end. Bytes past the DEVMODE keep what they held.
HRESULT CPTDataManagerInk::ModelToDevMode(std::span<uint8_t> buffer) {
    ConvDev::CConvDevInk* converter = hub_ ? hub_->GetConvDev() : nullptr;
    if (!converter) return E_FAIL;
    if (!buffer.data() || buffer.size() < GetDevModeSize()) return E_FAIL;
    return GuardedStep(E_FAIL, [&] {
        const ConvDev::DriverDevmode devmode = converter->ModelToDevmode();
        std::memcpy(buffer.data(), &devmode, sizeof devmode);
        return S_OK;
    });
}

HRESULT CPTDataManagerInk::GetPrinterDevMode(Bytes& devmode) {
    if (!hub_) return E_FAIL;
    const PRINTER_INFO_2W* printer = hub_->GetPrinterInfo2();
    if (!printer || !printer->pDevMode) return E_FAIL;
    const ByteView bytes = ConvDev::DevmodeBytes(printer->pDevMode);
    if (bytes.empty()) return E_FAIL;
    // Every user of the queue reads the capabilities that this becomes part of.
    devmode = ConvDev::WithoutCredentials(bytes);
    return S_OK;
}

// The converter's bool becomes an HRESULT here: a refused DEVMODE, like a missing hub, gives
// E_FAIL.
HRESULT CPTDataManagerInk::DevModeToModel(const DEVMODEW* devmode) {
    ConvDev::CConvDevInk* converter = hub_ ? hub_->GetConvDev() : nullptr;
    if (!converter) return E_FAIL;
    return GuardedStep(false, [&] { return converter->DevmodeToModel(ConvDev::DevmodeBytes(devmode)); }) ? S_OK
                                                                                                         : E_FAIL;
}

uint32_t CPTDataManagerInk::GetDevModeFlags() {
    const DataMgr::CUIInfoInk* info = hub_ ? hub_->GetUIInfo() : nullptr;
    return info ? info->installDmFields : 0;
}

}  // namespace PTProvider
