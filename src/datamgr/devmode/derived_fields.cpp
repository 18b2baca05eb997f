#include "datamgr/devmode/derived_fields.h"

#include <algorithm>

#include "datamgr/items/item_codec.h"
#include "datamgr/items/item_table.h"
#include "datamgr/items/model_values.h"
#include "datamgr/log_printer.h"
#include "platform/store/stored_values.h"
#include "platform/store/trvs_ctrl.h"
#include "platform/text.h"
#include "platform/units.h"
#include "uicore/ids.h"

namespace ConvDev {
namespace {

using UICore::Attr;

/// The margin of a paper that names none, in tenths of a millimetre.
constexpr uint16_t kStandardMargin = 30;

struct MarginAttributes {
    Attr left, top, right, bottom;
};

constexpr MarginAttributes kNormalMargins{Attr::kMarginLeft, Attr::kMarginTop, Attr::kMarginRight, Attr::kMarginBottom};
constexpr MarginAttributes kExpandedMargins{Attr::kMarginLeftex, Attr::kMarginTopex, Attr::kMarginRightex,
                                            Attr::kMarginBottomex};
constexpr MarginAttributes kSpecialMargins{Attr::kMarginEx2orspLeft, Attr::kMarginEx2orspTop, Attr::kMarginEx2orspRight,
                                           Attr::kMarginEx2orspBottom};

class Derivation {
public:
    Derivation(const ConverterContext& context, const DerivationSources& sources, DriverDevmode& devmode)
        : context_(context),
          sources_(sources),
          model_(context.model),
          devmode_(devmode),
          common_(devmode.common),
          inkjet_(devmode.model) {}

    void Run() {
        CopyElementFlags();
        DeriveIcmMethod();
        CopyDeviceSettings();
        DeriveMargins(fid::kPaperSize, common_.paperSize, common_.paperMargins, common_.paperMarginIndexes);
        DeriveMargins(fid::kOutputPaper, common_.outputPaper, common_.outputPaperMargins,
                      common_.outputPaperMarginIndexes);
        DeriveJobFlags();
        DeriveResolutionLevel();
        SuppressPreview();
        if (context_.option == ConverterOption::kDeviceContext) SubstituteBaseElements();

        DeriveFeedMargins();
        DeriveFastMonochrome();
        DeriveMediaFlags();
        DeriveBorderlessExpansion();
        inkjet_.structVersionIndex = static_cast<uint16_t>(context_.logPrinter.structVersionIndex);
        DeriveDisc();
        CarryPageExtra();
        DerivePrinterCollation();
        SetBits(common_.extFlags, ext_flag::kPointAndPrint, sources_.pointAndPrint);
    }

private:
    uint16_t Attribute(uint32_t item, uint32_t element, Attr id, uint16_t fallback = 0) const {
        return static_cast<uint16_t>(model_.ElementAttribute(item, element, id).value_or(fallback));
    }

    uint32_t FlagOf(uint32_t item, uint32_t element) const {
        return model_.ElementAttribute(item, element, Attr::kFlag).value_or(0);
    }

    /// Every user-defined paper has the margins of the custom size.
    uint32_t MarginElement(uint32_t item, uint32_t paper) const {
        const bool userDefined =
            paper >= eid::kFirstUserDefined || model_.IsUserDefinedElement(UICore::MakeElementKey(item, paper));
        return userDefined ? paper_size::kCustom : paper;
    }

    bool HasLayout(uint32_t flags) const { return (common_.layoutFlags & flags) == flags; }
    bool SpeaksPcl() const { return common_.printerLanguage & printer_language::kPcl; }

