// DrvDeviceCapabilities: one row for each capability that the driver answers.
#include <algorithm>
#include <cstring>

#include "datamgr/devmode/layout.h"
#include "ddi/capabilities/function_reader.h"
#include "ddi/capabilities/light_reader.h"
#include "ddi/dispatcher.h"
#include "platform/text.h"
#include "uicore/ids.h"

namespace DDI {
namespace {

using DataMgr::CLogPrinterInk;
using UICore::Attr;
using Reader = CFunctionCapCommon;

// `GDI_ERROR` is 0xFFFFFFFF, which a caller of `DeviceCapabilities` sees as -1.
constexpr DWORD kFailure = GDI_ERROR;
// `DC_ORIENTATION` is answered with the degrees by which portrait is turned counterclockwise to
// give landscape.
constexpr DWORD kLandscapeRotation = 270;
constexpr DWORD kKilobytesPerMegabyte = 1024;
constexpr DWORD kNupValues[] = {1, 2, 4, 9, 16};

/// Characters in one entry of a list of names.
constexpr size_t kBinNameLength = 24;
// The name lengths are part of the `DeviceCapabilities` contract and serve as the stride through
// the caller's buffer; another value would shift each entry after the first.
constexpr size_t kPersonalityLength = 32;
constexpr size_t kNameLength = 64;

// What one call hands to its answer function. The interface passes no buffer length, so the caller
// must have sized `out` from the number that an earlier call answered.
struct Query {
    HANDLE printer;
    void* out;  ///< null when the caller only asks for the number of entries
    const DEVMODEW* devmode;

