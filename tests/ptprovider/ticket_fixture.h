// The sample printer's Print Ticket provider, bound, with the documents that the print system hands it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamgr/devmode/layout.h"
#include "harness/driver_calls.h"
#include "harness/test_printer.h"
#include "platform/com.h"
#include "platform/driver_interface.h"
#include "ptprovider/xml/pt_xml_handler.h"

namespace ticket_test {

inline constexpr wchar_t kFramework[] = L"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework";
inline constexpr wchar_t kKeywords[] = L"http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords";
inline constexpr wchar_t kPrivate[] = L"http://schemas.kavon.example/printschema/business/v100";

class TicketTest : public testing::Test {
protected:
    TicketTest() : TicketTest(nullptr) {}
    /// `prepare` may change the printer's copy of the package before the provider first reads it.
    explicit TicketTest(void (*prepare)(const harness::TestPrinter&));

    /// A document of that text; fails the test when it does not parse.
    static PTProvider::TicketDocument Parse(const std::wstring& text);
    /// A ticket whose root declares psf, psk (as `keywordsPrefix`) and the private namespace, around `body`.
    static PTProvider::TicketDocument Ticket(const std::wstring& body, const std::wstring& keywordsPrefix = L"psk");
    static std::wstring Text(const PTProvider::TicketDocument& document);

    PTProvider::TicketDocument Capabilities();
    /// The DEVMODE as a ticket, written into an empty one.
    PTProvider::TicketDocument TicketOf(const ConvDev::DriverDevmode& devmode);
    /// The ticket applied to `base` (the default when none).
    ConvDev::DriverDevmode DevmodeOf(const PTProvider::TicketDocument& ticket,
                                     const ConvDev::DriverDevmode* base = nullptr);

    /// The `name` attributes of the children of that kind below `parent`.
    static std::vector<std::wstring> NamesBelow(const UICore::XmlNode& parent, const wchar_t* kind);
    /// The feature, parameter or property of that prefixed name directly below the root; null when there is none.
    static UICore::XmlNode Child(const PTProvider::TicketDocument& document, const std::wstring& name);
    /// The text of the first `psf:Value` below the node.
    static std::wstring ValueBelow(const UICore::XmlNode& node);

    ComScope com;
    harness::TestPrinter printer;
    harness::DriverCalls driver{printer};
    ComPtr<IPrintTicketProvider> provider;
};

}  // namespace ticket_test
