// A keyword that is a `psf:Feature`: a PickOne choice among the options it offers, of which tickets carry one.
// The generic bodies here serve every feature keyword; a keyword overrides only where it differs.
#pragma once

#include <vector>

#include "ptprovider/keywords/framework/keyword_base.h"
#include "uicore/ui_core.h"

namespace PTProvider {

class CFeatureKeyword : public CPTKeywordManagerBase, public IFeatureKeyword {
public:
    HRESULT WritePrintCapabilities(const TicketDocument& capabilities) override {
        return WriteFeatureCapabilities(capabilities);
    }
    HRESULT ReadPrintTicket() override { return ReadFeatureTicket({}); }
    HRESULT WritePrintTicket(const TicketDocument& ticket) override { return WriteFeatureTicket(ticket); }
    HRESULT ValidatePrintTicket(const TicketDocument& ticket) override { return ValidateFeatureTicket(ticket); }

    uint32_t GetSelectionType() override { return selection_type::kPickOne; }
    /// The offered options, loaded on first use.
    HRESULT GetOptions(std::vector<SKeywordOption>& options) override;
    int32_t OptionToValue(int32_t option) override { return option; }
    int32_t ValueToOption(int32_t value) override { return value; }

protected:
    using CPTKeywordManagerBase::CPTKeywordManagerBase;

    /// The feature with its selection type, display name and one `psf:Option` for each offered option that has a
    /// name. E_FAIL when the options cannot be loaded.
    HRESULT WriteFeatureCapabilities(const TicketDocument& capabilities);
    /// The ticket's option of the feature into the model. S_FALSE without the feature; a failure, with the model
    /// untouched, for an option that is not recognised.
    HRESULT ReadFeatureTicket(const OptionParameter& parameter);
    /// A "SelectionType" property of that type below the feature; nothing for a type without a name.
    void WriteSelectionType(const XmlNode& feature, uint32_t type);
    /// The entry as a `psf:Option` below the feature, with its constraint and display name. A failure, with nothing
    /// written, for an option that has no name.
    HRESULT WriteOption(const XmlNode& feature, const SKeywordOption& entry, XmlNode& option);
    /// Reads the ticket's option and writes back what the model holds after its rules; an option that is not
    /// recognised is left as it was.
    HRESULT ValidateFeatureTicket(const TicketDocument& ticket);
    /// Reads the ticket and writes it, through the keyword's own bodies; the first failure ends it.
    HRESULT ReadThenWrite(const TicketDocument& ticket);
    /// Reads the ticket, whatever comes of it, and writes it: an option that is not recognised is replaced by the
    /// model's. E_FAIL when the write fails.
    HRESULT ValidateTicketKeyword(const TicketDocument& ticket);

    /// The elements that the model offers for the function in that listing and that could be selected now.
    HRESULT EnumSelectableElements(UICore::Fid fid, UICore::EnumMode mode, std::vector<UICore::Eid>& eids);
    /// One entry for each selectable element of the settings item.
    HRESULT LoadModelOptions(std::vector<SKeywordOption>& options, UICore::EnumMode mode = UICore::EnumMode::kAll);
    /// Whether automatic or manual two-sided printing can be had at all.
    bool IsDuplexAvailable();
    /// The current element of a list function, or the integer of another; nothing when it cannot be read.
    std::optional<int32_t> ReadValue(UICore::Fid fid) const;

    std::vector<SKeywordOption> options_;
};

}  // namespace PTProvider