    void CopyElementFlags() {
        inkjet_.mediaFlag = FlagOf(fid::kMediaType, common_.mediaType);
        inkjet_.resolutionFlag = FlagOf(fid::kResolution, common_.resolution);
        inkjet_.colorFlag = FlagOf(fid::kOutputColor, common_.outputColor);
        inkjet_.binFlag = FlagOf(fid::kInputBin, common_.inputBin);
        inkjet_.paperFlag = HasLayout(layout_flag::kZoom) ? FlagOf(fid::kOutputPaper, common_.outputPaper)
                                                          : FlagOf(fid::kPaperSize, common_.paperSize);
        common_.mediaFlagHigh = HIWORD(inkjet_.mediaFlag);
        common_.resolutionFlagHigh = HIWORD(inkjet_.resolutionFlag);
        common_.colorFlagHigh = HIWORD(inkjet_.colorFlag);
        common_.binFlagHigh = HIWORD(inkjet_.binFlag);
        common_.paperFlagHigh = HIWORD(inkjet_.paperFlag);
        inkjet_.resolutionIid = Attribute(fid::kResolution, common_.resolution, Attr::kIid);

        SetBits(
            common_.pageFlags, page_flag::kMarginsExpandable,
            (common_.pageFlags & page_flag::kExpandedMargins) || !(inkjet_.paperFlag & paper_flag::kNormalMarginsOnly));
    }

    void DeriveIcmMethod() {
        if ((inkjet_.inkjetFlags & inkjet_flag::kIcmOff) && common_.colorManagement != color_management::kIcm) {
            devmode_.pub.dmICMMethod = common_.icmMethod = DMICMMETHOD_NONE;
        }
    }

    void CopyDeviceSettings() {
        const PropertyData& device = sources_.properties;
        common_.modelCode = static_cast<uint16_t>(ReadNumber(model_, fid::kModelCode).value_or(device.modelCode));
        common_.vendorCode = static_cast<uint16_t>(SpeaksPcl() ? ReadNumber(model_, fid::kVendorCode).value_or(0) : 0);
        common_.lockFlags = device.lockFlags;
        common_.outputUnit = device.outputUnit;
    }

    void DeriveMargins(uint32_t item, uint32_t paper, Margins& margins, MarginIndexes& indexes) const {
        paper = MarginElement(item, paper);
        const auto standard = [&](Attr id) {
            return static_cast<uint16_t>(model_.FunctionAttribute(item, id).value_or(0));
        };
        const auto read = [&](const MarginAttributes& names, uint16_t fallback) {
            return Margins{Attribute(item, paper, names.left, fallback), Attribute(item, paper, names.top, fallback),
                           Attribute(item, paper, names.right, fallback),
                           Attribute(item, paper, names.bottom, fallback)};
        };

        indexes = {Attribute(item, paper, Attr::kMarginIndexNormal), Attribute(item, paper, Attr::kMarginIndexExp1),
                   Attribute(item, paper, Attr::kMarginIndexExp2)};
        if ((common_.capsCommon & caps_common::kSpecialMargins) &&
            (FlagOf(item, paper) & paper_flag::kSpecialMargins)) {
            const uint16_t maximum = standard(Attr::kDefmarginExp2);
            margins = read(kSpecialMargins, maximum != 0 ? maximum : standard(Attr::kDefmarginNormal));
            indexes.normal = indexes.expanded = indexes.maximum;
        } else if (common_.pageFlags & page_flag::kExpandedMargins) {
            const bool maximum = common_.pageFlags & page_flag::kMaximumMargins;
            margins = read(kExpandedMargins, standard(maximum ? Attr::kDefmarginExp2 : Attr::kDefmarginExp1));
        } else {
            margins = read(kNormalMargins, standard(Attr::kDefmarginNormal));
        }

        if (SpeaksPcl() && model_.FunctionAttribute(item, Attr::kDefmarginPcl)) {
            margins.left = margins.top = margins.right = margins.bottom = standard(Attr::kDefmarginPcl);
        }
    }

