/*
 * Holds one row for each keyword, pairing its local name and namespace with a function that builds
 * its object for a request. Three small templates produce those functions: one for classes that
 * need only the request's data, and two that also bind a descriptor at compile time. Passes walk
 * the rows through `KeywordTable`, while `CreateKeyword` searches the same rows by qualified name.
 * The table is constant, so nothing is shared between requests except the descriptors that it
 * refers to.
 */
#include "ptprovider/keywords/framework/keyword_table.h"

#include "platform/guard.h"
#include "ptprovider/keywords/bpe_keywords.h"
#include "ptprovider/keywords/color_profile.h"
#include "ptprovider/keywords/devmode_snapshot.h"
#include "ptprovider/keywords/imageable_size.h"
#include "ptprovider/keywords/layout_keywords.h"
#include "ptprovider/keywords/list_keywords.h"
#include "ptprovider/keywords/media_size.h"

namespace PTProvider {
namespace {

using enum Namespace;

template <class Keyword>
std::unique_ptr<IKeywordRoot> Make(CPTDataManagerCommon& data) {
    return std::make_unique<Keyword>(data);
}

// The descriptor is a template argument, so each keyword gets a plain function that fits the
// `make` pointer without a capture. `Keyword` defaults to `CListKeyword`; a row names a derived
// class only where the keyword has behaviour of its own.
template <const ListKeywordDescriptor& descriptor, class Keyword = CListKeyword>
std::unique_ptr<IKeywordRoot> MakeList(CPTDataManagerCommon& data) {
    return std::make_unique<Keyword>(descriptor, data);
}

template <const BpeKeywordDescriptor& descriptor>
std::unique_ptr<IKeywordRoot> MakeBpe(CPTDataManagerCommon& data) {
    return std::make_unique<CBpeKeyword>(descriptor, data);
}

// The position of a row is its index, so moving one changes both the pass order and the numbering.
// The array's size is fixed by `kKeywordCount`: an extra row does not compile, but a missing one
// leaves an empty row with a null `make` at the end.
constexpr std::array<KeywordRow, kKeywordCount> kTable{{
    {L"PageDevmodeSnapshot", kPrivate, Make<CPageDevmodeSnapshotCommon>},
    {L"PageInputBin", kKeywords, MakeList<kPageInputBin>},
    {L"PageBorderless", kKeywords, MakeList<kPageBorderless>},
    {L"PageOutputColor", kKeywords, MakeList<kPageOutputColor, CPageOutputColorCommon>},
    {L"PageMediaType", kKeywords, MakeList<kPageMediaType, CPageMediaTypeCommon>},
    {L"PageOutputQuality", kKeywords, MakeList<kPageOutputQuality, CPageOutputQualityCommon>},
    {L"PageResolution", kKeywords, MakeList<kPageResolution, CPageResolutionCommon>},
    {L"PageMediaSize", kKeywords, Make<CPageMediaSizeCommon>},
    {L"PageOrientation", kKeywords, MakeList<kPageOrientation>},
    {L"JobDuplexAllDocumentsContiguously", kKeywords,
     MakeList<kJobDuplexAllDocumentsContiguously, CJobDuplexAllDocumentsContiguouslyCommon>},
    {L"PageColorManagement", kKeywords, MakeList<kPageColorManagement, CPageColorManagementCommon>},
    {L"PageICMRenderingIntent", kKeywords, MakeList<kPageICMRenderingIntent>},
    {L"DocumentCollate", kKeywords, MakeList<kDocumentCollate>},
    {L"PageFixRedEye", kPrivate, MakeList<kPageFixRedEye>},
    {L"JobNUpAllDocumentsContiguously", kKeywords, Make<CJobNUpAllDocumentsContiguouslyCommon>},
    {L"JobBindAllDocuments", kKeywords, Make<CJobBindAllDocumentsCommon>},
    {L"PageDestinationColorProfile", kKeywords, Make<CPageDestinationColorProfileInk>},
    {L"JobBPECalibrationDue", kBpe, MakeBpe<kJobBPECalibrationDue>},
    {L"JobBPELastCalibration", kBpe, MakeBpe<kJobBPELastCalibration>},
    {L"JobAPPrinterUtilityPath", kBpe, Make<CJobAPPrinterUtilityPathCommon>},
    {L"JobCopiesAllDocuments", kKeywords, Make<CJobCopiesAllDocumentsCommon>},
    {L"PageImageableSize", kKeywords, Make<CPageImageableSizeInk>},
}};

}  // namespace

const std::array<KeywordRow, kKeywordCount>& KeywordTable() {
    return kTable;
}

HRESULT CreateKeyword(const QName& name, CPTDataManagerCommon& data, std::unique_ptr<IKeywordRoot>& keyword) {
    for (const KeywordRow& row : kTable) {
        // Both halves of the name must match; the row keeps an enumerator, which `RowOf` turns
        // into the URI to compare.
        if (row.name != name.local || RowOf(row.space).uri != name.uri) continue;
        if (!row.make) return E_FAIL;
        // Allocation and the keyword's constructor can throw, so they run inside the guard.
        // `keyword` is assigned only after an object exists, which keeps the caller's pointer
        // unchanged on failure.
        return GuardedHResult([&]() -> HRESULT {
            auto made = row.make(data);
            if (!made) return E_FAIL;
            keyword = std::move(made);
            return S_OK;
        });
    }
    return E_FAIL;
}

}  // namespace PTProvider
