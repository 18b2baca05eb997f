/*
 * Drives the Print Ticket provider through the driver's own exports on a test printer. A test gets
 * a class factory from DllGetClassObject, lets it create a provider, binds that to the printer and
 * then converts tickets or asks for capabilities. Objects and locks keep the module loaded, so the
 * checks of DllCanUnloadNow depend on when each reference goes. Some tests refuse one string
 * allocation on purpose, to see that a request then fails as a whole and hands nothing back.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "datamgr/devmode/devmode_class.h"
#include "harness/driver_calls.h"
#include "harness/redirect.h"
#include "harness/test_printer.h"
#include "platform/com.h"
#include "platform/driver_interface.h"
#include "ptprovider/xml/pt_xml_handler.h"

namespace {

using harness::TestPrinter;

constexpr IID kSomeOtherInterface = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};

class Provider : public testing::Test {
protected:
    // Asks the export anew at each call, so a factory used as a temporary is released at the end
    // of its statement. The check does not stop the test, because gtest's fatal assertions cannot
    // be used in a function that returns a value.
    ComPtr<IClassFactory> Factory() {
        ComPtr<IClassFactory> factory;
        EXPECT_EQ(
            DRIVER_EXPORT(printer, DllGetClassObject)(kClsidPrintTicketProvider, IID_IClassFactory, factory.put_void()),
            S_OK);
        return factory;
    }
    ComPtr<IPrintTicketProvider> Make() {
        ComPtr<IPrintTicketProvider> provider;
        EXPECT_EQ(Factory()->CreateInstance(nullptr, kIidPrintTicketProvider, provider.put_void()), S_OK);
        return provider;
    }
    HRESULT Bind(IPrintTicketProvider& provider, INT version) {
        // Starts at a value other than the expected PTSHIM_DEFAULT, so the check below proves that
        // BindPrinter wrote it.
        SHIMOPTS options = PTSHIM_NOSNAPSHOT;
        DWORD flags = 0;
        INT count = 0;
        BSTR* namespaces = nullptr;
        const HRESULT result = provider.BindPrinter(printer.handle(), version, &options, &flags, &count, &namespaces);
        if (result == S_OK) {
            EXPECT_EQ(options, PTSHIM_DEFAULT);
            EXPECT_EQ(count, 2);
            EXPECT_STREQ(namespaces[0], L"http://schemas.kavon.example/printschema/business/v100");
            EXPECT_STREQ(namespaces[1], L"http://www.bpe.example/schemas/2006/01/bpeschema");
            // The strings go before the array, which holds the only pointers to them.
            for (INT i = 0; i < count; ++i) SysFreeString(namespaces[i]);
            CoTaskMemFree(namespaces);
        }
        return result;
    }
    static PTProvider::TicketDocument Ticket(const std::wstring& body) {
        PTProvider::TicketDocument ticket;
        EXPECT_EQ(PTProvider::CreateXmlDocument(L"xml", L"version=\"1.0\"", ticket), S_OK);
        VARIANT_BOOL loaded = VARIANT_FALSE;
        const std::wstring text =
            L"<psf:PrintTicket xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/"
            L"printschemaframework\" version=\"1\">" +
            body + L"</psf:PrintTicket>";
        EXPECT_EQ(ticket->loadXML(Bstr(text).get(), &loaded), S_OK);
        return ticket;
    }

    // Declared first, so it is built before the printer and destroyed after it.
    ComScope com;
    TestPrinter printer;
};

TEST_F(Provider, TheFactoryServesOnlyItsClassAndItsInterfaces) {
    const auto get = DRIVER_EXPORT(printer, DllGetClassObject);
    // Holds a non-null value beforehand, so the null found later shows that a refused request
    // clears the caller's pointer.
    void* object = &object;
    EXPECT_EQ(get(kSomeOtherInterface, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(get(kClsidPrintTicketProvider, kSomeOtherInterface, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);

    const auto factory = Factory();
    ComPtr<IUnknown> provider;
    // Any non-null outer object makes the request one for aggregation; the factory is simply at
    // hand.
    ComPtr<IUnknown> outer(factory.get());
    EXPECT_EQ(factory->CreateInstance(outer.get(), kIidPrintTicketProvider, provider.put_void()),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(factory->CreateInstance(nullptr, kSomeOtherInterface, provider.put_void()), E_NOINTERFACE);
    EXPECT_FALSE(provider);
}

TEST_F(Provider, TheModuleStaysWhileAFactoryAProviderOrALockLives) {
    const auto canUnload = DRIVER_EXPORT(printer, DllCanUnloadNow);
    ASSERT_EQ(canUnload(), S_OK);
    auto factory = Factory();
    EXPECT_EQ(canUnload(), S_FALSE);
    auto provider = Make();
    // The lock is taken through one factory and undone through another below, so it has to count
    // for the module and not for the factory that took it.
    factory->LockServer(TRUE);
    factory.reset();
    EXPECT_EQ(canUnload(), S_FALSE);
    provider.reset();
    EXPECT_EQ(canUnload(), S_FALSE) << "locked";
    // This temporary factory is gone by the end of the statement, so it does not hold the module
    // at the next check.
    Factory()->LockServer(FALSE);
    EXPECT_EQ(canUnload(), S_OK);
}

TEST_F(Provider, AnUnlockWithoutALockLeavesTheModuleToItsLiveObjects) {
    const auto canUnload = DRIVER_EXPORT(printer, DllCanUnloadNow);
    auto provider = Make();
    // No lock is open here. If locks and objects shared one plain count, the provider's 1 would
    // drop to 0 and the module would report that it can unload under a live object.
    Factory()->LockServer(FALSE);
    EXPECT_EQ(canUnload(), S_FALSE) << "the provider lives";
    provider.reset();
    EXPECT_EQ(canUnload(), S_OK);
}

TEST_F(Provider, BindsVersionOneOnlyAndNamesItsNamespaces) {
    const auto provider = Make();
    void* object = &object;
    EXPECT_EQ(provider->QueryInterface(kIidPrintTicketProvider, nullptr), E_POINTER);
    EXPECT_EQ(provider->QueryInterface(kSomeOtherInterface, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);

    INT* versions = nullptr;
    INT count = 0;
    ASSERT_EQ(provider->GetSupportedVersions(printer.handle(), &versions, &count), S_OK);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(versions[0], 1);
    CoTaskMemFree(versions);

    EXPECT_EQ(Bind(*provider.get(), 2), static_cast<HRESULT>(0x80040001));
    {
        // Refuses just the string with this text and passes the rest to the real allocator. The
        // enclosing block ends the redirection before the successful Bind below, which needs both
        // names.
        const auto noSecond = REDIRECT(SysAllocStringLen, [](auto original, const OLECHAR* text, UINT length) -> BSTR {
            if (text && std::wstring_view(text, length) == L"http://www.bpe.example/schemas/2006/01/bpeschema") {
                return nullptr;
            }
            return original(text, length);
        });
        SHIMOPTS options{};
        DWORD flags = 0;
        INT count = 0;
        BSTR* namespaces = nullptr;
        EXPECT_EQ(provider->BindPrinter(printer.handle(), 1, &options, &flags, &count, &namespaces), E_OUTOFMEMORY)
            << "a namespace that could not be made";
        EXPECT_EQ(namespaces, nullptr);
    }
    // The same provider binds after two failed attempts, so a failure must not leave it unusable.
    EXPECT_EQ(Bind(*provider.get(), 1), S_OK);
    Bstr space;
    EXPECT_EQ(provider->QueryDeviceNamespace(space.put()), S_OK);
    EXPECT_EQ(space.view(), L"http://schemas.kavon.example/printschema/business/v100");
}

TEST_F(Provider, ATicketWithoutKnownKeywordsGivesTheModelsDevmode) {
    const auto provider = Make();
    ASSERT_EQ(Bind(*provider.get(), 1), S_OK);
    auto in = harness::DriverCalls(printer).Default();
    // With no known keyword in the ticket, this 3 must come through from the input to the result.
    in.pub.dmCopies = 3;
    const auto ticket = Ticket(L"<psf:Feature name=\"Unknown\"/>");

    ULONG size = 0;
    DEVMODEW* out = nullptr;
    EXPECT_EQ(provider->ConvertPrintTicketToDevMode(ticket.get(), 0, &in.pub, &size, &out), E_INVALIDARG);
    EXPECT_EQ(out, nullptr);
    ASSERT_EQ(provider->ConvertPrintTicketToDevMode(ticket.get(), sizeof in, &in.pub, &size, &out), S_OK);
    ASSERT_EQ(size, sizeof(ConvDev::DriverDevmode));
    EXPECT_EQ(ConvDev::CheckDevmode(ViewOf(out, size)), ConvDev::DevmodeClass::kCurrent);
    EXPECT_EQ(out->dmCopies, 3);
    CoTaskMemFree(out);

    // The severity bit of this value is clear, so the ticket is answered with a success code other
    // than S_OK.
    EXPECT_EQ(provider->ValidatePrintTicket(ticket.get()), static_cast<HRESULT>(0x00040002));
}

TEST_F(Provider, CapabilitiesStartAsADeclaredDocument) {
    const auto provider = Make();
    ASSERT_EQ(Bind(*provider.get(), 1), S_OK);
    ComPtr<IXMLDOMDocument2> capabilities;
    EXPECT_EQ(provider->GetPrintCapabilities(nullptr, nullptr), E_INVALIDARG);
    ASSERT_EQ(provider->GetPrintCapabilities(nullptr, capabilities.put()), S_OK);
    ComPtr<IXMLDOMElement> root;
    ASSERT_EQ(capabilities->get_documentElement(root.put()), S_OK);
    Bstr name;
    root->get_nodeName(name.put());
    EXPECT_EQ(name.view(), L"psf:PrintCapabilities");
}

}  // namespace

namespace {

TEST_F(Provider, BeforeBindingTheCallsThatNeedAPrinterFailWithoutHarm) {
    // The provider is left unbound. Ticket builds its document without the provider, so the E_FAIL
    // answers come from the missing binding and not from the input.
    const auto provider = Make();
    ComPtr<IXMLDOMDocument2> capabilities;
    EXPECT_EQ(provider->GetPrintCapabilities(nullptr, capabilities.put()), E_FAIL);
    EXPECT_FALSE(capabilities);
    const auto ticket = Ticket(L"");
    EXPECT_EQ(provider->ValidatePrintTicket(ticket.get()), E_FAIL);
    auto in = harness::DriverCalls(printer).Default();
    ULONG size = 0;
    DEVMODEW* out = nullptr;
    EXPECT_EQ(provider->ConvertPrintTicketToDevMode(ticket.get(), sizeof in, &in.pub, &size, &out), E_FAIL);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(provider->ConvertDevModeToPrintTicket(sizeof in, &in.pub, ticket.get()), E_FAIL);
    Bstr space;
    EXPECT_EQ(provider->QueryDeviceNamespace(space.put()), S_OK) << "needs no printer";
}

}  // namespace

namespace {

// The generic writers go on past a display name that they could not add; lack of memory there must still fail the
// request, not answer Print Capabilities with a property that holds no value.
TEST_F(Provider, CapabilitiesFailWhenADisplayNameRanShortOfMemory) {
    const auto provider = Make();
    ASSERT_EQ(Bind(*provider.get(), 1), S_OK);
    // A first request without interference shows the display name as the provider writes it, so
    // the test does not fix its wording.
    ComPtr<IXMLDOMDocument2> whole;
    ASSERT_EQ(provider->GetPrintCapabilities(nullptr, whole.put()), S_OK);
    Bstr xml;
    ASSERT_EQ(whole->get_xml(xml.put()), S_OK);
    const std::wstring text = xml.str();
    const size_t property = text.find(L"name=\"psk:DisplayName\"");
    ASSERT_NE(property, std::wstring::npos);
    constexpr std::wstring_view kValue = L"xsi:type=\"xsd:string\">";
    const size_t start = text.find(kValue, property);
    ASSERT_NE(start, std::wstring::npos);
    const size_t end = text.find(L'<', start + kValue.size());
    // Cuts out what lies between the marker and the next tag. With start at 100 and a marker of 22
    // characters, the name begins at 122; an end at 130 gives 130 - 100 - 22 = 8 characters.
    const std::wstring displayName = text.substr(start + kValue.size(), end - start - kValue.size());
    // An empty text would match zero-length string requests too and refuse more than the name.
    ASSERT_FALSE(displayName.empty());

    // Static, so the lambda can read it without a capture. It is assigned separately because a
    // static initialiser runs once, and a repeated run in the same process would keep the old
    // name.
    static std::wstring refused;
    refused = displayName;
    const auto noName = REDIRECT(SysAllocStringLen, [](auto original, const OLECHAR* chars, UINT length) -> BSTR {
        if (chars && std::wstring_view(chars, length) == refused) return nullptr;
        return original(chars, length);
    });
    ComPtr<IXMLDOMDocument2> capabilities;
    EXPECT_EQ(provider->GetPrintCapabilities(nullptr, capabilities.put()), E_OUTOFMEMORY) << "refused: " << refused;
    EXPECT_FALSE(capabilities);
}

}  // namespace