    void DeriveJobFlags() {
        SetBits(common_.jobFlags, job_flag::kManualFeed,
                (inkjet_.binFlag & bin_flag::kManualFeed) || (inkjet_.paperFlag & paper_flag::kManualFeed) ||
                    (inkjet_.mediaFlag & media_flag::kManualFeed));
        if (common_.capsCommon & caps_common::kDerived1000000) common_.jobFlags |= job_flag::kCarried146;
        if (common_.capsCommon & caps_common::kDerived2000000) common_.jobFlags |= job_flag::kDerived4000;
        common_.jobFlags &= ~job_flag::kTransient;
    }

    void DeriveResolutionLevel() {
        if (!(inkjet_.mediaFlag & media_flag::kSubLevel)) return;
        common_.resolutionLevel =
            Attribute(fid::kResolution, common_.resolution, Attr::kSubLevel, common_.resolutionLevel);
    }

    /// The administrator can switch off every way of holding a job back for the user to look at.
    void SuppressPreview() {
        constexpr uint32_t kHeldBack = job_flag::kJobCombining | job_flag::kPrintPreview | job_flag::kRestrictedLayout;
        if (!(common_.jobFlags & kHeldBack)) return;
        const PrinterKey key = QueueKey(context_.printerInfo);
        if (context_.store.QueryPrinterDwordValue(key, stored_value::kPrintPreviewOff) == 1u) {
            common_.jobFlags &= ~kHeldBack;
        }
    }

    /// The renderer knows only the elements that the model was made with, not the variants added to it.
    void SubstituteBaseElements() {
        const auto substitute = [&](uint32_t item, uint16_t& element) {
            const auto base = model_.ElementAttribute(item, element, Attr::kBaseEid);
            if (base) element = static_cast<uint16_t>(*base);
            return base;
        };
        DEVMODEW& pub = devmode_.pub;
        if (const auto base = substitute(fid::kMediaType, common_.mediaType)) pub.dmMediaType = *base;
        if (substitute(fid::kInputBin, common_.inputBin)) pub.dmDefaultSource = static_cast<short>(common_.inputBin);
        if (substitute(fid::kPaperSize, common_.paperSize)) pub.dmPaperSize = static_cast<short>(common_.paperSize);
        substitute(fid::kOutputPaper, common_.outputPaper);
    }

    /// Each paper is looked up in the other one's function, which holds the same elements.
    void DeriveFeedMargins() {
        const bool zoomed = HasLayout(layout_flag::kZoom);
        const uint32_t item = zoomed ? fid::kPaperSize : fid::kOutputPaper;
        const uint32_t paper = MarginElement(item, zoomed ? common_.outputPaper : common_.paperSize);
        inkjet_.topMargin = Attribute(item, paper, Attr::kMarginTop, kStandardMargin);
        inkjet_.bottomMargin = Attribute(item, paper, Attr::kMarginBottom, kStandardMargin);
    }

    void DeriveFastMonochrome() {
        const bool supported = (inkjet_.capsInk2 & caps_ink2::kFastMonochrome) &&
                               (inkjet_.colorFlag & color_flag::kFastMonochrome) &&
                               (inkjet_.mediaFlag & media_flag::kFastMonochrome);
        const bool posterOverlaps =
            common_.posterCode != 0 && DecodeItem(devmode_, fid::kPosterGuides) == int32_t{poster_guides::kOverlap};
        const bool fast = supported && common_.colorCorrection != color_correction::kCustom &&
                          !HasLayout(layout_flag::kStamp) && !(common_.jobFlags & job_flag::kJobCombining) &&
                          !posterOverlaps;
        SetBits(inkjet_.derivedFlags, derived_flag::kFastMonochrome, fast);
        SetBits(common_.jobFlags, job_flag::kFastMonochrome, fast);
    }

    void DeriveMediaFlags() {
        const uint32_t media = inkjet_.mediaFlag;
        const uint32_t paper = inkjet_.paperFlag;
        SetBits(inkjet_.derivedFlags, derived_flag::kBoth100,
                (inkjet_.capsInk2 & caps_ink2::kDerived1) && (media & media_flag::kDerived100) &&
                    (paper & paper_flag::kDerived100));
        SetBits(inkjet_.derivedFlags, derived_flag::kEither200,
                (media & media_flag::kDerived200) || (paper & paper_flag::kDerived200));
        SetBits(inkjet_.derivedFlags, derived_flag::kEither400,
                (media & media_flag::kDerived400) || (paper & paper_flag::kDerived400));
    }

