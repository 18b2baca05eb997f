/*
 * Answers print ticket calls by running keyword objects over a ticket, a capabilities document or
 * a DEVMODE. A conversion starts with PrepareRequest, which replaces the data manager and empties
 * the keyword map; then keywords are created by name, and Pass runs one step on them in table
 * order. The keywords are created on the same data manager, whose model carries settings from the
 * reading side to the writing side. A keyword that fails is passed over, while lack of memory
 * leaves as std::bad_alloc and ends the call.
 */
#include "ptprovider/pt_manager.h"

#include <cstring>
#include <memory>

#include "datamgr/data_manager.h"
#include "datamgr/devmode/devmode_class.h"
#include "datamgr/devmode/devmode_dump.h"
#include "platform/guard.h"
#include "platform/spooler/printer_info.h"
#include "ptprovider/keywords/framework/keyword_base.h"
#include "ptprovider/keywords/framework/keyword_table.h"
#include "uicore/ids.h"

namespace PTProvider {
namespace {

/// What each call's dumps are named, with or without the prefix of a conversion inside `GetPrintCapabilities`.
std::wstring DumpName(std::wstring_view name, bool fromCapabilities) {
    // With the flag set, L"a.xml" becomes L"FromPrintCap_a.xml", so the nested conversion does not
    // share its dump names with a direct one.
    return (fromCapabilities ? L"FromPrintCap_" : L"") + std::wstring(name);
}

/// A zeroed block of the task allocator, which the caller frees.
template <class T>
T* TaskArray(size_t count) {
    void* block = CoTaskMemAlloc(count * sizeof(T));
    if (block) std::memset(block, 0, count * sizeof(T));
    return static_cast<T*>(block);
}

}  // namespace

// Keywords are created with a reference to the data manager, so they go before it. The members'
// own order would destroy data_ first.
CPTManagerCommon::~CPTManagerCommon() {
    keywords_.clear();
    data_.reset();
}

// The outputs are written only once the block is filled, so a failure leaves the caller's
// variables as they were.
HRESULT CPTManagerCommon::GetSupportedVersions(INT** versions, INT* count) {
    if (!versions || !count) return E_INVALIDARG;
    const std::vector<INT> list = GetVersions();
    if (list.empty()) return E_FAIL;
    INT* array = TaskArray<INT>(list.size());
    if (!array) return E_OUTOFMEMORY;
    std::memcpy(array, list.data(), list.size() * sizeof(INT));
    *versions = array;
    *count = static_cast<INT>(list.size());
    return S_OK;
}

HRESULT CPTManagerCommon::BindPrinter(INT version, SHIMOPTS* options, DWORD* devmodeFlags, INT* namespaceCount,
                                      BSTR** namespaces) {
    if (!options || !devmodeFlags || !namespaceCount || !namespaces) return E_INVALIDARG;
    const std::vector<INT> versions = GetVersions();
    // The first entry of the list is the upper limit. With {1}, versions 1 and below pass and 2 is
    // refused.
    if (versions.empty() || version > versions.front()) return kVersionNotSupported;
    // With neither ticket nor DEVMODE the data manager starts from the printer's own settings,
    // which is all that the options and flags below need.
    const HRESULT prepared = PrepareRequest(nullptr, {});
    if (FAILED(prepared)) return prepared;
    *options = static_cast<SHIMOPTS>(data_->GetShimOptions());
    *devmodeFlags = data_->GetDevModeFlags();

    const std::vector<std::wstring_view> uris = GetNamespaces();
    if (uris.empty()) {
        *namespaceCount = 0;
        *namespaces = nullptr;
        return S_OK;
    }
    BSTR* array = TaskArray<BSTR>(uris.size());
    if (!array) return E_OUTOFMEMORY;
    for (size_t i = 0; i < uris.size(); ++i) {
        array[i] = SysAllocStringLen(uris[i].data(), static_cast<UINT>(uris[i].size()));
        if (!array[i]) {  // no list with a hole in it
            for (size_t made = 0; made < i; ++made) SysFreeString(array[made]);
            CoTaskMemFree(array);
            return E_OUTOFMEMORY;
        }
    }
    *namespaceCount = static_cast<INT>(uris.size());
    *namespaces = array;
    return S_OK;
}

HRESULT CPTManagerCommon::QueryDeviceNamespace(BSTR* deviceNamespace) {
    if (!deviceNamespace) return E_INVALIDARG;
    const std::wstring_view uri = GetDeviceNamespace();
    if (uri.empty()) return E_FAIL;
    *deviceNamespace = SysAllocStringLen(uri.data(), static_cast<UINT>(uri.size()));
    return *deviceNamespace ? S_OK : E_OUTOFMEMORY;
}

HRESULT CPTManagerCommon::ConvertPrintTicketToDevMode(IXMLDOMDocument2* ticket, ULONG sizeIn, DEVMODEW* devmodeIn,
                                                      ULONG* sizeOut, DEVMODEW** devmodeOut, bool fromCapabilities) {
    if (!ticket || sizeIn == 0 || !devmodeIn || !sizeOut || !devmodeOut) return E_INVALIDARG;
    const TicketDocument document(ticket);
    const ByteView in = ViewOf(devmodeIn, sizeIn);
    HRESULT result = PrepareRequest(document, in);
    if (FAILED(result)) return result;
    DumpDocument(document, DumpName(L"ConvertPrintTicketToDevMode_inPT.xml", fromCapabilities), 1);
    DumpDevmode(in, DumpName(L"ConvertPrintTicketToDevMode_inDev.dev", fromCapabilities));
    // Only keywords that the ticket names are made. Settings it leaves out keep the values that
    // PrepareRequest loaded from the incoming DEVMODE.
    CreateTicketKeywords();
    FailOnLackOfMemory();
    result = TicketToDevMode(sizeOut, devmodeOut);
    if (FAILED(result)) return result;
    // The DEVMODE is the caller's now: a dump that runs short of memory must not fail the answer that holds it.
    Guarded([&] {
        DumpDevmode(ViewOf(*devmodeOut, *sizeOut),
                    DumpName(L"ConvertPrintTicketToDevMode_outDev.dev", fromCapabilities));
    });
    return S_OK;
}

// The ticket is both the input of the request and the document that the keywords write into. All
// keywords are made, not just those it already names, so that settings it lacks can be added from
// the DEVMODE.
HRESULT CPTManagerCommon::ConvertDevModeToPrintTicket(ULONG size, DEVMODEW* devmode, IXMLDOMDocument2* ticket) {
    if (size == 0 || !devmode || !ticket) return E_INVALIDARG;
    const TicketDocument document(ticket);
    const ByteView in = ViewOf(devmode, size);
    const HRESULT prepared = PrepareRequest(document, in);
    if (FAILED(prepared)) return prepared;
    DumpDocument(document, L"ConvertDevModeToPrintTicket_inPT.xml", 1);
    DumpDevmode(in, L"ConvertDevModeToPrintTicket_inDev.dev");
    CreateAllKeywords();
    // Pass fails only when there is nothing to run: an empty keyword map or table. The failure of
    // a single keyword does not show here.
    if (FAILED(Pass<IPrintTicketKeyword>(
            [&](IPrintTicketKeyword& keyword) { return keyword.WritePrintTicket(document); }))) {
        return E_FAIL;
    }
    FailOnLackOfMemory();
    DumpDocument(document, L"ConvertDevModeToPrintTicket_outPT.xml", 1);
    return S_OK;
}

// Works in two requests when a ticket is given. The first turns the ticket into a DEVMODE on top
// of the printer's current one; the second loads that DEVMODE and writes the capabilities from it.
// Without a ticket only the second runs. *capabilities is null from the start and set at the very
// end, so an exception in between leaves it null.
HRESULT CPTManagerCommon::GetPrintCapabilities(IXMLDOMDocument2* ticket, IXMLDOMDocument2** capabilities) {
    if (!capabilities) return E_INVALIDARG;
    *capabilities = nullptr;
    const TicketDocument document(ticket);
    Bytes converted;
    if (document) {
        // The ticket is read against the printer's current settings first.
        const auto info = QueryPrinterInfo<PRINTER_INFO_2W>(printer_, 2);
        Bytes current;
        if (info && info->pDevMode) {
            const ByteView bytes = ConvDev::DevmodeBytes(info->pDevMode);
            current.assign(bytes.begin(), bytes.end());
        }
        // A ticket needs a DEVMODE to be read against, and ConvertPrintTicketToDevMode refuses a
        // size of 0.
        if (current.empty()) return E_FAIL;
        ULONG size = 0;
        // Null on entry makes TicketToDevMode allocate the block instead of filling one of ours.
        DEVMODEW* out = nullptr;
        const HRESULT result = ConvertPrintTicketToDevMode(
            ticket, static_cast<ULONG>(current.size()), reinterpret_cast<DEVMODEW*>(current.data()), &size, &out, true);
        // Ownership is taken before the result is looked at, so the block is freed on each way
        // out, also when the copy below throws.
        const std::unique_ptr<DEVMODEW, decltype(&CoTaskMemFree)> owned(out, &CoTaskMemFree);
        if (out) converted.assign(reinterpret_cast<const uint8_t*>(out), reinterpret_cast<const uint8_t*>(out) + size);
        if (FAILED(result) || converted.empty()) return E_FAIL;
    }
    // This drops the data manager and keywords of the nested conversion. Its outcome survives only
    // in `converted`, and no ticket is passed because its settings are already in those bytes.
    if (FAILED(PrepareRequest(nullptr, converted))) return E_FAIL;
    if (document) DumpDocument(document, L"GetPrintCapabilities_inPT.xml", 1);

    TicketDocument made;
    HRESULT result = data_->GetXmlHandler() ? CreatePrintCapabilitiesDocument(*data_->GetXmlHandler(), made) : E_FAIL;
    if (SUCCEEDED(result) && !made) result = E_FAIL;
    if (FAILED(result)) {
        *capabilities = nullptr;
        return E_FAIL;
    }
    CreateAllKeywords();
    result = Pass<IPrintCapabilitiesKeyword>(
        [&](IPrintCapabilitiesKeyword& keyword) { return keyword.WritePrintCapabilities(made); });
    if (FAILED(result)) {
        *capabilities = nullptr;
        return result;
    }
    FailOnLackOfMemory();
    DumpDocument(made, L"GetPrintCapabilities_outPrintCap.xml", 1);
    *capabilities = made.release();
    return S_OK;
}

// No DEVMODE comes with the call, so the ticket is checked against the printer's own settings. A
// completed validation reports kPtConflictResolved whether or not a keyword changed the ticket.
HRESULT CPTManagerCommon::ValidatePrintTicket(IXMLDOMDocument2* ticket) {
    if (!ticket) return E_INVALIDARG;
    const TicketDocument document(ticket);
    const HRESULT prepared = PrepareRequest(document, {});
    if (FAILED(prepared)) return prepared;
    DumpDocument(document, L"ValidatePrintTicket_inPT.xml", 1);
    CreateAllKeywords();
    if (FAILED(Pass<IPrintTicketKeyword>(
            [&](IPrintTicketKeyword& keyword) { return keyword.ValidatePrintTicket(document); }))) {
        return E_FAIL;
    }
    // The snapshot follows the settings as validated.
    const auto snapshot = keywords_.find(NameIn(Namespace::kPrivate, kDevmodeSnapshotName));
    // This runs after the whole pass because keywords later in the table can still change
    // settings. The entry may be null if its creation failed, and its result does not affect the
    // answer.
    if (snapshot != keywords_.end() && snapshot->second) {
        if (auto* keyword = dynamic_cast<IPrintTicketKeyword*>(snapshot->second.get()))
            keyword->WritePrintTicket(document);
    }
    FailOnLackOfMemory();
    DumpDocument(document, L"ValidatePrintTicket_outPT.xml", 1);
    return kPtConflictResolved;
}

HRESULT CPTManagerCommon::PrepareRequest(const TicketDocument& ticket, ByteView devmode) {
    data_.reset();
    keywords_.clear();
    data_ = CreateDataManager(ticket, devmode);
    return data_ ? S_OK : E_FAIL;
}

// A keyword that cannot be made is stored as null. Pass skips such entries, and a repeated name is
// neither made nor tried again: a ticket with the same feature twice gets one keyword.
void CPTManagerCommon::CreateKeywords(const std::vector<QName>& names) {
    for (const QName& name : names) {
        if (keywords_.contains(name)) continue;
        std::unique_ptr<IKeywordRoot> keyword;
        const HRESULT made = CreateKeyword(name, keyword);
        if (made == E_OUTOFMEMORY) throw std::bad_alloc();  // the request fails, rather than lose a keyword
        if (FAILED(made)) keyword.reset();
        keywords_.emplace(name, std::move(keyword));
    }
}

// Without a root no keyword is made. That is no error: TicketToDevMode then skips its passes and
// writes the model as loaded.
void CPTManagerCommon::CreateTicketKeywords() {
    const CPTXmlHandler* xml = data_ ? data_->GetXmlHandler() : nullptr;
    if (!xml || !xml->GetRoot()) return;
    std::vector<QName> names;
    for (const wchar_t* kind : {L"Feature", L"ParameterInit", L"Property"}) {
        for (QName& name : xml->CollectChildNames(kind)) names.push_back(std::move(name));
    }
    if (!names.empty()) CreateKeywords(names);
}

// Walks the table's 1-based indexes rather than the map, because the map is sorted by name and
// keywords may depend on the table's order. Names that were not made, or that lack the interface,
// are passed over, so one map serves passes over different interfaces.
template <class Interface, class Step>
HRESULT CPTManagerCommon::Pass(Step&& step) {
    const std::vector<QName> all = GetAllKeywords();
    if (keywords_.empty() || all.empty()) return E_FAIL;
    for (int index = 1; index <= static_cast<int>(all.size()); ++index) {
        const auto name = GetKeywordByIndex(index);
        if (!name) continue;
        const auto found = keywords_.find(*name);
        if (found == keywords_.end() || !found->second) continue;
        if (auto* keyword = dynamic_cast<Interface*>(found->second.get())) {
            // A keyword that fails is left out; lack of memory fails the whole request.
            if (GuardedStep(S_OK, [&] { return step(*keyword); }) == E_OUTOFMEMORY) throw std::bad_alloc();
            // Checked after each keyword, so that the next one does not work on a document with a
            // gap.
            FailOnLackOfMemory();
        }
    }
    return S_OK;
}

void CPTManagerCommon::FailOnLackOfMemory() const {
    const CPTXmlHandler* xml = data_ ? data_->GetXmlHandler() : nullptr;
    if (xml && xml->TakeLackOfMemory()) throw std::bad_alloc();
}

// The order matters. Keywords first read the ticket into the model, then the model is written as a
// whole DEVMODE, and last FillDevmode adjusts the block. Filling earlier would be lost, since
// ModelToDevMode copies over the start of the buffer.
HRESULT CPTManagerCommon::TicketToDevMode(ULONG* sizeOut, DEVMODEW** devmodeOut) {
    const bool anyKeyword = !keywords_.empty();
    if (anyKeyword) Pass<IPrintTicketKeyword>([](IPrintTicketKeyword& keyword) { return keyword.ReadPrintTicket(); });
    *sizeOut = data_ ? data_->GetDevModeSize() : 0;
    // A block made here is handed over only on success; a buffer that the caller brought stays the caller's.
    std::unique_ptr<DEVMODEW, decltype(&CoTaskMemFree)> made(nullptr, &CoTaskMemFree);
    DEVMODEW* target = *devmodeOut;
    if (!target && *sizeOut != 0) {
        made.reset(static_cast<DEVMODEW*>(CoTaskMemAlloc(*sizeOut)));
        if (!made) return E_FAIL;
        // Bytes that neither the model nor a keyword writes reach the caller as zeros, not as
        // leftover heap contents.
        std::memset(made.get(), 0, *sizeOut);
        target = made.get();
    }
    if (DataMgr::CDataManagerInk* hub = data_ ? data_->GetHub() : nullptr) {
        if (UICore::CUICore* model = hub->GetUICore()) {
            // Set before ModelToDevMode, so that the conversion works on a model that already
            // holds it.
            model->SetIntegerValue(fid::kCallerKind, caller_kind::kPrintTicket);
        }
    }
    const HRESULT written = data_ ? data_->ModelToDevMode({reinterpret_cast<uint8_t*>(target), *sizeOut}) : E_FAIL;
    if (FAILED(written)) return E_FAIL;
    if (anyKeyword) {
        Pass<CPTKeywordManagerBase>(
            [&](CPTKeywordManagerBase& keyword) { return keyword.FillDevmode(target, *sizeOut); });
    }
    FailOnLackOfMemory();
    if (made) *devmodeOut = made.release();
    return S_OK;
}

// Level 0 dumps nothing. Callers here pass 1 for documents, while DEVMODEs need level 2. The
// dump's result is dropped, so a failed one does not change the answer.
void CPTManagerCommon::DumpDocument(const TicketDocument& document, std::wstring_view name, DWORD fromLevel) {
    if (data_ && data_->GetLogLevel() >= fromLevel) data_->DumpDocument(document, name);
}

void CPTManagerCommon::DumpDevmode(ByteView devmode, std::wstring_view name) {
    if (data_ && data_->GetLogLevel() >= 2) data_->DumpBytes(devmode, name);
}

// Inverse of GetKeywordByIndex: the first row gives 1, not 0. Local name and namespace must both
// match, as the same local name may occur in two namespaces.
int CPTManagerInk::FindKeywordIndex(const QName& name) const {
    const auto& table = KeywordTable();
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].name == name.local && RowOf(table[i].space).uri == name.uri) return static_cast<int>(i + 1);
    }
    return -1;
}

