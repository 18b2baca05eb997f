// The print system's ticket service, which asks the driver's Print Ticket provider where Wine's never does.
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "harness/host/verbs.h"
#include "harness/print_system.h"
#include "harness/ticket_provider.h"
#include "platform/com.h"
#include "platform/driver_interface.h"

namespace host {
namespace {

using harness::Require;
using harness::Utf8;

using harness::BoundProvider;
using harness::EmptyTicket;
using Document = harness::TicketXml;

// A success code, so SUCCEEDED accepts it although it differs from S_OK.
constexpr HRESULT kConflictResolved = 0x00040002;

// Converts a ticket with base as the starting DEVMODE. Works on a copy because the provider takes
// a non-const pointer, and returns a value that does not depend on the provider's buffer.
ConvDev::DriverDevmode TicketToDevmode(const BoundProvider& provider, const Document& ticket,
                                       const ConvDev::DriverDevmode& base) {
    auto in = base;
    ULONG size = 0;
    DEVMODEW* out = nullptr;
    const HRESULT converted = provider->ConvertPrintTicketToDevMode(ticket.get(), sizeof in, &in.pub, &size, &out);
    // Takes ownership before the check, so the buffer is freed even when Require throws.
    const UniqueTaskMemory<DEVMODEW> owned(out);
    // The size must match exactly, since the memcpy below reads a whole DriverDevmode.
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
    // Declared after com, dll and printer, so it is destroyed first, while COM is still active and
    // the DLL loaded.
    const BoundProvider provider(dll.get(), printer.get());
    Document capabilities;
    Require(provider->GetPrintCapabilities(nullptr, capabilities.put()) == S_OK && capabilities,
            "get the Print Capabilities");
    std::printf("%s\n", Utf8(harness::XmlText(capabilities)).c_str());
    return 0;
}

// Takes a ticket from the file or makes one from the defaults, converts it to a DEVMODE and prints
// that, then goes back to a ticket and to a DEVMODE again to compare the two.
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
        ticket = harness::NewXmlDocument();
        VARIANT_BOOL loaded = VARIANT_FALSE;
        // load can return S_FALSE for a file that does not parse, which SUCCEEDED accepts, so
        // loaded is tested as well.
        Require(SUCCEEDED(ticket->load(Variant(call.arguments[0]).get(), &loaded)) && loaded,
                "read and parse " + Utf8(call.arguments[0]));
        const HRESULT validated = provider->ValidatePrintTicket(ticket.get());
        // Printed before the check, so a failing code is still seen.
        std::printf("Validation: 0x%08lX%s\n", static_cast<unsigned long>(validated),
                    validated == kConflictResolved ? " (conflicts resolved)" : "");
        Require(SUCCEEDED(validated), "validate the ticket");
    }

    const auto devmode = TicketToDevmode(provider, ticket, defaults);
    std::puts("Settings of the ticket");
    PrintSettings(driver, devmode);

    // The provider gets a copy, which keeps devmode unchanged for the comparison below.
    auto copy = devmode;
    Document back = EmptyTicket();
    Require(provider->ConvertDevModeToPrintTicket(sizeof copy, &copy.pub, back.get()) == S_OK,
            "convert the DEVMODE back to a ticket");
    // Goes through text and a fresh parse, so the comparison also covers how the ticket is written
    // out.
    const auto again =
        TicketToDevmode(provider, harness::LoadXml(harness::XmlText(back), "the ticket written back"), defaults);
    // Compares every byte, the driver's private part included. The outcome is only printed; the
    // exit code is 0 either way.
    std::printf("The ticket written back %s the same DEVMODE\n",
                std::memcmp(&again, &devmode, sizeof devmode) == 0 ? "gives" : "does NOT give");
    std::printf("\n%s\n", Utf8(harness::XmlText(back)).c_str());
    return 0;
}

}  // namespace host
