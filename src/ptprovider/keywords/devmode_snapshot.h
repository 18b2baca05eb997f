// "PageDevmodeSnapshot": every setting of the driver, as the base64 text of a whole DEVMODE, in a private
// parameter. A ticket's snapshot is applied before any other keyword, so that its features win over it.
#pragma once

#include "ptprovider/keywords/framework/keyword_base.h"

namespace PTProvider {

class CPageDevmodeSnapshotCommon final : public CPTKeywordManagerBase,
                                         public IParameterDefKeyword,
                                         public IParameterInitKeyword {
public:
    explicit CPageDevmodeSnapshotCommon(CPTDataManagerCommon& data);

    HRESULT LoadOptions() override;
    /// Applies the DEVMODE that the text encodes. A text that does not decode, or whose DEVMODE is shorter than its
    /// header or than it says it is, leaves the model untouched.
    HRESULT SetCurrentOption(int32_t, const OptionParameter& parameter) override;
    /// The model's settings as the text of a whole DEVMODE.
    HRESULT GetCurrentOption(int32_t&, OptionParameter* parameter) override;
    HRESULT GetStringParameter(StringParameter& parameter) override;
    int32_t OptionToValue(int32_t option) override { return option; }
    int32_t ValueToOption(int32_t value) override { return value; }

    HRESULT WritePrintCapabilities(const TicketDocument& capabilities) override;
    HRESULT ReadPrintTicket() override { return ReadParameterInit(kType); }
    HRESULT WritePrintTicket(const TicketDocument& ticket) override { return WriteParameterInit(ticket, kType); }
    HRESULT ValidatePrintTicket(const TicketDocument& ticket) override { return ValidateParameterInit(ticket, kType); }

    /// The longest text that the parameter definition allows.
    static constexpr int32_t kMaxLength = 174760;

private:
    static constexpr std::wstring_view kType = L"string";
};

}  // namespace PTProvider
