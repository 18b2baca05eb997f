/*
 * Lists the keywords by local name and namespace in a constant table, which `KeywordTable` exposes
 * and `CreateKeyword` searches in order. A name has to match in both parts before its row is
 * considered.
 */
#include "ptprovider/keywords/keyword_table.h"

#include "platform/guard.h"

namespace PTProvider {
namespace {

using enum Namespace;

// A row's position gives the keyword's index, so the order is part of the table's meaning. Names
// are compared exactly, including case.
constexpr std::array<KeywordRow, kKeywordCount> kTable{{
    {L"PageDevmodeSnapshot", kPrivate, nullptr},
    {L"PageInputBin", kKeywords, nullptr},
    {L"PageBorderless", kKeywords, nullptr},
    {L"PageOutputColor", kKeywords, nullptr},
    {L"PageMediaType", kKeywords, nullptr},
    {L"PageOutputQuality", kKeywords, nullptr},
    {L"PageResolution", kKeywords, nullptr},
    {L"PageMediaSize", kKeywords, nullptr},
    {L"PageOrientation", kKeywords, nullptr},
    {L"JobDuplexAllDocumentsContiguously", kKeywords, nullptr},
    {L"PageColorManagement", kKeywords, nullptr},
    {L"PageICMRenderingIntent", kKeywords, nullptr},
    {L"DocumentCollate", kKeywords, nullptr},
    {L"PageFixRedEye", kPrivate, nullptr},
    {L"JobNUpAllDocumentsContiguously", kKeywords, nullptr},
    {L"JobBindAllDocuments", kKeywords, nullptr},
    {L"PageDestinationColorProfile", kKeywords, nullptr},
    {L"JobBPECalibrationDue", kBpe, nullptr},
    {L"JobBPELastCalibration", kBpe, nullptr},
    {L"JobAPPrinterUtilityPath", kBpe, nullptr},
    {L"JobCopiesAllDocuments", kKeywords, nullptr},
    {L"PageImageableSize", kKeywords, nullptr},
}};

}  // namespace

const std::array<KeywordRow, kKeywordCount>& KeywordTable() {
    return kTable;
}

HRESULT CreateKeyword(const QName& name, CPTDataManagerCommon& data, std::unique_ptr<IKeywordRoot>& keyword) {
    for (const KeywordRow& row : kTable) {
        if (row.name != name.local || RowOf(row.space).uri != name.uri) continue;
        // A row without a maker ends the search with E_FAIL, the same answer as for an unknown
        // name, and `keyword` is not touched.
        if (!row.make) return E_FAIL;
        return GuardedHResult([&]() -> HRESULT {
            auto made = row.make(data);
            if (!made) return E_FAIL;
            // The caller's pointer changes only here, after the object has been made, so a failure
            // inside the guard keeps its former content.
            keyword = std::move(made);
            return S_OK;
        });
    }
    return E_FAIL;
}

}  // namespace PTProvider
