#include "platform/locator/depend_drv_info.h"

#include <algorithm>

#include "platform/files/ini.h"
#include "platform/files/io/file_reads.h"
#include "platform/files/path.h"
#include "platform/numbers.h"
#include "platform/spooler/printer_data.h"
#include "platform/spooler/printer_info.h"
#include "platform/store/trvs_controller.h"

namespace {

struct FileHeader {
    uint16_t reserved0;
    uint16_t tableCount;
    uint8_t reserved4[28];
};
static_assert(sizeof(FileHeader) == 32);

struct DirectoryEntry {
    ResourceTable id;
    uint32_t reserved4;
    uint32_t recordSize;
    uint16_t recordCount;
    uint16_t reserved14;
    uint32_t offset;
    uint8_t reserved20[8];
};
static_assert(sizeof(DirectoryEntry) == 28);

// A record begins with its 16-bit element id.
constexpr size_t kMediaCodeOffset = 20;
constexpr size_t kPaperCodeOffset = 72;
constexpr size_t kCodeCapacity = 30;
constexpr size_t kReportedFlagOffset = 102;
constexpr size_t kReportedValueOffset = 104;
constexpr int32_t kNoCode = 999;

constexpr uint32_t kFirstUserDefinedElement = 10000;
constexpr uint32_t kCustomPaperElement = 256;

struct ReportedPaper {
    uint16_t elementId;
    uint16_t value;
    uint16_t flag;
    uint16_t reserved6;
};
static_assert(sizeof(ReportedPaper) == 8);

constexpr DWORD kPaperSizesValid = 0x4;
constexpr size_t kQueueGuidCapacity = 49;

std::optional<uint16_t> ElementOf(ByteView record) {
    return ByteReader(record).At<uint16_t>(0);
}

std::optional<int32_t> CodeOf(ResourceTable table, ByteView record) {
    const size_t offset = table == ResourceTable::kMediaTypes ? kMediaCodeOffset : kPaperCodeOffset;
    if (record.size() <= offset) return std::nullopt;
    const auto text = ByteReader(record).TextAt<char>(offset, std::min(kCodeCapacity, record.size() - offset));
    return text ? ParseIntegerTextA(*text, kCodeCapacity) : std::nullopt;
}

/// Where a search starts; the index says "not found" until one succeeds.
int BeginSearch(int* index) {
    if (!index) return 0;
    return std::clamp<int>(std::exchange(*index, CDependDrvInfo::kNoRecord), CDependDrvInfo::kNoRecord, MAXWORD) + 1;
}

std::wstring ReadTableFileName(const std::wstring& iniPath, WORD fileNumber) {
    const std::wstring key = FormatText(L"BinaryResFileID%03d", fileNumber);
    return ReadIniString(L"DependDrvInfo", key.c_str(), iniPath).value_or(L"");
}

std::vector<ReportedPaper> ReadReportedPapers(HANDLE printer, const std::wstring& iniPath,
                                              const std::wstring& driverName) {
    const auto queueGuid = GetPrinterDataString(printer, L"KXPQGUID", kQueueGuidCapacity);
    CTRVSWrapper store;
    if (!queueGuid || FAILED(store.Load(iniPath))) return {};
    const std::wstring key = DriverKeyPath(driverName) + L'\\' + *queueGuid;
    // Held while the three are read, which then share its one reading of the store: no writer comes between them.
    HKEY held = nullptr;
    if (store.OpenKey(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &held) != ERROR_SUCCESS) return {};
    const ScopeExit close([&] { store.CloseKey(held); });
    if (!(store.QueryDwordValue(key, L"BIStoreFlag").value_or(0) & kPaperSizesValid)) return {};
    const auto count = store.QueryDwordValue(key, L"BIPaperSizeNum");
    const auto entries = store.QueryBinaryValue(key, L"BIPaperSizeIDs");
    if (!count || !entries || entries->size() > uint64_t{*count} * sizeof(ReportedPaper)) return {};

    std::vector<ReportedPaper> papers;
    ByteReader reader(*entries);
    while (const auto paper = reader.Read<ReportedPaper>()) papers.push_back(*paper);
    return papers;
}

}  // namespace

