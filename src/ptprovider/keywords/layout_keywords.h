// The job's layout: pages per sheet with the direction in which they follow, the binding edge with its gutter,
// and the number of copies.
#pragma once

#include "ptprovider/keywords/list_keywords.h"

namespace PTProvider {

extern const ListKeywordDescriptor kJobNUpAllDocumentsContiguously;
extern const ListKeywordDescriptor kJobBindAllDocuments;

/// Options are the page counts 1, 2 and 4; a nested "PresentationDirection" feature has the options 101 to 104.
class CJobNUpAllDocumentsContiguouslyCommon final : public CListKeyword {
public:
    explicit CJobNUpAllDocumentsContiguouslyCommon(CPTDataManagerCommon& data)
        : CListKeyword(kJobNUpAllDocumentsContiguously, data) {}

    HRESULT LoadOptions() override;
    /// The parameter is the presentation direction's option.
    HRESULT SetCurrentOption(int32_t option, const OptionParameter& parameter) override;
    /// The parameter, when given, receives the presentation direction's option.
    HRESULT GetCurrentOption(int32_t& option, OptionParameter* parameter) override;
    int32_t OptionToValue(int32_t option) override;
    int32_t ValueToOption(int32_t value) override;
    HRESULT WriteScoredProperties(const XmlNode& option, const SKeywordOption* entry) override;
    HRESULT WriteSubFeatures(const XmlNode& feature) override;

    HRESULT ReadPrintTicket() override;
    HRESULT WritePrintTicket(const TicketDocument& ticket) override;
    HRESULT ValidatePrintTicket(const TicketDocument& ticket) override { return ReadThenWrite(ticket); }

private:
    static int32_t PresentationOfValue(int32_t value);

    std::vector<SKeywordOption> presentation_;
};

class CJobBindAllDocumentsCommon final : public CListKeyword {
public:
    explicit CJobBindAllDocumentsCommon(CPTDataManagerCommon& data) : CListKeyword(kJobBindAllDocuments, data) {}

    HRESULT LoadOptions() override;
    /// The parameter is the gutter, in microns.
    HRESULT SetCurrentOption(int32_t option, const OptionParameter& parameter) override;
    int32_t OptionToValue(int32_t option) override { return option >= 0 && option <= 2 ? option : 0; }
    int32_t ValueToOption(int32_t value) override { return value >= 0 && value <= 2 ? value : 1; }
    HRESULT WriteScoredProperties(const XmlNode& option, const SKeywordOption* entry) override;

    HRESULT WritePrintCapabilities(const TicketDocument& capabilities) override;
    HRESULT ReadPrintTicket() override;
    HRESULT WritePrintTicket(const TicketDocument& ticket) override;
    HRESULT ValidatePrintTicket(const TicketDocument& ticket) override { return ValidateTicketKeyword(ticket); }
};

/// The copy count, as an integer parameter.
class CJobCopiesAllDocumentsCommon final : public CPTKeywordManagerBase,
                                           public IParameterDefKeyword,
                                           public IParameterInitKeyword {
public:
    explicit CJobCopiesAllDocumentsCommon(CPTDataManagerCommon& data);

    HRESULT LoadOptions() override { return LoadIntegerParameter(range_); }
    HRESULT SetCurrentOption(int32_t option, const OptionParameter&) override { return SetModelOption(option); }
    HRESULT GetCurrentOption(int32_t& option, OptionParameter*) override { return GetModelOption(option); }
    int32_t OptionToValue(int32_t option) override { return option; }
    int32_t ValueToOption(int32_t value) override { return value; }
    HRESULT GetIntegerParameter(IntegerParameter& parameter) override;

    HRESULT WritePrintCapabilities(const TicketDocument& capabilities) override;
    HRESULT ReadPrintTicket() override { return ReadParameterInit(kType); }
    HRESULT WritePrintTicket(const TicketDocument& ticket) override { return WriteParameterInit(ticket, kType); }
    HRESULT ValidatePrintTicket(const TicketDocument& ticket) override { return ValidateParameterInit(ticket, kType); }

private:
    static constexpr std::wstring_view kType = L"integer";
    IntegerParameter range_;
};

}  // namespace PTProvider
