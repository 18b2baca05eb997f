// The ticket service's side of the Print Ticket provider, for the tests of this folder.
#pragma once

#include <windows.h>

#include "platform/com.h"
#include "platform/driver_interface.h"
#include "ptprovider/xml/pt_xml_handler.h"

namespace robustness {

using GetClassObjectFunction = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);

/// The provider, made through `getClassObject` and bound to the printer as the ticket service does; null when any
/// step fails.
ComPtr<IPrintTicketProvider> BoundProvider(GetClassObjectFunction getClassObject, HANDLE printer);

/// A ticket that says nothing, as the print system hands one to fill.
PTProvider::TicketDocument EmptyTicket();

}  // namespace robustness