CDependDrvInfo::CDependDrvInfo(HANDLE printer, WORD fileNumber) {
    ReadDependDrvInfo(printer, fileNumber);
}

void CDependDrvInfo::ReadDependDrvInfo(HANDLE printer, WORD fileNumber) {
    const auto driver = QueryPrinterDriverInfo2(printer);
    if (!driver || !driver->pDataFile) return;
    const std::wstring iniPath = driver->pDataFile;
    std::wstring fileName = ReadTableFileName(iniPath, fileNumber);
    if (fileName.empty()) fileName = ReadTableFileName(iniPath, 0);
    if (fileName.empty()) return;

    image_ = ReadWholeFile(FolderOf(iniPath) + fileName).value_or(Bytes());
    ReadDirectory();
    ReadBIPaperSizes(printer, iniPath, std::wstring(TextOrEmpty(driver->pName)));
}

void CDependDrvInfo::ReadDirectory() {
    ByteReader reader(image_);
    const auto header = reader.Read<FileHeader>();
    for (int index = 0; header && index < header->tableCount; ++index) {
        const auto entry = reader.Read<DirectoryEntry>();
        if (!entry) return;
        const bool known = entry->id == ResourceTable::kMediaTypes || entry->id == ResourceTable::kPaperSizes;
        if (known && reader.Holds(entry->offset, uint64_t{entry->recordSize} * entry->recordCount)) {
            tables_.push_back({entry->id, entry->offset, entry->recordSize, entry->recordCount});
        }
    }
}

void CDependDrvInfo::ReadBIPaperSizes(HANDLE printer, const std::wstring& iniPath, const std::wstring& driverName) {
    const Table* table = FindTable(ResourceTable::kPaperSizes);
    if (!table || table->recordSize < kReportedValueOffset + sizeof(ReportedPaper::value)) return;
    const auto papers = ReadReportedPapers(printer, iniPath, driverName);
    for (int index = 0; index < table->recordCount; ++index) {
        const auto record = std::span(image_).subspan(table->offset + index * table->recordSize, table->recordSize);
        const auto paper = std::ranges::find(papers, *ElementOf(record), &ReportedPaper::elementId);
        if (paper == papers.end()) continue;
        if (paper->flag <= 1) std::ranges::copy(BytesOf(paper->flag), &record[kReportedFlagOffset]);
        std::ranges::copy(BytesOf(paper->value), &record[kReportedValueOffset]);
    }
}

const CDependDrvInfo::Table* CDependDrvInfo::FindTable(ResourceTable id) const {
    const auto table = std::ranges::find(tables_, id, &Table::id);
    return table != tables_.end() ? &*table : nullptr;
}

ByteView CDependDrvInfo::GetRecord(ResourceTable table, int index) const {
    const Table* found = FindTable(table);
    if (!found || index < 0 || index >= found->recordCount) return {};
    return ByteView(image_).subspan(found->offset + index * found->recordSize, found->recordSize);
}

std::optional<int32_t> CDependDrvInfo::GetMappedValue(ResourceTable table, uint32_t elementId, int* index) const {
    if (table == ResourceTable::kPaperSizes && elementId >= kFirstUserDefinedElement) elementId = kCustomPaperElement;
    for (int at = BeginSearch(index);; ++at) {
        const ByteView record = GetRecord(table, at);
        if (record.empty()) return std::nullopt;
        if (ElementOf(record) != elementId) continue;
        if (index) *index = at;
        const auto code = CodeOf(table, record);
        return code == kNoCode ? std::nullopt : code;
    }
}

std::optional<uint32_t> CDependDrvInfo::FindIdByMappedValue(ResourceTable table, int32_t value, int* index) const {
    for (int at = BeginSearch(index);; ++at) {
        const ByteView record = GetRecord(table, at);
        const auto code = CodeOf(table, record);
        if (!code) return std::nullopt;
        if (code == kNoCode || code != value) continue;
        if (index) *index = at;
        return ElementOf(record);
    }
}
