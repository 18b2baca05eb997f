/*
 * Turns base64 text into the settings model and back, with a whole DEVMODE as the form in between.
 * Incoming text is decoded, measured against its own header and classified before the model is
 * touched. Outgoing text comes from the model for a ticket's value, but from the printer's DEVMODE
 * for the parameter definition.
 */
#include "ptprovider/keywords/devmode_snapshot.h"

#include "datamgr/devmode/devmode_class.h"
#include "ptprovider/base64.h"
#include "ptprovider/dump_files.h"

namespace PTProvider {

CPageDevmodeSnapshotCommon::CPageDevmodeSnapshotCommon(CPTDataManagerCommon& data)
    : CPTKeywordManagerBase(NameIn(Namespace::kPrivate, kDevmodeSnapshotName), 0) {
    Initialize(&data, 0);
}

HRESULT CPageDevmodeSnapshotCommon::LoadOptions() {
    // There are no options to list, so the flag is all there is to set.
    optionsLoaded_ = true;
    return S_OK;
}

HRESULT CPageDevmodeSnapshotCommon::SetCurrentOption(int32_t, const OptionParameter& parameter) {
    CPTDataManagerCommon* data = Data();
    const auto* text = std::get_if<std::wstring>(&parameter);
    if (!data || !text || text->empty()) return E_FAIL;
    const auto devmode = Base64Decode(*text);
    if (!devmode) return E_FAIL;
    // Dumped before the checks below, so that a snapshot they reject can be looked at too.
    if (data->GetLogLevel() >= dump_level::kDevmodes) data->DumpBytes(*devmode, L"DevModeSnapshot.dev");
    // The converter takes the DEVMODE's length from its own header, so the header and what it declares must be there.
    const ByteReader reader(*devmode);
    const auto header = reader.At<DEVMODEW>(0);
    // A header declaring 220 bytes and 1000 extra ones needs at least 1220; longer data is
    // accepted.
    if (!header || devmode->size() < size_t{header->dmSize} + header->dmDriverExtra) {
        return E_FAIL;
    }
    // The converter would start over from the printer's settings for a DEVMODE it rejects, and so lose the caller's.
    const ConvDev::DevmodeClass kind = ConvDev::CheckDevmode(*devmode);
    if (kind != ConvDev::DevmodeClass::kCurrent && kind != ConvDev::DevmodeClass::kOld) return E_FAIL;
    // Other success codes of the converter count as failure too.
    return data->DevModeToModel(reinterpret_cast<const DEVMODEW*>(devmode->data())) == S_OK ? S_OK : E_FAIL;
}

HRESULT CPageDevmodeSnapshotCommon::GetCurrentOption(int32_t&, OptionParameter* parameter) {
    CPTDataManagerCommon* data = Data();
    if (!data || data->GetDevModeSize() == 0) return E_FAIL;
    Bytes devmode(data->GetDevModeSize(), 0);
    const HRESULT written = data->ModelToDevMode(devmode);
    if (FAILED(written)) return written;
    if (parameter) *parameter = Base64Encode(devmode);
    return S_OK;
}

HRESULT CPageDevmodeSnapshotCommon::GetStringParameter(StringParameter& parameter) {
    CPTDataManagerCommon* data = Data();
    if (!data) return E_FAIL;
    Bytes devmode;
    const HRESULT read = data->GetPrinterDevMode(devmode);
    if (FAILED(read)) return read;
    // Three bytes take four characters, so the longest text allowed, 174760, holds up to 131070
    // bytes.
    parameter = {0, kMaxLength, Base64Encode(devmode)};
    return S_OK;
}

HRESULT CPageDevmodeSnapshotCommon::WritePrintCapabilities(const TicketDocument& capabilities) {
    if (!capabilities) return E_INVALIDARG;
    return WriteParameterDef(capabilities, kType, L"base64", L"Optional");
}

}  // namespace PTProvider
