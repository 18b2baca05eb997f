/*
 * Copies public DEVMODE settings from one DEVMODEW to another, field by field from a table. A
 * field moves only if both sides declare it in dmFields, and neither side's dmFields changes.
 */
#include "datamgr/devmode/public_merge.h"

#include "datamgr/items/item_codec.h"

namespace ConvDev {
namespace {

struct MergedField {
    DWORD bits;
    Field field;
};

// Width and length share this mask, so either bit on each side moves both values: DM_PAPERLENGTH
// in the source and DM_PAPERWIDTH in the target are enough.
constexpr DWORD kPaperExtentBits = DM_PAPERLENGTH | DM_PAPERWIDTH;

constexpr MergedField kMergedFields[] = {
    {DM_ORIENTATION, KX_FIELD(DEVMODEW, dmOrientation)},
    {DM_PAPERSIZE, KX_FIELD(DEVMODEW, dmPaperSize)},
    {kPaperExtentBits, KX_FIELD(DEVMODEW, dmPaperWidth)},
    {kPaperExtentBits, KX_FIELD(DEVMODEW, dmPaperLength)},
    {DM_COPIES, KX_FIELD(DEVMODEW, dmCopies)},
    {DM_DEFAULTSOURCE, KX_FIELD(DEVMODEW, dmDefaultSource)},
    {DM_PRINTQUALITY, KX_FIELD(DEVMODEW, dmPrintQuality)},
    {DM_COLOR, KX_FIELD(DEVMODEW, dmColor)},
    {DM_DUPLEX, KX_FIELD(DEVMODEW, dmDuplex)},
    {DM_YRESOLUTION, KX_FIELD(DEVMODEW, dmYResolution)},
    {DM_COLLATE, KX_FIELD(DEVMODEW, dmCollate)},
    {DM_ICMMETHOD, KX_FIELD(DEVMODEW, dmICMMethod)},
    {DM_ICMINTENT, KX_FIELD(DEVMODEW, dmICMIntent)},
    {DM_MEDIATYPE, KX_FIELD(DEVMODEW, dmMediaType)},
};

}  // namespace

void MergePublicFields(const DEVMODEW& source, DEVMODEW& target) {
    for (const auto& [bits, field] : kMergedFields) {
        // The target's own bits count too, so a setting that it does not declare keeps its old
        // value.
        if ((source.dmFields & bits) && (target.dmFields & bits)) {
            WriteField(WritableBytesOf(target), field, ReadField(BytesOf(source), field));
        }
    }
}

}  // namespace ConvDev
