/*
 * Copies settings from the model into a DEVMODE and keeps the driver's private blocks and the
 * Windows public fields in step. SetItemsToDevmode orders the settings that depend on one another,
 * then hands them one at a time to a DevmodeWriter, which has separate paths for stamp,
 * additional, text and number items. A number goes to its private field through EncodeItem, then
 * to its public mirror, and last to a handler for whatever else follows from it, such as paper
 * extents. The handlers read other settings from the model rather than from the DEVMODE.
 */
#include "datamgr/items/devmode_writer.h"

#include <algorithm>

#include "datamgr/items/additional_data.h"
#include "datamgr/items/conv_stamp.h"
#include "datamgr/items/item_ranges.h"
#include "datamgr/items/item_table.h"
#include "datamgr/items/public_fields.h"
#include "datamgr/log_printer.h"

namespace ConvDev {
namespace {

using UICore::Attr;

/// Brings the members of `sequence` into its order, in the places that they hold among the items.
void KeepInSequence(std::vector<uint32_t>& items, const std::vector<uint32_t>& sequence) {
    const auto rank = [&](uint32_t item) { return std::ranges::find(sequence, item); };
    const auto isMember = [&](uint32_t item) { return rank(item) != sequence.end(); };

    // The members are taken out, sorted by rank and put back into the slots they came from, so the
    // other items do not move: with the sequence A, B the list B, X, A becomes A, X, B.
    std::vector<uint32_t> members;
    std::ranges::copy_if(items, std::back_inserter(members), isMember);
    std::ranges::sort(members, {}, rank);
    auto next = members.begin();
    for (uint32_t& item : items) {
        if (isMember(item)) item = *next++;
    }
}

void OrderDependentItems(std::vector<uint32_t>& items) {
    // SetBorderlessBin writes dmDefaultSource, so it has to run after anything that the input bin
    // puts there.
    KeepInSequence(items, {fid::kInputBin, fid::kBorderless});
    // The confidential setting decides whether the other two may touch the bit and the kind they
    // share. When it is switched off, the kind must then be replaced before kStoredJob, which
    // EncodeIrregular ignores while the kind still reads confidential.
    KeepInSequence(items, {fid::kConfidentialJob, fid::kStoredJobKind, fid::kStoredJob});
    for (const Stamp::Family family : {Stamp::Family::kA, Stamp::Family::kB}) {
        std::vector<uint32_t> sequence;
        for (const StampRow& row : GetStampFamilyInfo(family).rows) sequence.push_back(row.fid);
        KeepInSequence(items, sequence);
    }
}

class DevmodeWriter {
public:
    DevmodeWriter(const ConverterContext& context, DriverDevmode& devmode, ValueSource source)
        : context_(context), model_(context.model), devmode_(devmode), source_(source), stamps_(context.model) {}

    bool SetItemToDevmode(uint32_t item) {
        if (IsStampItem(item)) return stamps_.SetStampItem(devmode_, item, source_);
        if (IsAdditionalItem(item)) {
            return SetAdditionalItem(devmode_.additional, afdata_type::kDevmode, model_, item, source_);
        }
        // An item without a field here counts as written, so a list may contain settings that are
        // stored elsewhere without ending the walk.
        if (!HasDevmodeField(item)) return true;

        if (IsTextItem(item)) {
            const auto text = ReadText(model_, item, source_);
            if (text) EncodeTextItem(devmode_, item, *text);
            return text.has_value();
        }
        if (IsTextFunction(model_, item)) return true;
        const auto value = ReadNumber(model_, item, source_);
        // A value that cannot be read leaves the DEVMODE as it was for this item and reports
        // failure.
        if (value) SetNumber(item, *value);
        return value.has_value();
    }

private:
    /// Another setting that this one depends on; 0 when the model lacks it.
    uint32_t Value(uint32_t item) const { return ReadNumber(model_, item, source_).value_or(0); }