    std::optional<DataMgr::MarginEntry> FindExpansion() const {
        const bool retainSize = inkjet_.expansionMethod == expansion_method::kRetainSize;
        const uint32_t level = retainSize ? expansion_level::kStandard : inkjet_.expansionLevel;
        const uint32_t id = Attribute(fid::kOutputPaper, common_.outputPaper,
                                      retainSize ? Attr::kExpansionidRetsize : Attr::kExpansionidAutoexp);
        for (size_t i = 0; i < context_.logPrinter.expansionNumber; ++i) {
            const auto entry = context_.logPrinter.GetMarginEntry(i);
            if (!entry || (entry->level == level && entry->eid == id)) return entry;
        }
        return std::nullopt;
    }

    void DeriveBorderlessExpansion() {
        inkjet_.expansionMargins = {};
        inkjet_.expansionDataIndex = 0;
        const auto entry = inkjet_.inkjetFlags & inkjet_flag::kBorderless ? FindExpansion() : std::nullopt;
        if (!entry) return;
        if (entry->dataIndex != 0) {
            inkjet_.expansionDataIndex = static_cast<uint16_t>(entry->dataIndex);
            return;
        }
        const auto dots = [&](uint16_t margin) {
            if (context_.logPrinter.expansionUnit == 0) return margin;
            return static_cast<uint16_t>(TenthMmToDots(margin, common_.baseResolution));
        };
        const Margins& margins = entry->margins;
        inkjet_.expansionMargins = {dots(margins.left), dots(margins.top), dots(margins.right), dots(margins.bottom)};
    }

    void DeriveDisc() {
        inkjet_.disc = {};
        if (!(common_.capsCommon & caps_common::kDiscPrinting) || !(inkjet_.binFlag & bin_flag::kDisc)) return;
        const auto tray = [&](Attr id) { return Attribute(fid::kInputBin, common_.inputBin, id); };
        inkjet_.disc = {tray(Attr::kCenterX), tray(Attr::kCenterY), tray(Attr::kInsideRadius),
                        tray(Attr::kOutsideRadius)};
    }

    void CarryPageExtra() {
        const auto& input = sources_.input;
        const bool carried = input && common_.colorManagement == color_management::kOff;
        SetBits(common_.profileFlags, profile_flag::kHasPageExtra,
                carried && (input->common.profileFlags & profile_flag::kHasPageExtra));
        inkjet_.pageExtra = carried ? input->model.pageExtra : PageExtra{};
    }

    /// The printer can collate only copies that are all alike.
    void DerivePrinterCollation() {
        const bool numberedByStamp = HasLayout(layout_flag::kStamp | layout_flag::kStampUsesCopyNumber);
        const bool numberedByHeader = (common_.jobFlags & job_flag::kHeaderFooter) &&
                                      std::ranges::count(common_.headerFooterItems, header_footer_item::kCopyNumber);
        const bool guardedLandscape =
            (common_.securityFlags & security_flag::kCopyGuard) && HasLayout(layout_flag::kLandscape);
        SetBits(common_.pageFlags, page_flag::kPrinterCollates,
                SpeaksPcl() && HasLayout(layout_flag::kCollate) && !numberedByStamp && !numberedByHeader &&
                    !guardedLandscape);
    }

    const ConverterContext& context_;
    const DerivationSources& sources_;
    const Model& model_;
    DriverDevmode& devmode_;
    CommonBlock& common_;
    ModelBlock& inkjet_;
};

}  // namespace

void DeriveFields(const ConverterContext& context, const DerivationSources& sources, DriverDevmode& devmode) {
    Derivation(context, sources, devmode).Run();
}

}  // namespace ConvDev
