// The three keywords of the BPE schema: whether a calibration is due, when the last one was, and where the printer's
// utility is. They are bound to no setting and their answers are constants; no ticket changes them.
#pragma once

#include <span>

#include "ptprovider/keywords/framework/feature_keyword.h"

namespace PTProvider {

struct BpeKeywordDescriptor {
    std::wstring_view name;
    /// The scored property of each option, in the BPE namespace.
    std::wstring_view scoredProperty;
    enum class ValueType { kBoolean, kInteger, kString } type;
    /// Option ids with their constraints, in the order offered.
    std::span<const std::pair<uint32_t, uint32_t>> options;
};

class CBpeKeyword : public CFeatureKeyword {
public:
    CBpeKeyword(const BpeKeywordDescriptor& descriptor, CPTDataManagerCommon& data);

    HRESULT LoadOptions() override;
    HRESULT SetCurrentOption(int32_t, const OptionParameter&) override { return S_OK; }
    HRESULT GetCurrentOption(int32_t& option, OptionParameter*) override;
    /// Every option is unnamed.
    HRESULT GetOptionName(int32_t, QName& name) override;
    HRESULT FindOptionId(const QName&, int32_t& option) override;
    HRESULT WriteScoredProperties(const XmlNode& option, const SKeywordOption* entry) override;

    HRESULT ReadPrintTicket() override { return S_OK; }
    HRESULT WritePrintTicket(const TicketDocument& ticket) override;
    HRESULT ValidatePrintTicket(const TicketDocument& ticket) override { return ReadThenWrite(ticket); }

protected:
    HRESULT WriteValue(const XmlNode& option, int32_t id);

    const BpeKeywordDescriptor& descriptor_;
    int32_t timeStamp_ = 0;
    std::wstring utilityPath_;
};

/// Without a path, tickets carry no such feature.
class CJobAPPrinterUtilityPathCommon final : public CBpeKeyword {
public:
    explicit CJobAPPrinterUtilityPathCommon(CPTDataManagerCommon& data);
    HRESULT WritePrintTicket(const TicketDocument& ticket) override;
};

extern const BpeKeywordDescriptor kJobBPECalibrationDue;
extern const BpeKeywordDescriptor kJobBPELastCalibration;
extern const BpeKeywordDescriptor kJobAPPrinterUtilityPath;

}  // namespace PTProvider
