// The settings that the DEVMODE holds twice: in a public field, which applications change, and in a private copy.
#pragma once

#include <windows.h>

#include <cstdint>

#include "datamgr/devmode/layout.h"
#include "datamgr/items/item_codec.h"
#include "uicore/ids.h"

namespace ConvDev {

/// A public field that holds exactly its setting's value.
struct PublicField {
    uint32_t item;
    DWORD bit;  ///< in `dmFields`
    Field field;
    bool writtenWithoutBit = true;
};

inline constexpr PublicField kPublicFields[] = {
    {fid::kMediaType, DM_MEDIATYPE, KX_FIELD(DEVMODEW, dmMediaType)},
    {fid::kOutputColor, DM_COLOR, KX_FIELD(DEVMODEW, dmColor)},
    {fid::kInputBin, DM_DEFAULTSOURCE, KX_FIELD(DEVMODEW, dmDefaultSource)},
    {fid::kPaperSize, DM_PAPERSIZE, KX_FIELD(DEVMODEW, dmPaperSize)},
    {fid::kCopies, DM_COPIES, KX_FIELD(DEVMODEW, dmCopies)},
    {fid::kCollate, DM_COLLATE, KX_FIELD(DEVMODEW, dmCollate)},
    {fid::kOrientation, DM_ORIENTATION, KX_FIELD(DEVMODEW, dmOrientation)},
    {fid::kIcmMethod, DM_ICMMETHOD, KX_FIELD(DEVMODEW, dmICMMethod), false},
    {fid::kIcmIntent, DM_ICMINTENT, KX_FIELD(DEVMODEW, dmICMIntent), false},
    {fid::kDuplex, DM_DUPLEX, KX_FIELD(DEVMODEW, dmDuplex)},
};

constexpr const PublicField* FindPublicField(uint32_t item) {
    const auto* row = std::ranges::find(kPublicFields, item, &PublicField::item);
    return row != std::end(kPublicFields) ? row : nullptr;
}

/// The qualities that `dmPrintQuality` names by a constant. Any other is named by its resolution.
struct PublicQuality {
    uint32_t quality;
    short constant;
    bool secondMedium = false;
};

inline constexpr PublicQuality kPublicQualities[] = {
    {print_quality::kDraft, DMRES_DRAFT},        {print_quality::kLow, DMRES_LOW},
    {print_quality::kStandard, DMRES_MEDIUM},    {print_quality::kHigh, DMRES_HIGH},
    {print_quality::kVivid, DMRES_MEDIUM, true},
};

}  // namespace ConvDev
