#include "datamgr/items/devmode_reader.h"

#include "commuutil/stm_control.h"
#include "datamgr/items/additional_data.h"
#include "datamgr/items/conv_stamp.h"
#include "datamgr/items/item_ranges.h"
#include "datamgr/items/item_table.h"
#include "datamgr/items/public_fields.h"
#include "datamgr/log_printer.h"
#include "platform/handles.h"
#include "platform/store/stored_values.h"
#include "platform/system/driver_keys.h"
#include "platform/system/protected_text.h"
#include "platform/system/registry.h"
#include "platform/text.h"
#include "platform/units.h"

namespace ConvDev {
namespace {

using UICore::Attr;

/// The ids that are read from the DEVMODE: those of its blocks but the administrator's, which no DEVMODE may set.
/// Those among them that have no field read as 0.
bool IsReadFromDevmode(uint32_t item) {
    return item != fid::kAdministrator && IsDevmodeBlockItem(item);
}

/// The driver's key in the hive of the user whom the thread acts for, where that user leaves the restricted-function
/// login. Their own hive is opened, not the process's, which may belong to another user while the thread impersonates.
bool OpenLoginKey(std::wstring_view driverName, CKXRegCtrl& key) {
    UniqueKey user;
    return RegOpenCurrentUser(KEY_READ, user.put()) == ERROR_SUCCESS && key.Open(user.get(), DriverKeyPath(driverName));
}

/// The login's user name or password as that key holds it.
std::optional<std::wstring> ReadStoredLogin(const CKXRegCtrl& key, uint32_t item) {
    if (item == fid::kAccessUserName) return key.QueryString(stored_value::kAccessUserName, kNameCapacity);
    const auto password = QueryProtectedString(key, stored_value::kAccessPassword);
    return password && password->size() < kNameCapacity ? password : std::nullopt;
}

class DevmodeReader {
public:
    DevmodeReader(const ConverterContext& context, DriverDevmode& devmode, const std::optional<UIRegDefaults>& stored)
        : context_(context),
          model_(context.model),
          devmode_(devmode),
          stored_(stored),
          locked_(ReadNumber(model_, fid::kSettingsLock) == int32_t{toggle::kOn}),
          stamps_(context.model) {}

    bool GetItemFromDevmode(uint32_t item) {
        if (IsStampItem(item)) return stamps_.GetStampItem(devmode_, item);
        if (IsAdditionalItem(item)) return GetAdditionalItem(devmode_.additional, afdata_type::kDevmode, model_, item);
        if (!IsReadFromDevmode(item)) return true;
        if (IsTextItem(item)) return WriteText(model_, item, Text(item));
        if (IsTextFunction(model_, item)) return true;
        // A named quality brings its own resolution; the stored one belongs to another quality.
        if (item == fid::kResolution && RequestedNamedQuality()) return true;

        // A public value that the model does not take, such as a standard bin that this printer lacks, fails the
        // item: the caller asked for it, so the private copy would be a silent substitute.
        if (const auto requested = Requested(item)) return WriteNumber(model_, item, *requested, Origin::kPublicField);
        const int32_t value = Stored(item);
        const bool accepted = WriteNumber(model_, item, value, Origin::kStored);
        // Another user's preset is unknown here, but its settings have come with the DEVMODE.
        return accepted || (item == fid::kPreset && static_cast<uint32_t>(value) >= eid::kFirstUserDefined);
    }

private:
    std::wstring Text(uint32_t item) const {
        if (context_.readsStoredLogin && (item == fid::kAccessUserName || item == fid::kAccessPassword)) {
            // One opening of the key serves both values of the conversion.
            if (!loginKeyAsked_) {
                loginKeyAsked_ = true;
                loginKeyOpen_ = OpenLoginKey(TextOrEmpty(context_.printerInfo.pDriverName), loginKey_);
            }
            if (auto login = loginKeyOpen_ ? ReadStoredLogin(loginKey_, item) : std::nullopt) return *login;
        }
        return DecodeTextItem(devmode_, item);
    }

    int32_t Private(uint32_t item) const { return DecodeItem(devmode_, item).value_or(0); }

    /// The value that holds unless an application asked for another.
    int32_t Stored(uint32_t item) const {
        if (const auto value = stored_ ? stored_->ValueOf(item) : std::nullopt) return *value;
        switch (item) {
            case fid::kBinding: return Binding();
            case fid::kPublicColor: return devmode_.pub.dmColor;
            case fid::kStatusMonitor: return !(context_.monitorState() & CommuUtil::kMonitorOff);
            default: return Private(item);
        }
    }

