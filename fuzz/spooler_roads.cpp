// What the print system hands the built DLL: DEVMODEs through the spooler's calls, and Print Tickets through the
// provider's conversion.

#include "datamgr/devmode/layout.h"
#include "fuzz/fuzz.h"
#include "harness/driver_calls.h"
#include "harness/test_printer.h"
#include "platform/com.h"
#include "platform/driver_interface.h"
#include "ptprovider/xml/pt_xml_handler.h"

namespace fuzz {
namespace {

// Members are built in this order and destroyed in reverse. calls is made from printer, so printer
// must come before it, and com is built ahead of both and outlives them. Each setup holds one
// Driver in a shared_ptr that its lambda captures, so the same DLL and queue serve every input of
// that target.
struct Driver {
    ComScope com;
    harness::TestPrinter printer;
    harness::DriverCalls calls{printer};
};

// Gives two starting inputs: a whole DriverDevmode with its private part, and the public DEVMODEW
// alone.
std::vector<Bytes> DevmodeSeeds(const harness::DriverCalls& calls) {
    const ConvDev::DriverDevmode devmode = calls.Default();
    DEVMODEW bare = devmode.pub;  // as a program that knows no driver gives it
    // The copied header still announces the private part, which this seed does not carry. Zero
    // makes the announced length agree with the bytes that follow.
    bare.dmDriverExtra = 0;
    return {Bytes(BytesOf(devmode).begin(), BytesOf(devmode).end()), Bytes(BytesOf(bare).begin(), BytesOf(bare).end())};
}

// The driver's exports take their DEVMODE without const. No copy is made, so a write through this
// pointer lands in the input itself. The cast checks neither length nor alignment; the DEVMODE
// setups hand FitDevmode and alignof(DEVMODEW) to the fuzzer beside their lambdas for that.
DEVMODEW* Writable(ByteView input) {
    return reinterpret_cast<DEVMODEW*>(const_cast<uint8_t*>(input.data()));
}

// Converts the input into the driver's own layout. The export's answer is ignored, because
// refusing a malformed DEVMODE is as good an outcome as converting it.
Setup ConvertDevmode() {
    auto driver = std::make_shared<Driver>();
    return {DevmodeSeeds(driver->calls),
            [driver](ByteView input) {
                std::wstring name = driver->printer.name();
                // For CDM_CONVERT the output must already carry the version and sizes wanted, so
                // it starts as a complete default DEVMODE rather than as zeros.
                ConvDev::DriverDevmode out = driver->calls.Default();
                // Goes in as the room in out and may be changed by the export, so it is set afresh
                // for each input.
                LONG size = sizeof out;
                DRIVER_EXPORT(driver->printer, DrvConvertDevMode)
                (name.data(), Writable(input), &out.pub, &size, CDM_CONVERT);
            },
            FitDevmode, alignof(DEVMODEW)};
}

Setup DeviceCapabilities() {
    auto driver = std::make_shared<Driver>();
    // Counts the inputs run so far. It lives behind a pointer because the lambda's own captures
    // are const, and copies of the lambda then share one count.
    auto next = std::make_shared<size_t>(0);
    return {DevmodeSeeds(driver->calls),
            [driver, next](ByteView input) {
                // The list is walked in turn, by the number of inputs run and not by their bytes:
                // with 16 entries, the first input asks for DC_PAPERS and so does the seventeenth.
                constexpr WORD kAsked[] = {DC_PAPERS,     DC_PAPERNAMES,      DC_PAPERSIZE,   DC_BINS,
                                           DC_BINNAMES,   DC_ENUMRESOLUTIONS, DC_COPIES,      DC_DUPLEX,
                                           DC_MEDIATYPES, DC_MEDIATYPENAMES,  DC_NUP,         DC_COLORDEVICE,
                                           DC_MAXEXTENT,  DC_MINEXTENT,       DC_ORIENTATION, DC_PRINTRATE};
                std::wstring name = driver->printer.name();
                const auto capabilities = DRIVER_EXPORT(driver->printer, DrvDeviceCapabilities);
                // The export is never told how large this buffer is, so it has to exceed any list
                // the driver may write. One MiB holds 8192 names of 64 UTF-16 characters (128
                // bytes each).
                std::vector<uint8_t> out(1 << 20);
                // Each call makes the settings anew, so each input asks for one capability, counted and filled.
                const WORD capability = kAsked[(*next)++ % std::size(kAsked)];
                // A null output asks only for the count; the next call repeats the question with
                // room to fill.
                capabilities(driver->printer.handle(), name.data(), capability, nullptr, Writable(input));
                capabilities(driver->printer.handle(), name.data(), capability, out.data(), Writable(input));
            },
            FitDevmode, alignof(DEVMODEW)};
}

// Sends the input through the driver's merge and validation of settings. The mode has no
// DM_IN_PROMPT, so no dialog is asked for and the run needs nobody at the screen.
Setup DocumentProperties() {
    auto driver = std::make_shared<Driver>();
    return {DevmodeSeeds(driver->calls),
            [driver](ByteView input) {
                ConvDev::DriverDevmode out{};
                DOCUMENTPROPERTYHEADER header{.cbSize = sizeof header,
                                              .hPrinter = driver->printer.handle(),
                                              .pszPrinterName = const_cast<wchar_t*>(driver->printer.name().c_str()),
                                              .pdmIn = Writable(input),
                                              .pdmOut = &out.pub,
                                              .cbOut = sizeof out,
                                              .fMode = DM_IN_BUFFER | DM_OUT_BUFFER};
                // The null first argument means there is no property sheet to add pages to; the
                // work is then described by the header alone, passed as the LPARAM.
                DRIVER_EXPORT(driver->printer, DrvDocumentPropertySheets)(nullptr, reinterpret_cast<LPARAM>(&header));
            },
            FitDevmode, alignof(DEVMODEW)};
}

/// The provider of the built DLL, bound to a queue of the sample printer.
struct Provider : Driver {
    // The Driver base is complete before this body runs, so the DLL is loaded and the queue open.
    // The steps depend on each other: class object, then instance, then binding, and a failure in
    // one of them stops the setup through Require.
    Provider() {
        ComPtr<IClassFactory> factory;
        // The class object comes straight from the DLL's export and not through CoCreateInstance,
        // so the provider needs no registration.
        harness::Require(DRIVER_EXPORT(printer, DllGetClassObject)(kClsidPrintTicketProvider, IID_IClassFactory,
                                                                   factory.put_void()) == S_OK,
                         "the provider's class object");
        harness::Require(factory->CreateInstance(nullptr, kIidPrintTicketProvider, provider.put_void()) == S_OK,
                         "a provider");
        SHIMOPTS options{};
        DWORD flags = 0;
        INT count = 0;
        BSTR* namespaces = nullptr;
        harness::Require(provider->BindPrinter(printer.handle(), 1, &options, &flags, &count, &namespaces) == S_OK,
                         "binding the provider");
        // The caller owns both the strings and the array that holds them, so each string is freed
        // before the array.
        for (INT i = 0; i < count; ++i) SysFreeString(namespaces[i]);
        CoTaskMemFree(namespaces);
    }

