// Whether an element's "default" or "logical" holds. The dependent forms carry a control word with one byte for
// each group of devices; within a byte a bit stands for a device class or for a printer language.
#include "uicore/nodes/node.h"

namespace UICore {
namespace {

constexpr unsigned kByteBits = 8;

// The bit must be below 32, since a longer shift is undefined.
constexpr bool HasBit(uint32_t word, unsigned bit) {
    return ((word >> bit) & 1U) != 0;
}

// Callers subtract 1 from the class. This test keeps class 0 from wrapping round to a huge bit
// number.
constexpr bool IsKnownClass(Eid deviceClass) {
    return deviceClass >= device_class::kColor && deviceClass <= device_class::kWideFineMonochrome;
}

// The eight classes count through three properties: monochrome, wide and fine.
constexpr bool IsMonochromeClass(Eid deviceClass) {
    // The class less one holds the properties in bits 0 to 2. Class 6 gives 5, binary 101:
    // monochrome and fine, but not wide.
    return IsKnownClass(deviceClass) && HasBit(deviceClass - 1, 0);
}
constexpr bool IsWideClass(Eid deviceClass) {
    return IsKnownClass(deviceClass) && HasBit(deviceClass - 1, 1);
}
constexpr bool IsFineClass(Eid deviceClass) {
    return IsKnownClass(deviceClass) && HasBit(deviceClass - 1, 2);
}

// The page and PCL values are tested as bits, so 9 and 33 pass as well as 8 and 32. Raster V3 is
// 17 and has neither bit, so it is compared by value.
constexpr bool IsPageLanguage(Eid language) {
    return (language & printer_language::kPage) != 0 || language == printer_language::kRasterV3 ||
           (language & printer_language::kPcl) != 0;
}

/// Later printer models count only two of the languages with the page bit as page languages.
constexpr bool IsPageLanguageOfLaterModel(Eid language) {
    // A value such as 10, which has the page bit, passes the test above but not this one.
    return language == printer_language::kPage || language == printer_language::kPage + 1 ||
           language == printer_language::kRasterV3 || (language & printer_language::kPcl) != 0;
}

// Class 3 in byte 1 reads bit 1 * 8 + 3 - 1 = 10. An unknown class never matches.
constexpr bool HasClassBit(uint32_t control, unsigned byte, Eid deviceClass) {
    return IsKnownClass(deviceClass) && HasBit(control, byte * kByteBits + deviceClass - 1);
}

// A language can match through more than one bit: 40 has both the page and the PCL bit, and either
// one set in the byte is enough. Plain raster, 3, matches none, so the result is false whatever
// the control word holds.
constexpr bool HasLanguageBit(uint32_t control, unsigned byte, Eid language) {
    enum LanguageBit : unsigned { kPhoto, kPage, kRasterV2, kRasterV3, kPcl, kNoLanguage = 7 };
    const uint32_t bits = control >> (byte * kByteBits);
    return (language == printer_language::kPhoto && HasBit(bits, kPhoto)) ||
           ((language & printer_language::kPage) != 0 && HasBit(bits, kPage)) ||
           (language == printer_language::kRasterV2 && HasBit(bits, kRasterV2)) ||
           (language == printer_language::kRasterV3 && HasBit(bits, kRasterV3)) ||
           ((language & printer_language::kPcl) != 0 && HasBit(bits, kPcl)) ||
           (language == printer_language::kNone && HasBit(bits, kNoLanguage));
}

// Gives 0 or 1 for the lower pair and 2 or 3 for the upper pair, so the bit numbers built from it
// stay below 32.
constexpr unsigned ByteOf(bool second, bool upperPair = false) {
    return (upperPair ? 2U : 0U) + (second ? 1U : 0U);
}

}  // namespace

bool CCoreBaseInfo::IsDefault(const DefaultContext& context) const {
    const auto value = GetIntAttribute(Attr::kDefault);
    if (!value) return false;
    // Without a control word the device-dependent forms find no bit set and are false.
    const uint32_t control = GetUIntAttribute(Attr::kDefaultCtrlval).value_or(0);
    switch (static_cast<BoolValue>(*value)) {
        case BoolValue::kTrue: return true;
        case BoolValue::kTrueMdlpdldep:
            // Page language 8 with class 1 reads byte 1, bit 8, so the control word must contain
            // 0x100.
            return HasClassBit(control, ByteOf(IsPageLanguage(context.printerLanguage)), context.deviceClass);
        case BoolValue::kTrueMrespdldep:
            // An unknown class counts as not fine here and reads byte 0, whereas the class form
            // above fails for it.
            return HasLanguageBit(control, ByteOf(IsFineClass(context.deviceClass)), context.printerLanguage);
        case BoolValue::kTrueMcolpdldep:
            return HasLanguageBit(control, ByteOf(IsMonochromeClass(context.deviceClass)), context.printerLanguage);
        case BoolValue::kTrueInch: return context.inches;
        case BoolValue::kTrueMili: return !context.inches;
        case BoolValue::kTrueWW: return context.region == L'W';
        case BoolValue::kTrueJP: return context.region == L'J';
        case BoolValue::kTrueOVT: return context.region == L'A';
        default: return false;
    }
}

bool CCoreBaseInfo::EvaluateLogical(const LogicalContext& context) const {
    const auto value = GetIntAttribute(Attr::kLogical);
    if (!value) return false;
    const uint32_t control = GetUIntAttribute(Attr::kLogicalCtrlval).value_or(0);
    // Every model but the first reads the upper two bytes of the control word, so one word can
    // answer differently for both groups.
    const bool laterModel = context.printerModel != LogicalContext::kFirstPrinterModel;
    const Eid language = context.printerLanguage;
    switch (static_cast<BoolValue>(*value)) {
        case BoolValue::kTrue: return true;
        case BoolValue::kTrueMdlpdldep: {
            const bool page = laterModel ? IsPageLanguageOfLaterModel(language) : IsPageLanguage(language);
            // A later model with a page language and class 2 reads byte 3, bit 25, which is
            // 0x2000000.
            return HasClassBit(control, ByteOf(page, laterModel), context.deviceClass);
        }
        case BoolValue::kTrueMsizpdldep:
            // On the first model, wide class 3 with language 17 reads byte 1, bit 11, which is
            // 0x800.
            return HasLanguageBit(control, ByteOf(IsWideClass(context.deviceClass), laterModel), language);
        // Here the whole control word is a mask of input bins, with no division into bytes; one
        // common bit is enough.
        case BoolValue::kTrueInbindep: return (control & context.inputBinMask) != 0;
        default: return false;
    }
}

}  // namespace UICore
