// The driver's Print Ticket provider as the print system's ticket service holds it, with the documents it hands over.
#pragma once

#include <string>

#include "platform/com.h"
#include "platform/driver_interface.h"

namespace harness {

using TicketXml = ComPtr<IXMLDOMDocument2>;

/// An empty document of the system's XML parser; throws when there is none.
TicketXml NewXmlDocument();
/// That text, parsed; throws, naming `what`, when it does not parse.
TicketXml LoadXml(const std::wstring& text, const std::string& what);
std::wstring XmlText(const TicketXml& document);
/// A ticket with nothing in it, the one the service fills from a DEVMODE.
TicketXml EmptyTicket();

/// The provider of a driver, created through the DLL's class object and bound to the queue. Throws when any step
/// fails. COM must be initialised on the thread.
class BoundProvider {
public:
    BoundProvider(HMODULE dll, HANDLE printer);
    IPrintTicketProvider* operator->() const { return provider_.get(); }

private:
    ComPtr<IPrintTicketProvider> provider_;
};

}  // namespace harness