    uint16_t Attribute(uint32_t item, uint32_t element, Attr id) const {
        return static_cast<uint16_t>(model_.ElementAttribute(item, element, id).value_or(0));
    }

    bool HasPublicQuality() const { return context_.logPrinter.capsCommon & caps_common::kPublicPrintQuality; }

    void SetNumber(uint32_t item, int32_t value) {
        const bool posterDetail = item == fid::kPosterSkippedTiles || item == fid::kPosterGuides;
        // With the poster off, its details are reset whatever the model holds: skipped tiles
        // become 0, which EncodeItem stores as the full tile mask 0xFFFF.
        if (posterDetail && Value(fid::kPoster) == poster::kOff) value = 0;
        EncodeItem(devmode_, item, value);

        const PublicField* mirror = FindPublicField(item);
        // A public field is normally written only if its dmFields bit is set. This comes before
        // the switch, so that a handler writing the same field has the last word.
        if (mirror && (mirror->writtenWithoutBit || (devmode_.pub.dmFields & mirror->bit))) {
            WriteField(WritableBytesOf(devmode_.pub), mirror->field, value);
        }

        switch (item) {
            case fid::kPrintQuality: return SetPublicQuality(value);
            case fid::kResolution: return SetResolution(value);
            case fid::kPaperSize: return SetPaperExtent(value);
            case fid::kOutputPaper: return SetOutputPaper(value);
            case fid::kPublicColor: return SetPublicColor(value);
            case fid::kQuietMode: return SetQuietModeFeed(value);
            case fid::kBorderless: return SetBorderlessBin(value);
            default: return;
        }
    }

    static const PublicQuality* FindPublicQuality(uint32_t quality) {
        const auto* row = std::ranges::find(kPublicQualities, quality, &PublicQuality::quality);
        return row != std::end(kPublicQualities) ? row : nullptr;
    }

    void SetPublicQuality(uint32_t quality) {
        if (!HasPublicQuality()) return;
        const PublicQuality* named = FindPublicQuality(quality);
        // A quality without a public constant clears the flag but leaves both public fields to
        // SetResolution.
        SetBits(devmode_.common.extFlags, ext_flag::kSecondMediumQuality, named && named->secondMedium);
        if (named) devmode_.pub.dmPrintQuality = devmode_.pub.dmYResolution = named->constant;
    }

    void SetResolution(uint32_t element) {
        const uint16_t x = Attribute(fid::kResolution, element, Attr::kResH);
        const uint16_t y = Attribute(fid::kResolution, element, Attr::kResV);
        devmode_.common.resolutionLevel = Attribute(fid::kResolution, element, Attr::kLevel);
        // The private resolution is replaced as a pair or not at all; the level above is written
        // in either case.
        if (x != 0 && y != 0) {
            devmode_.common.resolutionX = x;
            devmode_.common.resolutionY = y;
        }
        // A named quality owns these two public fields. It is looked up in the model, so the
        // result is the same whether quality or resolution comes first in the list.
        if (HasPublicQuality() && FindPublicQuality(Value(fid::kPrintQuality))) return;
        devmode_.pub.dmPrintQuality = static_cast<short>(x);
        devmode_.pub.dmYResolution = static_cast<short>(y);
    }

    /// Nothing unless both sides are known.
    std::optional<PaperExtent> ExtentOf(uint32_t item, uint32_t paper) const {
        const PaperExtent extent =
            paper == paper_size::kCustom
                ? PaperExtent{static_cast<uint16_t>(Value(fid::kCustomWidthMm)),
                              static_cast<uint16_t>(Value(fid::kCustomLengthMm))}
                : PaperExtent{Attribute(item, paper, Attr::kPaperWidth), Attribute(item, paper, Attr::kPaperLength)};
        // Value and Attribute give 0 for what the model lacks, so a missing side ends up here too,
        // and the callers then keep the extent already stored.
        if (extent.width == 0 || extent.length == 0) return std::nullopt;
        return extent;
    }

