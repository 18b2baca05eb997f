// "PageImageableSize" tells, in Print Capabilities only, where the current paper can be printed: its size, and the
// origin and extent of the printable area, in microns.
#pragma once

#include "ptprovider/keywords/framework/keyword_base.h"
#include "uicore/validation/paper_queries.h"

namespace PTProvider {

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