    /// What an application asked for in the public part, where that is not what the private part says.
    std::optional<int32_t> Requested(uint32_t item) {
        if (locked_) return std::nullopt;
        switch (item) {
            case fid::kPrintQuality: return RequestedQuality();
            case fid::kResolution: return RequestedResolution();
            case fid::kInputBin: return RequestedBin();
            case fid::kPaperSize: return RequestedPaper();
            case fid::kCustomWidthMm:
            case fid::kCustomLengthMm:
            case fid::kCustomWidthInch:
            case fid::kCustomLengthInch: return RequestedCustomSize(item);
            case fid::kCollate: return RequestedCollation();
            case fid::kOrientation: return RequestedOrientation();
            case fid::kTwoSided: return RequestedTwoSided();
            case fid::kDuplex: return IsBooklet() ? std::nullopt : ChangedPublicField(item);
            case fid::kBorderless: return RequestedBorderless();
            default: return ChangedPublicField(item);
        }
    }

    bool Has(DWORD fields) const { return devmode_.pub.dmFields & fields; }
    bool Can(uint32_t capability) const { return context_.logPrinter.capsCommon & capability; }
    bool IsBooklet() const { return devmode_.common.layoutFlags & layout_flag::kBooklet; }
    bool IsBinFixed() const { return devmode_.common.jobFlags & job_flag::kFixedInputBin; }

    std::optional<int32_t> UnlessPrivate(uint32_t item, std::optional<int32_t> value) const {
        return value == Private(item) ? std::nullopt : value;
    }

    std::optional<int32_t> ChangedPublicField(uint32_t item) const {
        const PublicField* mirror = FindPublicField(item);
        if (!mirror || !Has(mirror->bit)) return std::nullopt;
        const int32_t value = ReadField(BytesOf(devmode_.pub), mirror->field);
        return value == 0 ? std::nullopt : UnlessPrivate(item, value);
    }

    // Quality and resolution.

    std::optional<int32_t> RequestedNamedQuality() const {
        if (locked_ || !Can(caps_common::kPublicPrintQuality) || !Has(DM_PRINTQUALITY)) return std::nullopt;
        const short constant = devmode_.pub.dmPrintQuality;
        const bool second = constant == DMRES_MEDIUM && (devmode_.common.extFlags & ext_flag::kSecondMediumQuality);
        for (const PublicQuality& row : kPublicQualities) {
            if (row.constant == constant && row.secondMedium == second) {
                return UnlessPrivate(fid::kPrintQuality, row.quality);
            }
        }
        return std::nullopt;
    }

    bool IsResolutionRequested() const {
        const DEVMODEW& pub = devmode_.pub;
        return Can(caps_common::kPublicPrintQuality) && Has(DM_PRINTQUALITY) && Has(DM_YRESOLUTION) &&
               pub.dmPrintQuality > 0 && pub.dmYResolution > 0 &&
               (pub.dmPrintQuality != devmode_.common.resolutionX || pub.dmYResolution != devmode_.common.resolutionY);
    }

    bool IsRequestedResolution(uint32_t element) const {
        return model_.ElementAttribute(fid::kResolution, element, Attr::kResH) == devmode_.pub.dmPrintQuality &&
               model_.ElementAttribute(fid::kResolution, element, Attr::kResV) == devmode_.pub.dmYResolution;
    }

    std::optional<int32_t> RequestedQuality() const {
        if (!IsResolutionRequested()) return RequestedNamedQuality();
        for (const uint32_t quality : model_.ElementIds(fid::kPrintQuality)) {
            const auto resolution =
                model_.GetRecommendedElement(UICore::MakeElementKey(fid::kPrintQuality, quality), fid::kResolution);
            if (resolution && IsRequestedResolution(*resolution)) return UnlessPrivate(fid::kPrintQuality, quality);
        }
        return std::nullopt;
    }

    std::optional<int32_t> RequestedResolution() const {
        if (!IsResolutionRequested()) return std::nullopt;
        for (const uint32_t element : model_.ElementIds(fid::kResolution)) {
            if (IsRequestedResolution(element) &&
                model_.GetElementStatus(fid::kResolution, element) == UICore::ElementStatus::kSelectable) {
                return element;
            }
        }
        return std::nullopt;
    }

    // Input bin. Its borderless twin has an id of its own, which the model resolves to the same element.

    std::optional<int32_t> RequestedBin() const {
        const auto bin = IsBinFixed() ? std::nullopt : ChangedPublicField(fid::kInputBin);
        if (bin && model_.ElementAttribute(fid::kInputBin, *bin, Attr::kEid) == Private(fid::kInputBin)) {
            return std::nullopt;
        }
        return bin;
    }