    void SetPaperExtent(uint32_t paper) {
        const auto extent = ExtentOf(fid::kPaperSize, paper);
        if (!extent) return;
        devmode_.common.paperExtent = *extent;
        devmode_.pub.dmPaperWidth = static_cast<short>(extent->width);
        devmode_.pub.dmPaperLength = static_cast<short>(extent->length);
    }

    /// Without zoom the document's own paper is what comes out.
    void SetOutputPaper(uint32_t outputPaper) {
        const bool zoomed = Value(fid::kZoom) != zoom::kOff;
        const uint32_t paper = zoomed ? outputPaper : Value(fid::kPaperSize);
        // Replaces the number that EncodeItem has just stored, which is the chosen output paper
        // even when zoom is off.
        devmode_.common.outputPaper = static_cast<uint16_t>(paper);
        if (const auto extent = ExtentOf(zoomed ? fid::kOutputPaper : fid::kPaperSize, paper)) {
            devmode_.common.outputPaperExtent = *extent;
        }
    }

    /// Where the output is monochrome whatever the user wants, applications may still be asked to draw in colour.
    void SetPublicColor(int32_t color) {
        if (context_.option == ConverterOption::kDeviceContext) return;
        const auto status = model_.GetElementStatus(fid::kOutputColor, output_color::kColor);
        const bool colorOffered = status != UICore::ElementStatus::kHidden && status != UICore::ElementStatus::kMissing;
        // If colour is on offer, a monochrome device or the colour lock forces monochrome; if it
        // is not, the output colour itself tells. When nothing is forced, this handler leaves
        // dmColor alone.
        const bool forcedMonochrome = colorOffered ? IsMonochromeDevice() || Value(fid::kOutputColorLock) == toggle::kOn
                                                   : Value(fid::kOutputColor) == output_color::kMonochrome;
        if (forcedMonochrome) devmode_.pub.dmColor = static_cast<short>(color);
    }

    bool IsMonochromeDevice() const {
        const uint32_t kind = Value(fid::kDeviceClass);
        return kind == device_class::kMonochrome || kind == device_class::kWideMonochrome ||
               kind == device_class::kFineMonochrome || kind == device_class::kWideFineMonochrome;
    }

    void SetQuietModeFeed(uint32_t mode) {
        // EncodeIrregular has cleared fast feed for these two modes, and it must stay cleared. For
        // other modes the flag is only added, never removed, so a fast feed set by its own item
        // survives.
        if (mode == quiet_mode::kOn || mode == quiet_mode::kQuieter) return;
        if (Attribute(fid::kQuietMode, mode, Attr::kFlag) & quiet_mode_flag::kFastFeed) {
            devmode_.model.speedFlags |= speed_flag::kFastFeed;
        }
    }

    /// Applications see borderless printing as a bin of its own.
    void SetBorderlessBin(uint32_t borderless) {
        if (borderless != toggle::kOn || !(devmode_.pub.dmFields & DM_DEFAULTSOURCE)) return;
        if (const auto bin = model_.ElementAttribute(fid::kInputBin, Value(fid::kInputBin), Attr::kSubEid)) {
            devmode_.pub.dmDefaultSource = static_cast<short>(*bin);
        }
    }

    // The writer keeps references to the context, its model and the DEVMODE, so all three must
    // outlive it.
    const ConverterContext& context_;
    const Model& model_;
    DriverDevmode& devmode_;
    const ValueSource source_;
    CConvStampInk stamps_;
};

}  // namespace

bool SetItemsToDevmode(const ConverterContext& context, DriverDevmode& devmode, std::vector<uint32_t> items,
                       ValueSource source) {
    // The list was passed by value, so this reordering does not reach the caller.
    OrderDependentItems(items);
    DevmodeWriter writer(context, devmode, source);
    // Items written before a failure stay written; an empty list succeeds.
    return std::ranges::all_of(items, [&](uint32_t item) { return writer.SetItemToDevmode(item); });
}

}  // namespace ConvDev
