/*
 * Writes a power setting to the printer as a spooled raw job and reads one back through the status
 * library. One table row per setting holds the packet, the query commands, the reply prefixes and
 * the limits, so that both directions share the same units and range. Writing patches the value
 * into a copy of the packet and wraps it in the remote mode pieces. Reading picks one of two
 * channels, sends that channel's command and decodes the hexadecimal digits after its prefix.
 */
#include "commuutil/printer/remote_command.h"

#include <kxui/status_library.h>

#include <algorithm>
#include <span>
#include <string_view>

#include "commuutil/printer/raw_job.h"
#include "commuutil/printer/remote_packets.h"
#include "platform/system/dll_module.h"

namespace CommuUtil {
namespace {

using namespace std::string_view_literals;

/// Every value that is not a number of minutes in range is sent as this: "never".
constexpr uint16_t kNever = 0xFFFF;
constexpr int32_t kSecondsPerMinute = 60;

/// A reply begins with this, and then the command's own prefix.
constexpr std::string_view kReplyStart = "@BDC PS\r\n"sv;

// The rows stand in the order of RemoteSetting, whose value is the index. The value's place must
// lie within the packet, because BuildSettingPacket writes there unchecked. The digits are those
// of the reply: 4 for a u16, 2 for a byte. The texts contain zero bytes, so they must be literals
// with the sv suffix, which keeps their full length.
struct SettingRow {
    std::string_view packet;  ///< with the value's place zeroed
    size_t valueAt;
    size_t valueSize;  ///< 2 for a little-endian u16, 1 for a byte
    std::string_view remoteCommand, remotePrefix;
    std::string_view d4Command, d4Prefix;
    size_t digits;
    int32_t maximum;  ///< what the printer may report, in its unit
    int32_t unit;     ///< the printer's unit in the driver's
};

// The printer reads these bytes as they stand. A u16 parameter length follows each two-letter code.
constexpr SettingRow kSettings[] = {
    {"OT\x04\x00\x00\x01\x00\x00"sv, 6, 2, "OT\x02\x00\x01\x01"sv, "OT:01"sv, "ot\x02\x00\x01\x01"sv, "ot:01"sv, 4, 750,
     1},
    {"EX\x07\x00\x00\x00\x00\x00\x34\x00\x00"sv, 9, 2, "EX\x05\x00\x01\x00\x00\x00\x34"sv, "EX:00000034:"sv,
     "ex\x05\x00\x01\x00\x00\x00\x34"sv, "ex:00000034:"sv, 4, 43200, kSecondsPerMinute},
    {"ON\x02\x00\x00\x00"sv, 5, 1, "ON\x01\x00\x01"sv, "ON:"sv, "on\x01\x00\x01"sv, "on:"sv, 2, 1, 1},
};

// A negative kind becomes a huge index in the cast, so this one comparison refuses it too.
const SettingRow* RowOf(RemoteSetting kind) {
    const auto index = static_cast<size_t>(kind);
    return index < std::size(kSettings) ? &kSettings[index] : nullptr;
}

Bytes BytesOfText(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Eight digits fill the value and more would push the first ones out; DecodeReply passes 2 or 4.
std::optional<uint32_t> ParseHex(std::string_view digits) {
    uint32_t value = 0;
    for (const char digit : digits) {
        const int nibble = digit >= '0' && digit <= '9'   ? digit - '0'
                           : digit >= 'A' && digit <= 'F' ? digit - 'A' + 10
                           : digit >= 'a' && digit <= 'f' ? digit - 'a' + 10
                                                          : -1;
        if (nibble < 0) return std::nullopt;
        value = value << 4 | static_cast<uint32_t>(nibble);
    }
    return value;
}

/// The value after the prefix, in the driver's unit; nothing for a reply that is short, garbled or out of range.
std::optional<int32_t> DecodeReply(const SettingRow& row, std::string_view prefix, ByteView reply) {
    const std::string_view text(reinterpret_cast<const char*>(reply.data()), reply.size());
    if (!text.starts_with(kReplyStart) || !text.substr(kReplyStart.size()).starts_with(prefix)) return std::nullopt;
    const std::string_view digits = text.substr(kReplyStart.size() + prefix.size());
    if (digits.size() < row.digits) return std::nullopt;
    // Anything after the digits is ignored. For the sleep time, "100E" is reordered to "0E10",
    // which is 3600 seconds and is returned as 60 minutes.
    std::string ordered(digits.substr(0, row.digits));
    // A u16 arrives low byte first.
    if (row.digits == 4) ordered = ordered.substr(2, 2) + ordered.substr(0, 2);
    const auto value = ParseHex(ordered);
    if (!value) return std::nullopt;
    // This must come before the range check, which would refuse 0xFFFF as too large.
    if (row.digits == 4 && *value == kNever) return 0;
    if (static_cast<int64_t>(*value) > row.maximum) return std::nullopt;
    // The division drops a remainder: 90 seconds read as 1 minute.
    return static_cast<int32_t>(*value) / row.unit;
}

}  // namespace

Bytes CRemoteCmd::BuildSettingPacket(int32_t value) const {
    const SettingRow* row = RowOf(kind_);
    if (!row) return {};
    Bytes packet = BytesOfText(row->packet);
    if (row->valueSize == 1) {
        packet[row->valueAt] = value == 0 || value == 1 ? static_cast<uint8_t>(value) : 0;
    } else {
        // Computed in 64 bits, since a large value times 60 would overflow 32.
        const int64_t sent = int64_t{value} * row->unit;
        // A sleep time of 720 gives 43200, or 0xA8C0, and goes out as C0 A8. With 721 the product
        // is 43260, above the maximum, so kNever is sent. 0 is sent as kNever as well, which
        // DecodeReply turns back into 0.
        const uint16_t word = sent >= 1 && sent <= row->maximum ? static_cast<uint16_t>(sent) : kNever;
        packet[row->valueAt] = static_cast<uint8_t>(word & 0xFF);
        packet[row->valueAt + 1] = static_cast<uint8_t>(word >> 8);
    }
    return packet;
}

bool CRemoteCmd::SendSettingPackets(HANDLE printer, int32_t value) const {
    const Bytes packet = BuildSettingPacket(value);
    if (packet.empty()) return false;
    // The order matters: the packet is understood only in remote mode, and it stands between load
    // and save so that the change is made on the loaded settings and then kept. The pieces are
    // views, so the packet must live until the job is written.
    const ByteView pieces[] = {remote_packet::kPreamble, remote_packet::kRemoteMode, remote_packet::kLoad, packet,
                               remote_packet::kSave,     remote_packet::kExitRemote};
    return PrintRawJob(printer, L"KAVON PrinterSetting", pieces);
}

std::optional<int32_t> CRemoteCmd::SendCommand(const std::wstring& printerName, const std::wstring& libraryPath) const {
    const SettingRow* row = RowOf(kind_);
    if (!row || printerName.empty() || libraryPath.empty()) return std::nullopt;
    FileUtil::CDllModule library;
    if (!library.Load(libraryPath)) return std::nullopt;
    const auto d4Command = library.Find<decltype(PrSendReceiveD4Command)>("PrSendReceiveD4Command");
    const auto d4Free = library.Find<decltype(PrD4ReplyFree)>("PrD4ReplyFree");
    const auto remoteCommand = library.Find<decltype(PrSendReceiveRemoteCommand)>("PrSendReceiveRemoteCommand");
    const auto remoteFree = library.Find<decltype(PrRemoteReplyFree)>("PrRemoteReplyFree");
    const auto checkChannel = library.Find<decltype(PrCheckCurrentChannel)>("PrCheckCurrentChannel");
    // The D4 pair is required even if the other channel is used in the end. The three remote
    // entries are optional, and without all of them D4 is used without asking for the channel.
    if (!d4Command || !d4Free) return std::nullopt;

    bool remote = false;
    if (remoteCommand && remoteFree && checkChannel) {
        const int channel = checkChannel(printerName.c_str());
        // An unknown channel ends the attempt, because the two channels differ in command and
        // prefix.
        if (channel == PR_CHANNEL_ERROR) return std::nullopt;
        remote = channel != PR_CHANNEL_D4;
    }
    Bytes command = BytesOfText(remote ? row->remoteCommand : row->d4Command);
    LPBYTE reply = nullptr;
    DWORD replyLength = 0;
    const auto send = remote ? remoteCommand : d4Command;
    const int result =
        send(printerName.c_str(), command.data(), static_cast<DWORD>(command.size()), &reply, &replyLength);
    std::optional<int32_t> value;
    if (result == 0 && reply)
        value = DecodeReply(*row, remote ? row->remotePrefix : row->d4Prefix, {reply, replyLength});
    // The reply is freed by the function that belongs to the entry that sent the command, also
    // after a failed result. Decoding comes first, as it reads the library's memory.
    if (reply) (remote ? remoteFree : d4Free)(reply);
    return value;
}

}  // namespace CommuUtil
