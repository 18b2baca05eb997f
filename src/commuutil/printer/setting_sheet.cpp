#include "commuutil/printer/setting_sheet.h"

#include "commuutil/printer/raw_job.h"
#include "commuutil/printer/remote_packets.h"
#include "platform/handles.h"
#include "uicore/ids.h"

namespace CommuUtil {
namespace {

using namespace remote_packet;

constexpr wchar_t kDocumentName[] = L"Setting Sheet";
constexpr uint8_t kTitle[] = {'P', 'r', 'i', 'n', 't', 'e', 'r', ' ', 'I', 'D', 0x0D, 0x0A, 0x00};
constexpr uint8_t kJobStart[] = {'J', 'S', 0x04, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr uint8_t kPrintPattern[] = {'P', 'P', 0x03, 0x00, 0x00, 0x01, 0xFE};
constexpr uint8_t kStatusSheet[] = {'S', 'S', 0x02, 0x00, 0x00, 0x01};

/// The information that each capability bit asks the printer-ID sheet to carry, in the order of the packets.
constexpr struct {
    uint32_t bit;
    uint8_t info;
} kInfoPackets[] = {
    {caps_ink1::kIdSheetInfo0, 0},
    {caps_ink1::kIwfInfo, 1},
    {caps_ink1::kPrinterId, 2},
    {caps_ink1::kRtInfo, 3},
};

Bytes StartSheet(uint32_t capsInk1) {
    Bytes sheet;
    if (capsInk1 & caps_ink1::kSheetPreamble) AppendBytes(sheet, kPreamble);
    return sheet;
}

/// What both sheets end with: the page ejected, and an empty job that ends remote mode cleanly.
void EndSheet(Bytes& sheet) {
    for (const ByteView piece : {kExitRemote, kFormFeed, kReset, kRemoteMode, kLoad, kJobEnd, kExitRemote}) {
        AppendBytes(sheet, piece);
    }
}

bool Print(IPrinterContext& context, const Bytes& sheet) {
    const PRINTER_INFO_2W* queue = context.GetPrinterInfo2();
    UniquePrinter printer;
    if (!queue || !queue->pPrinterName || !OpenPrinterW(queue->pPrinterName, printer.put(), nullptr)) return false;
    const ByteView pieces[] = {sheet};
    return PrintRawJob(printer.get(), kDocumentName, pieces);
}

}  // namespace

Bytes CSettingSheetPrinter::BuildPrinterIdSheet(uint32_t capsInk1, const SYSTEMTIME& now) {
    Bytes sheet = StartSheet(capsInk1);
    for (const ByteView piece : {kReset, ByteView(kTitle), kRemoteMode}) AppendBytes(sheet, piece);
    const uint8_t time[] = {'T',
                            'I',
                            0x08,
                            0x00,
                            0x00,
                            static_cast<uint8_t>(now.wYear >> 8),
                            static_cast<uint8_t>(now.wYear & 0xFF),
                            static_cast<uint8_t>(now.wMonth),
                            static_cast<uint8_t>(now.wDay),
                            static_cast<uint8_t>(now.wHour),
                            static_cast<uint8_t>(now.wMinute),
                            static_cast<uint8_t>(now.wSecond)};
    AppendBytes(sheet, time);
    for (const auto& [bit, info] : kInfoPackets) {
        const uint8_t packet[] = {'A', 'I', 0x03, 0x00, 0x00, 0x00, info};
        if (capsInk1 & bit) AppendBytes(sheet, packet);
    }
    EndSheet(sheet);
    return sheet;
}

Bytes CSettingSheetPrinter::BuildStatusSheet(uint32_t capsInk1) {
    Bytes sheet = StartSheet(capsInk1);
    for (const ByteView piece : {kRemoteMode, ByteView(kJobStart), ByteView(kPrintPattern), ByteView(kStatusSheet)}) {
        AppendBytes(sheet, piece);
    }
    EndSheet(sheet);
    return sheet;
}

bool CSettingSheetPrinter::PrintPrinterIdSheet(IPrinterContext& context) {
    const auto capabilities = context.GetCapabilities();
    if (!capabilities) return false;
    SYSTEMTIME now;
    GetLocalTime(&now);
    return Print(context, BuildPrinterIdSheet(capabilities->capsInk1, now));
}

bool CSettingSheetPrinter::PrintStatusSheet(IPrinterContext& context) {
    const auto capabilities = context.GetCapabilities();
    return capabilities && Print(context, BuildStatusSheet(capabilities->capsInk1));
}

}  // namespace CommuUtil