    /// A document of the text; null when it does not parse.
    PTProvider::TicketDocument Load(std::wstring_view text) const {
        PTProvider::TicketDocument document;
        if (FAILED(PTProvider::CreateXmlDocument(L"xml", L"version=\"1.0\"", document))) return {};
        VARIANT_BOOL loaded = VARIANT_FALSE;
        // loadXML answers malformed text with S_FALSE, which FAILED would let through; hence the
        // comparison with S_OK.
        if (document->loadXML(Bstr(text).get(), &loaded) != S_OK || !loaded) return {};
        return document;
    }

    // Declared in the derived struct, so it is released before the base's printer and com go,
    // while the DLL's code is still needed for the Release.
    ComPtr<IPrintTicketProvider> provider;
};

// Measures first and then converts. The length is passed explicitly, so no terminator is needed or
// counted. With no flags set, invalid UTF-8 is replaced instead of refused, and such input still
// reaches the XML parser. Empty input gives length 0 and an empty string.
std::wstring Utf16(ByteView utf8) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(utf8.data()),
                                           static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(length, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(utf8.data()), static_cast<int>(utf8.size()),
                        text.data(), length);
    return text;
}

Bytes Utf8(const std::wstring& text) {
    const std::string narrow = harness::Utf8(text);
    return Bytes(narrow.begin(), narrow.end());
}

// Takes its one seed from the provider itself, then runs each input through conversion to a
// DEVMODE, validation and the capabilities query.
Setup PrintTicket() {
    auto provider = std::make_shared<Provider>();
    // What the provider itself writes: the default settings as a ticket.
    ConvDev::DriverDevmode devmode = provider->calls.Default();
    // An empty ticket with only its root element, for the provider to fill in from the default
    // DEVMODE.
    PTProvider::TicketDocument written = provider->Load(
        L"<psf:PrintTicket xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework\" "
        L"version=\"1\"/>");
    harness::Require(
        written && provider->provider->ConvertDevModeToPrintTicket(sizeof devmode, &devmode.pub, written.get()) == S_OK,
        "writing a ticket");
    Bstr xml;
    written->get_xml(xml.put());
    return {{Utf8(xml.str())}, [provider](ByteView input) {
                const PTProvider::TicketDocument ticket = provider->Load(Utf16(input));
                // Text that is not well-formed XML ends here, since the provider takes a parsed
                // document.
                if (!ticket) return;
                ConvDev::DriverDevmode in = provider->calls.Default();
                ULONG size = 0;
                // Starts as null, so that the free below does nothing when the conversion fails
                // without setting it.
                DEVMODEW* out = nullptr;
                provider->provider->ConvertPrintTicketToDevMode(ticket.get(), sizeof in, &in.pub, &size, &out);
                CoTaskMemFree(out);
                provider->provider->ValidatePrintTicket(ticket.get());
                PTProvider::TicketDocument capabilities;
                // The capabilities query gets a newly parsed document, so that nothing the
                // conversion or validation did to the first one can affect it.
                const PTProvider::TicketDocument again = provider->Load(Utf16(input));
                if (again && provider->provider->GetPrintCapabilities(again.get(), capabilities.put()) == S_OK) {
                    capabilities = {};
                }
            }};
}

const Target kConvertDevmode("spooler-convert", Kind::kRoad, Form::kBinary, ConvertDevmode);
const Target kDeviceCapabilities("spooler-capabilities", Kind::kRoad, Form::kBinary, DeviceCapabilities);
const Target kDocumentProperties("spooler-properties", Kind::kRoad, Form::kBinary, DocumentProperties);
const Target kPrintTicket("print-ticket", Kind::kRoad, Form::kText, PrintTicket);

}  // namespace
}  // namespace fuzz
