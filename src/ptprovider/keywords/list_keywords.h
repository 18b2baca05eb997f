// The features that publish one list setting of the model: each element that could be selected now is an option,
// the current element is the ticket's option, and a ticket's option becomes the current element. One class serves
// them all through a descriptor each; the subclasses are the members whose behaviour differs.
#pragma once

#include "ptprovider/keywords/framework/feature_keyword.h"

namespace PTProvider {

struct ListKeywordDescriptor {
    std::wstring_view name;
    Namespace space;
    UICore::Fid fid;
    WORD table;  ///< the option-name table's resource id
    /// Settings value to option and option to value alike; null for the identity.
    int32_t (*map)(int32_t value) = nullptr;
    /// Of the private names for elements without a table record; null for none.
    const wchar_t* customPrefix = nullptr;
};

class CListKeyword : public CFeatureKeyword {
public:
    CListKeyword(const ListKeywordDescriptor& descriptor, CPTDataManagerCommon& data);

    HRESULT LoadOptions() override { return LoadModelOptions(options_); }
    HRESULT SetCurrentOption(int32_t option, const OptionParameter&) override { return SetModelOption(option); }
    HRESULT GetCurrentOption(int32_t& option, OptionParameter*) override { return GetModelOption(option); }
    int32_t OptionToValue(int32_t option) override { return Map(option); }
    int32_t ValueToOption(int32_t value) override { return Map(value); }
    /// The table's name, else the private custom name where the keyword has a prefix.
    HRESULT GetOptionName(int32_t option, QName& name) override;
    HRESULT FindOptionId(const QName& name, int32_t& option) override;
    const wchar_t* GetCustomOptionPrefix() override { return descriptor_.customPrefix; }

protected:
    /// "prefix" and the option's number, in the private namespace, for an element that the model has.
    HRESULT MakeCustomOptionName(const wchar_t* prefix, int32_t option, QName& name);
    /// The number after whatever leading characters occur in the prefix, for an element that the model has.
    HRESULT ParseCustomOptionName(const wchar_t* prefix, const QName& name, int32_t& option);
    /// Sets the option with the model's recommendations; `changed` tells whether that changed the model.
    HRESULT SetRecommending(int32_t option, bool& changed);

private:
    int32_t Map(int32_t value) const { return descriptor_.map ? descriptor_.map(value) : value; }

    const ListKeywordDescriptor& descriptor_;
};

/// A change of media type overrides the quality and the resolution that a ticket names.
class CPageMediaTypeCommon final : public CListKeyword {
public:
    using CListKeyword::CListKeyword;
    HRESULT SetCurrentOption(int32_t option, const OptionParameter& parameter) override;
};

/// A change of quality overrides the resolution that a ticket names.
class CPageOutputQualityCommon final : public CListKeyword {
public:
    using CListKeyword::CListKeyword;
    HRESULT SetCurrentOption(int32_t option, const OptionParameter& parameter) override;
    HRESULT ValidatePrintTicket(const TicketDocument& ticket) override { return ValidateTicketKeyword(ticket); }
};

class CPageResolutionCommon final : public CListKeyword {
public:
    using CListKeyword::CListKeyword;
    HRESULT SetCurrentOption(int32_t option, const OptionParameter& parameter) override;
    HRESULT WriteScoredProperties(const XmlNode& option, const SKeywordOption* entry) override;
    HRESULT WritePrintTicket(const TicketDocument& ticket) override;
    HRESULT ValidatePrintTicket(const TicketDocument& ticket) override { return ValidateTicketKeyword(ticket); }

private:
    void WriteDots(const XmlNode& option, int32_t resolution);
};

class CPageOutputColorCommon final : public CListKeyword {
public:
    using CListKeyword::CListKeyword;
    HRESULT WriteProperties(const XmlNode& option, const SKeywordOption* entry) override;
};

/// Offered only where two-sided printing is; setting it also sets the two-sided setting.
class CJobDuplexAllDocumentsContiguouslyCommon final : public CListKeyword {
public:
    using CListKeyword::CListKeyword;
    HRESULT LoadOptions() override;
    HRESULT GetCurrentOption(int32_t& option, OptionParameter* parameter) override;
    HRESULT SetCurrentOption(int32_t option, const OptionParameter& parameter) override;
    HRESULT GetDisplayName(std::wstring& name) override;
};

/// A fixed list of the ways of colour management, which also set the colour correction.
class CPageColorManagementCommon final : public CListKeyword {
public:
    using CListKeyword::CListKeyword;
    HRESULT LoadOptions() override;
    HRESULT GetCurrentOption(int32_t& option, OptionParameter* parameter) override;
    HRESULT SetCurrentOption(int32_t option, const OptionParameter& parameter) override;
};

// The members, in keyword-table order.
extern const ListKeywordDescriptor kPageInputBin;
extern const ListKeywordDescriptor kPageBorderless;
extern const ListKeywordDescriptor kPageOutputColor;
extern const ListKeywordDescriptor kPageMediaType;
extern const ListKeywordDescriptor kPageOutputQuality;
extern const ListKeywordDescriptor kPageResolution;
extern const ListKeywordDescriptor kPageOrientation;
extern const ListKeywordDescriptor kJobDuplexAllDocumentsContiguously;
extern const ListKeywordDescriptor kPageColorManagement;
extern const ListKeywordDescriptor kPageICMRenderingIntent;
extern const ListKeywordDescriptor kDocumentCollate;
extern const ListKeywordDescriptor kPageFixRedEye;

}  // namespace PTProvider