    // The type of `entry` sets the stride: a WORD at index 3 lands at byte 6, a DWORD at byte 12.
    // Callers must therefore pass exactly the type that the capability prescribes.
    template <class Entry>
    void Write(size_t index, const Entry& entry) const {
        if (out) std::memcpy(static_cast<Entry*>(out) + index, &entry, sizeof entry);
    }
    // Needs a buffer, so callers reach it only after a check of `out`. Entry 2 of a list with 24
    // characters per name begins at character 48.
    std::span<wchar_t> NameAt(size_t index, size_t length) const {
        return {static_cast<wchar_t*>(out) + index * length, length};
    }
};

// Answers from the settings.

template <auto Ask, DWORD Failure = kFailure>
DWORD FromSettings(const Query& query) {
    // The reader lives for this one answer, and `Ask` runs only once `Init` has succeeded, as the
    // reader requires. `Failure` is the answer when it has not: 0 for `DC_PRINTERMEM`, `GDI_ERROR`
    // for the other rows.
    Reader reader;
    return reader.Init(query.printer, query.devmode) ? Ask(reader, query) : Failure;
}

/// Calls `write(index, element)` for each entry when the caller gave a buffer, and answers their number.
template <class WriteEntry>
DWORD List(const Query& query, const ElementListing& elements, WriteEntry write) {
    // A listing that is nothing is a failure, while an empty one is a proper answer of 0 entries.
    if (!elements) return kFailure;
    for (size_t i = 0; query.out && i < elements->size(); ++i) write(i, (*elements)[i]);
    return static_cast<DWORD>(elements->size());
}

// `Id` is the width of an entry in the caller's buffer: WORD for papers and bins, DWORD for media
// types. The cast keeps only the low 16 bits of an id in a WORD list.
template <class Id>
DWORD ListIds(const Query& query, const ElementListing& elements) {
    return List(query, elements, [&](size_t i, ListedElement element) { query.Write(i, static_cast<Id>(element.id)); });
}

/// An entry without a name keeps its place, empty, so that no earlier content of the buffer passes for a name.
DWORD ListNames(Reader& reader, const Query& query, uint32_t fid, const ElementListing& elements, size_t length) {
    return List(query, elements, [&](size_t i, ListedElement element) {
        const std::span<wchar_t> entry = query.NameAt(i, length);
        std::ranges::fill(entry, L'\0');
        if (const auto name = reader.GetElementName(fid, element)) SafeCopyString(entry, *name);
    });
}

// Each entry is a POINT, two LONGs with `x` first, which is the layout of both `DC_PAPERSIZE` and
// `DC_ENUMRESOLUTIONS`.
DWORD ListPairs(Reader& reader, const Query& query, uint32_t fid, const ElementListing& elements, Attr x, Attr y) {
    return List(query, elements, [&](size_t i, ListedElement element) {
        query.Write(i, reader.GetAttributePair(fid, element.id, x, y));
    });
}

// Callers match ids, names and sizes by position. `DC_PAPERS`, `DC_PAPERNAMES` and `DC_PAPERSIZE`
// must therefore go through the same `GetEnabledElements` listing; a filter added to one alone
// would pair names with the wrong papers.
template <uint32_t Fid, class Id>
DWORD EnabledIds(Reader& reader, const Query& query) {
    return ListIds<Id>(query, reader.GetEnabledElements(Fid));
}

template <uint32_t Fid>
DWORD EnabledNames(Reader& reader, const Query& query) {
    return ListNames(reader, query, Fid, reader.GetEnabledElements(Fid), kNameLength);
}

DWORD PaperSizes(Reader& reader, const Query& query) {
    return ListPairs(reader, query, fid::kPaperSize, reader.GetEnabledElements(fid::kPaperSize), Attr::kPaperWidth,
                     Attr::kPaperLength);
}

DWORD MediaReady(Reader& reader, const Query& query) {
    return ListNames(reader, query, fid::kPaperSize, reader.GetMediaReady(), kNameLength);
}

// Shares `GetInputBins` with `BinNames`, so that both lists have the same order and length. A
// borderless twin takes an entry of its own in each.
DWORD Bins(Reader& reader, const Query& query) {
    return ListIds<WORD>(query, reader.GetInputBins());
}

DWORD BinNames(Reader& reader, const Query& query) {
    return ListNames(reader, query, fid::kInputBin, reader.GetInputBins(), kBinNameLength);
}

DWORD Resolutions(Reader& reader, const Query& query) {
    return ListPairs(reader, query, fid::kResolution, reader.GetResolutions(), Attr::kResH, Attr::kResV);
}

// The values are taken from the start of the table, as many as the model shows layouts: three
// layouts write 1, 2 and 4. The `min` keeps the index inside the table.
DWORD Nup(Reader& reader, const Query& query) {
    const size_t count = reader.CountNupValues();
    for (size_t i = 0; i < std::min(count, std::size(kNupValues)); ++i) query.Write(i, kNupValues[i]);
    return static_cast<DWORD>(count);
}

// `Get` yields width and length packed in one DWORD, so this is a value and not a count, and `out`
// is not used.
template <auto Get>
DWORD Extent(Reader& reader, const Query&) {
    return (reader.*Get)().value_or(kFailure);
}

template <auto Test>
DWORD Whether(Reader& reader, const Query&) {
    return (reader.*Test)();
}

// Asks for a usable function, so a disabled or locked collate answers 0. The tests behind
// `Whether` are content with a function that is shown.
DWORD Collate(Reader& reader, const Query&) {
    return reader.IsFunctionEnabled(fid::kCollate);
}

// The model's value counts megabytes and the answer kilobytes: 512 becomes 524288. A model without
// the value answers 0.
DWORD Memory(Reader& reader, const Query&) {
    return static_cast<DWORD>(reader.GetValue(fid::kPrinterMemory).value_or(0)) * kKilobytesPerMegabyte;
}

// Answers from the model alone.

DWORD Fields(const Query& query) {
    // A model that cannot be loaded and one that gives no fields both fall back to the standard
    // set, so with a printer handle this row does not fail.
    CLightFunctionCapInk reader;
    const DWORD fields = reader.Init(query.printer) ? reader.GetInstallFields() : 0;
    return fields != 0 ? fields : ConvDev::kStandardFields;
}

// A missing limit is a failure here, whereas `PrintRate` turns a missing rate into 0.
DWORD Copies(const Query& query) {
    CLightFunctionCapInk reader;
    const auto maximum = reader.Init(query.printer) ? reader.GetMaximum(fid::kCopies) : std::nullopt;
    return maximum ? static_cast<DWORD>(*maximum) : kFailure;
}

// `Rate` points to the member to read, which lets the three print-rate capabilities share one
// function.
template <int32_t CLogPrinterInk::*Rate>
DWORD PrintRate(const Query& query) {
    CLightFunctionCapInk reader;
    return reader.Init(query.printer) ? reader.GetPrintRate(Rate).value_or(0) : 0;
}

// The answer is 1 with or without a buffer, since a printer has a single personality here; a
// caller can size its buffer from the first call.
DWORD Personality(const Query& query) {
    CLightFunctionCapInk reader;
    if (!reader.Init(query.printer)) return kFailure;
    if (query.out) SafeCopyString(query.NameAt(0, kPersonalityLength), reader.GetPersonality());
    return 1;
}

// Answers that every model shares.

template <DWORD Value>
DWORD Fixed(const Query&) {
    return Value;
}

// There are no dependent files. The count is 0, yet a given buffer still receives a terminator, so
// it reads as an empty string.
DWORD FileDependencies(const Query& query) {
    query.Write(0, L'\0');
    return 0;
}

// What a row does when the printer handle is null: fail with `ERROR_INVALID_PARAMETER`, fail
// without setting an error, or answer as usual. `kAnswers` suits only a function that never uses
// `query.printer`.
enum class WithoutPrinter { kInvalidParameter, kFails, kAnswers };

// Rows through `FromSettings` depend on the queue's settings and the DEVMODE; the others depend on
// the model alone or are constants. The search stops at the first match, so an index belongs in
// the table once.
constexpr struct Capability {
    WORD index;
    DWORD (*answer)(const Query&);
    WithoutPrinter withoutPrinter = WithoutPrinter::kInvalidParameter;
} kCapabilities[] = {
    {DC_FIELDS, Fields},
    {DC_PAPERS, FromSettings<EnabledIds<fid::kPaperSize, WORD>>},
    {DC_PAPERSIZE, FromSettings<PaperSizes>},
    {DC_MINEXTENT, FromSettings<Extent<&Reader::GetMinExtent>>},
    {DC_MAXEXTENT, FromSettings<Extent<&Reader::GetMaxExtent>>},
    {DC_BINS, FromSettings<Bins>},
    {DC_DUPLEX, FromSettings<Whether<&Reader::IsDuplexDevice>>},
    {DC_SIZE, Fixed<ConvDev::kPublicSize>, WithoutPrinter::kFails},
    {DC_EXTRA, Fixed<ConvDev::kPrivateSize>},
    {DC_VERSION, Fixed<ConvDev::kSpecVersion>, WithoutPrinter::kFails},
    {DC_DRIVER, Fixed<ConvDev::kDriverVersion>, WithoutPrinter::kFails},
    {DC_BINNAMES, FromSettings<BinNames>},
    {DC_ENUMRESOLUTIONS, FromSettings<Resolutions>},
    {DC_FILEDEPENDENCIES, FileDependencies},
    {DC_TRUETYPE, Fixed<0>},
    {DC_PAPERNAMES, FromSettings<EnabledNames<fid::kPaperSize>>},
    {DC_ORIENTATION, Fixed<kLandscapeRotation>, WithoutPrinter::kAnswers},
    {DC_COPIES, Copies},
    {DC_BINADJUST, Fixed<0>},
    {DC_COLLATE, FromSettings<Collate>},
    {DC_PERSONALITY, Personality},
    {DC_PRINTRATE, PrintRate<&CLogPrinterInk::printRate>},
    {DC_PRINTRATEUNIT, PrintRate<&CLogPrinterInk::printRateUnit>},
    {DC_PRINTERMEM, FromSettings<Memory, 0>},
    {DC_MEDIAREADY, FromSettings<MediaReady>},
    {DC_STAPLE, FromSettings<Whether<&Reader::IsStapleDevice>>},
    {DC_PRINTRATEPPM, PrintRate<&CLogPrinterInk::printRatePpm>},
    {DC_COLORDEVICE, FromSettings<Whether<&Reader::IsColorDevice>>},
    {DC_NUP, FromSettings<Nup>},
    {DC_MEDIATYPENAMES, FromSettings<EnabledNames<fid::kMediaType>>},
    {DC_MEDIATYPES, FromSettings<EnabledIds<fid::kMediaType, DWORD>>},
};

// The row is looked up before the handle is checked, so an unlisted capability fails without
// setting the last error, even when the printer is null.
DWORD AnswerCapability(WORD index, const Query& query) {
    const auto* capability = std::ranges::find(kCapabilities, index, &Capability::index);
    if (capability == std::end(kCapabilities)) return kFailure;
    if (query.printer || capability->withoutPrinter == WithoutPrinter::kAnswers) return capability->answer(query);
    if (capability->withoutPrinter == WithoutPrinter::kInvalidParameter) SetLastError(ERROR_INVALID_PARAMETER);
    return kFailure;
}

}  // namespace

DWORD CKXInkDDI::DrvDeviceCapabilities(HANDLE printer, WORD capability, void* out, const DEVMODEW* devmode) {
    Trace(printer, FormatText(L"DrvDeviceCapabilities_Start(%d)", capability));
    const DWORD result = AnswerCapability(capability, {printer, out, devmode});
    Trace(printer, L"DrvDeviceCapabilities_End");
    return result;
}

}  // namespace DDI