    std::optional<int32_t> RequestedBorderless() const {
        if (IsBinFixed() || !Has(DM_DEFAULTSOURCE) || devmode_.pub.dmDefaultSource == 0) return std::nullopt;
        // The bin comes from the DEVMODE, since the model may not have been given it yet.
        const auto bin = RequestedBin();
        const bool known = bin && model_.ElementAttribute(fid::kInputBin, *bin, Attr::kEid);
        const auto twin =
            model_.ElementAttribute(fid::kInputBin, known ? *bin : Private(fid::kInputBin), Attr::kSubEid);
        if (!twin) return std::nullopt;
        return UnlessPrivate(fid::kBorderless, *twin == devmode_.pub.dmDefaultSource);
    }

    // Paper.

    void MakeUnknownPaperCustom() {
        short& paper = devmode_.pub.dmPaperSize;
        if (Can(caps_common::kUnknownPaperIsCustom) && paper != 0 &&
            !model_.IsElementSelectable(fid::kPaperSize, paper)) {
            paper = paper_size::kCustom;
        }
    }

    std::optional<int32_t> RequestedPaper() {
        if (!ChangedPublicField(fid::kPaperSize)) return std::nullopt;
        MakeUnknownPaperCustom();
        return devmode_.pub.dmPaperSize;
    }

    std::optional<int32_t> RequestedCustomSize(uint32_t item) {
        if (!Can(caps_common::kUnknownPaperIsCustom) || !Has(DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH)) {
            return std::nullopt;
        }
        MakeUnknownPaperCustom();
        const DEVMODEW& pub = devmode_.pub;
        if (pub.dmPaperSize != paper_size::kCustom) return std::nullopt;

        const bool width = item == fid::kCustomWidthMm || item == fid::kCustomWidthInch;
        const int32_t side = width ? pub.dmPaperWidth : pub.dmPaperLength;
        if (side <= 0 || side == Private(width ? fid::kCustomWidthMm : fid::kCustomLengthMm)) return std::nullopt;
        return item == fid::kCustomWidthMm || item == fid::kCustomLengthMm ? side : TenthMmToHundredthInch(side);
    }

    // Layout.

    std::optional<int32_t> RequestedCollation() const {
        const short collate = devmode_.pub.dmCollate;
        if (!Has(DM_COLLATE) || (devmode_.common.jobFlags & job_flag::kIgnoresPublicCollate)) return std::nullopt;
        if (collate != DMCOLLATE_FALSE && collate != DMCOLLATE_TRUE) return std::nullopt;
        return UnlessPrivate(fid::kCollate, collate);
    }

    std::optional<int32_t> RequestedOrientation() const {
        const auto value = ChangedPublicField(fid::kOrientation);
        return value && (*value == DMORIENT_PORTRAIT || *value == DMORIENT_LANDSCAPE) ? value : std::nullopt;
    }

    std::optional<int32_t> RequestedTwoSided() const {
        if (!Has(DM_DUPLEX)) return std::nullopt;
        const short mode = devmode_.pub.dmDuplex;
        if (Private(fid::kTwoSided) != two_sided::kOff) {
            return mode == DMDUP_SIMPLEX ? std::optional<int32_t>(two_sided::kOff) : std::nullopt;
        }
        if (mode != DMDUP_VERTICAL && mode != DMDUP_HORIZONTAL) return std::nullopt;
        return model_.IsElement1OfFunction26Allowed() ? two_sided::kAutomatic : two_sided::kManual;
    }

    /// The edge follows the duplex mode, the orientation and the paper's shape, all of which an application may
    /// change, but not under the settings lock.
    int32_t Binding() const {
        const DEVMODEW& pub = devmode_.pub;
        const uint32_t mode = IsBooklet() ? duplex::kLongEdge : locked_ ? Private(fid::kDuplex) : pub.dmDuplex;
        const uint32_t pages = PagesPerSheetOfCode(devmode_.common.pagesPerSheet);
        return model_.ResolveFunction27(mode, Private(fid::kBinding), pages,
                                        locked_ ? Private(fid::kOrientation) : pub.dmOrientation,
                                        locked_ ? Private(fid::kPaperSize) : pub.dmPaperSize);
    }

    const ConverterContext& context_;
    Model& model_;
    DriverDevmode& devmode_;
    const std::optional<UIRegDefaults>& stored_;
    const bool locked_;
    CConvStampInk stamps_;
    mutable CKXRegCtrl loginKey_;
    mutable bool loginKeyAsked_ = false;
    mutable bool loginKeyOpen_ = false;
};

}  // namespace

bool GetItemsFromDevmode(const ConverterContext& context, DriverDevmode& devmode,
                         const std::optional<UIRegDefaults>& stored, const ItemFilter& filter) {
    DevmodeReader reader(context, devmode, stored);
    bool accepted = true;
    for (const uint32_t item : ListItems(context.model)) {
        if (filter.Includes(item) && !reader.GetItemFromDevmode(item)) accepted = false;
    }
    return accepted;
}

}  // namespace ConvDev