// Index 1 is table[0]. In a table of 40 rows, 0 and 41 give no name.
std::optional<QName> CPTManagerInk::GetKeywordByIndex(int index) const {
    const auto& table = KeywordTable();
    if (index < 1 || index > static_cast<int>(table.size())) return std::nullopt;
    return NameIn(table[index - 1].space, table[index - 1].name);
}

std::vector<QName> CPTManagerInk::GetAllKeywords() const {
    std::vector<QName> names;
    for (const KeywordRow& row : KeywordTable()) names.push_back(NameIn(row.space, row.name));
    return names;
}

std::vector<std::wstring_view> CPTManagerInk::GetNamespaces() const {
    return {RowOf(Namespace::kPrivate).uri, RowOf(Namespace::kBpe).uri};
}

std::wstring_view CPTManagerInk::GetDeviceNamespace() const {
    return RowOf(Namespace::kPrivate).uri;
}

// An exception and a failed Open both end as null, which PrepareRequest turns into E_FAIL.
std::unique_ptr<CPTDataManagerCommon> CPTManagerInk::CreateDataManager(const TicketDocument& ticket, ByteView devmode) {
    return Guarded(std::unique_ptr<CPTDataManagerCommon>(), [&]() -> std::unique_ptr<CPTDataManagerCommon> {
        auto data = std::make_unique<CPTDataManagerInk>();
        if (!data->Open(printer_, ticket, devmode, kNamespaces)) return nullptr;
        return data;
    });
}

HRESULT CPTManagerInk::CreateKeyword(const QName& name, std::unique_ptr<IKeywordRoot>& keyword) {
    CPTDataManagerCommon* data = RequestData();
    // The namespace is spelled out because the member of the same name hides the free function,
    // and an unqualified call would not find it.
    return data ? PTProvider::CreateKeyword(name, *data, keyword) : E_FAIL;
}

}  // namespace PTProvider
