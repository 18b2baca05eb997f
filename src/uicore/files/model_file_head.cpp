#include "uicore/files/model_file_head.h"

#include "platform/files/io/file_ctrl.h"
#include "platform/numbers.h"
#include "uicore/files/model_image.h"

namespace UICore {
namespace {

constexpr size_t kXmlHeadSize = 256;
constexpr size_t kMaxStampLength = 15;
constexpr uint32_t kThreeDigits = 1000;

std::optional<uint32_t> ReadXmlStamp(ByteView head) {
    constexpr std::string_view kOpening = "ctmver=\"";
    if (head.size() < kXmlHeadSize) return std::nullopt;
    std::string_view text(reinterpret_cast<const char*>(head.data()), kXmlHeadSize);
    const size_t opening = text.find(kOpening);
    if (opening == text.npos) return 0;

    text.remove_prefix(opening + kOpening.size());
    const size_t length = text.find('"');
    if (length > kMaxStampLength) return std::nullopt;
    return ParseIntegerText(std::wstring(text.begin(), text.begin() + length)).value_or(0);
}

}  // namespace

std::optional<Bytes> ReadModelFileHead(const std::wstring& path) {
    CKXFileCtrl file;
    if (!file.Open(path, file_flag::kRead | file_flag::kShareRead | file_flag::kOpenExisting)) return std::nullopt;
    Bytes head(kXmlHeadSize);
    head.resize(file.Read(head.data(), kXmlHeadSize));
    return head;
}

std::optional<Bytes> ReadModelFileHead(HANDLE file) {
    Bytes head(kXmlHeadSize);
    DWORD read = 0;
    if (!ReadFile(file, head.data(), kXmlHeadSize, &read, nullptr)) return std::nullopt;
    head.resize(read);
    return head;
}

std::optional<uint32_t> ReadModelFileVersion(ByteView head, ModelFileForm form) {
    if (form == ModelFileForm::kXml) return ReadXmlStamp(head);
    const auto header = ByteReader(head).Read<ImageHeader>();
    if (!header) return std::nullopt;
    return uint32_t{header->customVersion};
}

std::optional<uint32_t> ReadModelFileShortVersion(ByteView head, ModelFileForm form, StampDigits digits) {
    const auto stamp = ReadModelFileVersion(head, form);
    if (!stamp) return std::nullopt;
    return *stamp / static_cast<uint32_t>(digits) % kThreeDigits;
}

std::optional<uint16_t> ReadModelFilePrinterCategory(ByteView head) {
    const auto header = ByteReader(head).Read<ImageHeader>();
    if (!header) return std::nullopt;
    return header->printerCategory;
}

}  // namespace UICore
