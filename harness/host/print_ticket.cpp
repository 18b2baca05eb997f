// The print system's ticket service, which asks the driver's Print Ticket provider where Wine's never does.
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "harness/host/verbs.h"
#include "harness/print_system.h"
#include "platform/com.h"
#include "platform/driver_interface.h"

namespace host {
namespace {

using harness::Require;
using harness::Utf8;

using Document = ComPtr<IXMLDOMDocument2>;

constexpr HRESULT kConflictResolved = 0x00040002;

Document NewDocument() {
    Document document;
    Require(SUCCEEDED(CoCreateInstance(kClsidDomDocument60, nullptr, CLSCTX_INPROC_SERVER, kIidXmlDomDocument2,
                                       document.put_void())),
            "create an XML document");
    document->put_async(VARIANT_FALSE);
    document->put_validateOnParse(VARIANT_FALSE);
    document->put_resolveExternals(VARIANT_FALSE);
    return document;
}

Document Load(const std::wstring& text, const std::string& what) {
    Document document = NewDocument();
    VARIANT_BOOL loaded = VARIANT_FALSE;
    Require(SUCCEEDED(document->loadXML(Bstr(text).get(), &loaded)) && loaded, "parse " + what);
    return document;
}

std::wstring Text(const Document& document) {
    Bstr xml;
    document->get_xml(xml.put());
    return xml.str();
}

/// The provider of the queue's driver, bound to the queue.
class BoundProvider {
public:
    BoundProvider(HMODULE dll, HANDLE printer) {
        const auto getClass = EXPORT_OF(dll, DllGetClassObject);
        ComPtr<IClassFactory> factory;
        Require(getClass(kClsidPrintTicketProvider, IID_IClassFactory, factory.put_void()) == S_OK,
                "get the Print Ticket provider's class");
        Require(factory->CreateInstance(nullptr, kIidPrintTicketProvider, provider_.put_void()) == S_OK,
                "create the Print Ticket provider");
        SHIMOPTS options{};
        DWORD fields = 0;
        INT count = 0;
        BSTR* namespaces = nullptr;
        Require(provider_->BindPrinter(printer, 1, &options, &fields, &count, &namespaces) == S_OK, "bind the printer");
        for (INT i = 0; i < count; ++i) SysFreeString(namespaces[i]);
        CoTaskMemFree(namespaces);
    }
    IPrintTicketProvider* operator->() const { return provider_.get(); }

private:
    ComPtr<IPrintTicketProvider> provider_;
};

Document EmptyTicket() {
    return Load(
        L"<psf:PrintTicket xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/"
        L"printschemaframework\" version=\"1\"/>",
        "an empty ticket");
}

ConvDev::DriverDevmode TicketToDevmode(const BoundProvider& provider, const Document& ticket,
                                       const ConvDev::DriverDevmode& base) {
    auto in = base;
    ULONG size = 0;
    DEVMODEW* out = nullptr;
    const HRESULT converted = provider->ConvertPrintTicketToDevMode(ticket.get(), sizeof in, &in.pub, &size, &out);
    const UniqueTaskMemory<DEVMODEW> owned(out);
    Require(converted == S_OK && out && size == sizeof(ConvDev::DriverDevmode), "convert the ticket to a DEVMODE");
    ConvDev::DriverDevmode devmode{};
    std::memcpy(&devmode, out, sizeof devmode);
    return devmode;
}

}  // namespace

int PrintCapabilitiesXml(const Invocation& call) {
    const auto printer = OpenInstalledQueue(call);
    const auto dll = harness::LoadInterfaceDll(printer.get());
    const ComScope com;
    const BoundProvider provider(dll.get(), printer.get());
    Document capabilities;
    Require(provider->GetPrintCapabilities(nullptr, capabilities.put()) == S_OK && capabilities,
            "get the Print Capabilities");
    std::printf("%s\n", Utf8(Text(capabilities)).c_str());
    return 0;
}

int PrintTicket(const Invocation& call) {
    if (call.arguments.size() > 1) throw UsageError();
    const auto printer = OpenInstalledQueue(call);
    const auto dll = harness::LoadInterfaceDll(printer.get());
    const harness::DriverCalls driver(dll.get(), printer.get(), call.printerName);
    const ComScope com;
    const BoundProvider provider(dll.get(), printer.get());
    const auto defaults = driver.Default();

    Document ticket;
    if (call.arguments.empty()) {
        ticket = EmptyTicket();
        auto devmode = defaults;
        Require(provider->ConvertDevModeToPrintTicket(sizeof devmode, &devmode.pub, ticket.get()) == S_OK,
                "convert the default DEVMODE to a ticket");
    } else {
        ticket = NewDocument();
        VARIANT_BOOL loaded = VARIANT_FALSE;
        Require(SUCCEEDED(ticket->load(Variant(call.arguments[0]).get(), &loaded)) && loaded,
                "read and parse " + Utf8(call.arguments[0]));
        const HRESULT validated = provider->ValidatePrintTicket(ticket.get());
        std::printf("Validation: 0x%08lX%s\n", static_cast<unsigned long>(validated),
                    validated == kConflictResolved ? " (conflicts resolved)" : "");
        Require(SUCCEEDED(validated), "validate the ticket");
    }

    const auto devmode = TicketToDevmode(provider, ticket, defaults);
    std::puts("Settings of the ticket");
    PrintSettings(driver, devmode);

    auto copy = devmode;
    Document back = EmptyTicket();
    Require(provider->ConvertDevModeToPrintTicket(sizeof copy, &copy.pub, back.get()) == S_OK,
            "convert the DEVMODE back to a ticket");
    const auto again = TicketToDevmode(provider, Load(Text(back), "the ticket written back"), defaults);
    std::printf("The ticket written back %s the same DEVMODE\n",
                std::memcmp(&again, &devmode, sizeof devmode) == 0 ? "gives" : "does NOT give");
    std::printf("\n%s\n", Utf8(Text(back)).c_str());
    return 0;
}

}  // namespace host
