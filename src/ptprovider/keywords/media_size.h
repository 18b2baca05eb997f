// The paper: "PageMediaSize" publishes the paper sizes with their width and height and takes a custom size through
// two parameters; "PageImageableSize" tells, in Print Capabilities only, where the current paper can be printed.
// Documents hold microns, the model tenths of a millimetre.
#pragma once

#include "ptprovider/keywords/list_keywords.h"
#include "uicore/validator.h"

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

/// The printable area of the current paper, in microns.
struct ImageableArea {
    int32_t sizeWidth = 0, sizeHeight = 0;
    int32_t originWidth = 0, originHeight = 0;
    int32_t extentWidth = 0, extentHeight = 0;
};

class CPageImageableSizeCommon : public CPTKeywordManagerBase, public IPropertyKeyword {
public:
    explicit CPageImageableSizeCommon(CPTDataManagerCommon& data);

    /// Computes the area of the current paper.
    HRESULT LoadOptions() override;
    HRESULT SetCurrentOption(int32_t, const OptionParameter&) override { return S_OK; }
    HRESULT GetCurrentOption(int32_t&, OptionParameter*) override { return S_OK; }
    int32_t OptionToValue(int32_t option) override { return option; }
    int32_t ValueToOption(int32_t value) override { return value; }
    HRESULT WriteProperties(const XmlNode& property, const SKeywordOption*) override;

    HRESULT WritePrintCapabilities(const TicketDocument& capabilities) override {
        return WritePropertyCapabilities(capabilities);
    }
    // Never written into tickets.
    HRESULT ReadPrintTicket() override { return S_OK; }
    HRESULT WritePrintTicket(const TicketDocument&) override { return S_OK; }
    HRESULT ValidatePrintTicket(const TicketDocument&) override { return S_OK; }

    const ImageableArea& Area() const { return area_; }

protected:
    /// Left, top, right and bottom of the paper, in tenths of a millimetre.
    virtual HRESULT GetPaperMargins(UICore::Fid fid, UICore::Eid eid, UICore::PaperMargins& margins);

    ImageableArea area_;
};

/// Borderless papers have no margins, and are enlarged beyond the paper.
class CPageImageableSizeInk final : public CPageImageableSizeCommon {
public:
    using CPageImageableSizeCommon::CPageImageableSizeCommon;
    HRESULT LoadOptions() override;

protected:
    HRESULT GetPaperMargins(UICore::Fid fid, UICore::Eid eid, UICore::PaperMargins& margins) override;
};

}  // namespace PTProvider
