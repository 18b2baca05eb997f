/*
 * Computes the printable area of the selected paper and writes it as a property with a nested
 * area. `LoadOptions` reads paper, margins and orientation from the settings model, converts them
 * to microns and fills `area_`, which `WriteProperties` then writes out, so loading has to come
 * first. The ink class hooks in twice: its `GetPaperMargins` is called virtually from the common
 * `LoadOptions` and drops the margins for borderless printing, and its own `LoadOptions` enlarges
 * the finished area when the expansion method retains the size.
 */
#include "ptprovider/keywords/imageable_size.h"

#include <utility>

#include "datamgr/data_manager.h"
#include "datamgr/log_printer.h"
#include "uicore/ids.h"
#include "uicore/validation/validator.h"

namespace PTProvider {
namespace {

using enum Namespace;

/// Of an expansion in dots, when the printer states no base resolution.
constexpr uint32_t kFallbackBaseResolution = 3600;
// An inch is 25.4 mm, which makes 254 tenths of a millimetre.
constexpr uint32_t kTenthsPerInch = 254;

}  // namespace

CPageImageableSizeCommon::CPageImageableSizeCommon(CPTDataManagerCommon& data)
    : CPTKeywordManagerBase(NameIn(kKeywords, L"PageImageableSize"), 0) {
    Initialize(&data, 0);
}

HRESULT CPageImageableSizeCommon::GetPaperMargins(UICore::Fid fid, UICore::Eid eid, UICore::PaperMargins& margins) {
    const auto* model = Data()->GetHub()->GetUICore();
    if (!model) return E_FAIL;
    const auto read = model->GetPaperMargins(fid, eid).AsOptional();
    if (!read) return E_FAIL;
    margins = *read;
    // With the page turned by 180 degrees the margins trade places with their opposites: left 30
    // and right 50 become left 50 and right 30. `margins` is written only once the read has
    // succeeded.
    if (model->GetCurrentElement(fid::kRotate180).value_or(0) == toggle::kOn) {
        std::swap(margins.left, margins.right);
        std::swap(margins.top, margins.bottom);
    }
    return S_OK;
}

HRESULT CPageImageableSizeCommon::LoadOptions() {
    const auto* model = Data()->GetHub()->GetUICore();
    if (!model) return E_FAIL;
    // Cleared before the reads, so a paper or margin that can't be read leaves zeros and not the
    // area of an earlier paper.
    area_ = {};
    const auto paper = model->GetCurrentElement(fid::kPaperSize);
    const auto size = paper ? model->GetPaperDimensions(fid::kPaperSize, *paper).AsOptional() : std::nullopt;
    UICore::PaperMargins margins;
    const auto orientation = model->GetCurrentElement(fid::kOrientation);
    // `size` is tested first because it is set only when `paper` is; that makes the later `*paper`
    // valid.
    if (!size || !orientation || FAILED(GetPaperMargins(fid::kPaperSize, *paper, margins))) return E_FAIL;
    const int32_t w = Microns(size->width), h = Microns(size->length);
    const int32_t l = Microns(margins.left), t = Microns(margins.top), r = Microns(margins.right),
                  b = Microns(margins.bottom);
    // Margins belong to the upright paper, so landscape exchanges the axes of size, origin and
    // extent together. A paper of 210000 by 297000 microns with side margins of 3000 and top and
    // bottom margins of 5000 gives origin 3000, 5000 and extent 204000 by 287000; in landscape it
    // gives size 297000 by 210000, origin 5000, 3000 and extent 287000 by 204000.
    if (*orientation != orientation::kLandscape) {
        area_ = {w, h, l, t, w - (r + l), h - (b + t)};
    } else {
        area_ = {h, w, t, l, h - (b + t), w - (r + l)};
    }
    optionsLoaded_ = true;
    return S_OK;
}

// Each step runs only if the one before succeeded, and the first failure is returned; elements
// added up to then stay in the document. Size goes directly under `node`, origin and extent under
// the nested `ImageableArea`.
HRESULT CPageImageableSizeCommon::WriteProperties(const XmlNode& node, const SKeywordOption*) {
    if (!node) return E_INVALIDARG;
    CPTXmlHandler& xml = *Xml();
    const auto integer = [&](const XmlNode& parent, std::wstring_view local, int32_t value) {
        return xml.AddIntegerProperty(Kind::kProperty, parent, NameIn(kKeywords, local), value);
    };
    HRESULT result = integer(node, L"ImageableSizeWidth", area_.sizeWidth);
    if (SUCCEEDED(result)) result = integer(node, L"ImageableSizeHeight", area_.sizeHeight);
    XmlNode area;
    if (SUCCEEDED(result)) {
        result = xml.CreateProperty(node, NameIn(kKeywords, L"ImageableArea"), Placement::kAppend, area);
    }
    if (SUCCEEDED(result)) result = integer(area, L"OriginWidth", area_.originWidth);
    if (SUCCEEDED(result)) result = integer(area, L"OriginHeight", area_.originHeight);
    if (SUCCEEDED(result)) result = integer(area, L"ExtentWidth", area_.extentWidth);
    if (SUCCEEDED(result)) result = integer(area, L"ExtentHeight", area_.extentHeight);
    return result;
}

HRESULT CPageImageableSizeInk::GetPaperMargins(UICore::Fid fid, UICore::Eid eid, UICore::PaperMargins& margins) {
    const HRESULT read = CPageImageableSizeCommon::GetPaperMargins(fid, eid, margins);
    if (FAILED(read)) return read;
    // Applied after the common read, so the rotation swap has no effect on borderless paper. The
    // origin then becomes 0, 0 and the extent equals the size.
    if (Model()->GetCurrentElement(fid::kBorderless).value_or(0) == toggle::kOn) margins = {};
    return S_OK;
}

HRESULT CPageImageableSizeInk::LoadOptions() {
    const HRESULT common = CPageImageableSizeCommon::LoadOptions();
    if (FAILED(common)) return common;
    DataMgr::CDataManagerInk* hub = Data()->GetHub();
    const UICore::CUICore* model = Model();
    const DataMgr::CLogPrinterInk* printer = hub->GetLogPrinter();
    const auto paper = model->GetCurrentElement(fid::kPaperSize);
    const auto orientation = model->GetCurrentElement(fid::kOrientation);
    if (!printer || !paper || !orientation) return common;
    const bool borderless = model->GetCurrentElement(fid::kBorderless).value_or(0) == toggle::kOn;
    const auto level = model->GetCurrentElement(fid::kExpansionLevel).value_or(expansion_level::kStandard);
    const bool retainSize = model->GetCurrentElement(fid::kExpansionMethod).value_or(expansion_method::kAutoExpand) ==
                            expansion_method::kRetainSize;
    // From here on, whatever prevents an enlargement returns the common result, leaving the plain
    // borderless area in place as a valid answer.
    if (!borderless || !retainSize) return common;

    const auto expansion = static_cast<uint32_t>(
        model->ElementAttribute(fid::kPaperSize, *paper, UICore::Attr::kExpansionidRetsize).value_or(0));
    std::optional<DataMgr::MarginEntry> entry;
    // The first entry that matches both the paper's expansion id and the current level wins;
    // filling `entry` ends the loop.
    for (size_t i = 0; i < printer->expansionNumber && !entry; ++i) {
        const auto candidate = printer->GetMarginEntry(i);
        if (candidate && candidate->eid == expansion && candidate->level == level) entry = candidate;
    }
    if (!entry) return common;
    int32_t horizontal = 0, vertical = 0;
    // Only unit 0 is converted from dots. With another unit both amounts stay 0 and the area is
    // not enlarged.
    if (printer->expansionUnit == 0) {
        // A printer that states no base resolution has the finest one of the family.
        const uint32_t dpi = printer->baseResolution != 0 ? printer->baseResolution : kFallbackBaseResolution;
        // Adding half of `dpi` rounds to the nearest tenth: 600 dots at 3600 dpi give (152400 +
        // 1800) / 3600 = 42, or 4200 microns.
        const auto tenths = [&](uint32_t dots) {
            return static_cast<int32_t>((dots * kTenthsPerInch + dpi / 2) / dpi);
        };
        horizontal = Microns(tenths(uint32_t{entry->margins.left} + entry->margins.right));
        vertical = Microns(tenths(uint32_t{entry->margins.top} + entry->margins.bottom));
    }
    // `area_` is already turned for landscape while the entry's margins are not, so the amounts
    // must be swapped before they are added.
    if (*orientation == orientation::kLandscape) std::swap(horizontal, vertical);
    // Size and extent grow by the same amount and so remain equal; the origin stays at 0, since
    // the margins are zero here.
    area_.sizeWidth += horizontal;
    area_.extentWidth += horizontal;
    area_.sizeHeight += vertical;
    area_.extentHeight += vertical;
    return common;
}

}  // namespace PTProvider
