// The paper: "PageMediaSize" publishes the paper sizes with their width and height and takes a custom size through
// two parameters. Documents hold microns, the model tenths of a millimetre.
#pragma once

#include "ptprovider/keywords/list_keywords.h"

namespace PTProvider {

extern const ListKeywordDescriptor kPageMediaSize;

class CPageMediaSizeCommon final : public CListKeyword {
public:
    explicit CPageMediaSizeCommon(CPTDataManagerCommon& data) : CListKeyword(kPageMediaSize, data) {}

    HRESULT LoadOptions() override;
    /// Needs the size, which the custom paper takes.
    HRESULT SetCurrentOption(int32_t option, const OptionParameter& parameter) override;
    HRESULT GetOptionName(int32_t option, QName& name) override;
    HRESULT FindOptionId(const QName& name, int32_t& option) override;
    HRESULT WriteScoredProperties(const XmlNode& option, const SKeywordOption* entry) override;

    HRESULT WritePrintCapabilities(const TicketDocument& capabilities) override;
    HRESULT ReadPrintTicket() override;
    HRESULT WritePrintTicket(const TicketDocument& ticket) override;
    HRESULT ValidatePrintTicket(const TicketDocument& ticket) override { return ValidateTicketKeyword(ticket); }

private:
    /// The width and height of an option, as values or, for the custom size, as references to its parameters.
    HRESULT WriteMediaSizeScoredProperties(const XmlNode& option, const QName& name, int32_t width, int32_t height);
    /// One side of the ticket's option in microns: its value, or the custom size's parameter.
    std::optional<int32_t> ReadSide(const XmlNode& option, const QName& optionName, std::wstring_view side);

    bool customSizeUsed_ = false;
};

}  // namespace PTProvider
