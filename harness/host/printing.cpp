#include <cstdio>
#include <stdexcept>

#include "harness/host/verbs.h"
#include "harness/print_system.h"

namespace host {

// The document events of one job as GDI and the spooler of Windows send them; Wine's send none. The job gets the
// DEVMODE that the driver handed out for the device context.
int Print(const Invocation& call) {
    if (!call.arguments.empty()) throw UsageError();
    const UniquePrinter queue = OpenInstalledQueue(call);
    const UniqueModule dll = harness::LoadInterfaceDll(queue.get());
    const auto event = EXPORT_OF(dll.get(), DrvDocumentEvent);
    std::wstring name = call.printerName;

    const harness::DriverCalls driver(dll.get(), queue.get(), name);
    ConvDev::DriverDevmode settings = driver.Default();
    DOCEVENT_CREATEDCPRE create{nullptr, name.data(), &settings.pub, FALSE};
    DEVMODEW* devmode = nullptr;
    // The event answers with a pointer, into the place that it is given.
    harness::Require(
        // NOLINTNEXTLINE(bugprone-sizeof-expression)
        event(queue.get(), nullptr, DOCUMENTEVENT_CREATEDCPRE, sizeof create, &create, sizeof devmode, &devmode) == 1 &&
            devmode,
        "create the device context");

    PRINTER_DEFAULTSW defaults{nullptr, devmode, PRINTER_ACCESS_USE};
    UniquePrinter printer;
    harness::Require(OpenPrinterW(name.data(), printer.put(), &defaults), "open the queue for the job");
    harness::Require(event(printer.get(), nullptr, DOCUMENTEVENT_STARTDOC, 0, nullptr, 0, nullptr) == 1,
                     "start the document");
    DOC_INFO_1W document{const_cast<wchar_t*>(L"kxhost"), nullptr, const_cast<wchar_t*>(L"RAW")};
    DWORD job = StartDocPrinterW(printer.get(), 1, reinterpret_cast<BYTE*>(&document));
    harness::Require(job != 0, "start the job");
    event(printer.get(), nullptr, DOCUMENTEVENT_STARTDOCPOST, sizeof job, &job, 0, nullptr);
    for (const int escape : {DOCUMENTEVENT_STARTPAGE, DOCUMENTEVENT_ENDPAGE, DOCUMENTEVENT_ENDDOCPRE}) {
        event(printer.get(), nullptr, escape, 0, nullptr, 0, nullptr);
    }
    EndDocPrinter(printer.get());
    event(printer.get(), nullptr, DOCUMENTEVENT_ENDDOCPOST, 0, nullptr, 0, nullptr);
    event(printer.get(), nullptr, DOCUMENTEVENT_DELETEDC, 0, nullptr, 0, nullptr);
    // NOLINTNEXTLINE(bugprone-sizeof-expression): the event takes the place of the pointer
    event(queue.get(), nullptr, DOCUMENTEVENT_CREATEDCPOST, sizeof devmode, &devmode, 0, nullptr);
    std::printf("Printed job %lu on %s\n", static_cast<unsigned long>(job), harness::Utf8(name).c_str());
    return 0;
}

}  // namespace host
