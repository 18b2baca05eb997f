// How the manager drives a keyword: each object has one `IKeywordRoot` part, and takes part in a pass only through
// the interface that the pass asks it for. Every operation answers an HRESULT, which the passes ignore.
#pragma once

#include <windows.h>

#include "ptprovider/xml/pt_xml_handler.h"

namespace PTProvider {

class IKeywordRoot {
public:
    virtual ~IKeywordRoot() = default;
};

class IPrintCapabilitiesKeyword : public virtual IKeywordRoot {
public:
    /// Appends the keyword's feature, parameter definition or property.
    virtual HRESULT WritePrintCapabilities(const TicketDocument& capabilities) = 0;
};

class IPrintTicketKeyword : public virtual IKeywordRoot {
public:
    /// The keyword's part of the request's ticket into the settings model.
    virtual HRESULT ReadPrintTicket() = 0;
    /// The keyword's setting into the ticket, in place.
    virtual HRESULT WritePrintTicket(const TicketDocument& ticket) = 0;
    virtual HRESULT ValidatePrintTicket(const TicketDocument& ticket) = 0;
};

/// A `psf:Feature`.
class IFeatureKeyword : public IPrintCapabilitiesKeyword, public IPrintTicketKeyword {};
/// A `psf:ParameterDef` in Print Capabilities ...
class IParameterDefKeyword : public IPrintCapabilitiesKeyword {};
/// ... and its `psf:ParameterInit` in tickets.
class IParameterInitKeyword : public IPrintTicketKeyword {};
/// A `psf:Property`.
class IPropertyKeyword : public IPrintCapabilitiesKeyword, public IPrintTicketKeyword {};

}  // namespace PTProvider
