/*
 * Calls the driver DLL's exports directly, with the printer handle and name kept in DriverCalls.
 * Names builds on List, which asks Capability twice, while the DEVMODE calls each fill a local
 * DriverDevmode and return it by value. Except in Capability, a refusal becomes an exception
 * through Require.
 */
#include "harness/driver_calls.h"

#include "platform/text.h"

namespace harness {

using ConvDev::DriverDevmode;

int DriverCalls::Capability(WORD index, const DEVMODEW* devmode, void* out) const {
    return static_cast<int>(
        EXPORT_OF(dll_, DrvDeviceCapabilities)(printer_, name_.data(), index, out, const_cast<DEVMODEW*>(devmode)));
}

std::vector<std::wstring> DriverCalls::Names(WORD index, const DEVMODEW* devmode) const {
    // The width in characters of one name in the fixed-width array that the export fills for this
    // capability.
    const size_t width = index == DC_BINNAMES ? 24 : index == DC_PERSONALITY ? 32 : 64;
    const auto characters = List<wchar_t>(index, devmode, width);
    std::vector<std::wstring> names;
    // A name that fills its whole field has no terminator, so reading is bounded by the width.
    // Three bin names are 72 characters, read at 0, 24 and 48.
    for (size_t at = 0; at < characters.size(); at += width) names.emplace_back(BoundedText({&characters[at], width}));
    return names;
}

DriverDevmode DriverCalls::Default() const {
    DriverDevmode out{};
    LONG size = sizeof out;
    Require(EXPORT_OF(dll_, DrvConvertDevMode)(name_.data(), nullptr, &out.pub, &size, CDM_DRIVER_DEFAULT),
            "get the default DEVMODE");
    return out;
}

DriverDevmode DriverCalls::Convert(const DEVMODEW& in) const {
    DriverDevmode out{};
    // The two sizes tell the export which layout to convert to.
    out.pub.dmSize = ConvDev::kPublicSize;
    out.pub.dmDriverExtra = ConvDev::kPrivateSize;
    LONG size = sizeof out;
    Require(EXPORT_OF(dll_, DrvConvertDevMode)(name_.data(), const_cast<DEVMODEW*>(&in), &out.pub, &size, CDM_CONVERT),
            "convert a DEVMODE");
    return out;
}

DriverDevmode DriverCalls::Validate(const DEVMODEW* in) const {
    DriverDevmode out{};
    DOCUMENTPROPERTYHEADER header{.cbSize = sizeof header,
                                  .hPrinter = printer_,
                                  .pszPrinterName = name_.data(),
                                  .pdmIn = const_cast<DEVMODEW*>(in),
                                  .pdmOut = &out.pub,
                                  .cbOut = sizeof out,
                                  .fMode = DM_IN_BUFFER | DM_OUT_BUFFER};
    Require(EXPORT_OF(dll_, DrvDocumentPropertySheets)(nullptr, reinterpret_cast<LPARAM>(&header)) == IDOK,
            "validate a DEVMODE");
    return out;
}

}  // namespace harness
