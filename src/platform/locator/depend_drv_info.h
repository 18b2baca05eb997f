// The binary resource tables, which map element ids to the printer's own media and paper codes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/bytes.h"

enum class ResourceTable : uint32_t { kMediaTypes = 3000, kPaperSizes = 3010 };

class CDependDrvInfo {
public:
    /// A search index that starts a search at the first record, and is left behind by one that found nothing.
    static constexpr int kNoRecord = -1;

    /// Loads the driver's table file of that number, else of number 0. Without one, every lookup answers nothing.
    CDependDrvInfo(HANDLE printer, WORD fileNumber);

    // A search starts after `*index` and leaves the index of the record found there, so that it can be continued.

    /// The printer's code for an element. All user-defined papers map as the custom paper size.
    std::optional<int32_t> GetMappedValue(ResourceTable table, uint32_t elementId, int* index = nullptr) const;
    /// The first element that maps to the printer's code.
    std::optional<uint32_t> FindIdByMappedValue(ResourceTable table, int32_t value, int* index = nullptr) const;

    /// A record's bytes, with what the printer reported about its papers applied; none past the table's end.
    ByteView GetRecord(ResourceTable table, int index) const;

private:
    struct Table {
        ResourceTable id;
        size_t offset;
        size_t recordSize;
        int recordCount;
    };

    void ReadDependDrvInfo(HANDLE printer, WORD fileNumber);
    void ReadDirectory();
    void ReadBIPaperSizes(HANDLE printer, const std::wstring& iniPath, const std::wstring& driverName);
    const Table* FindTable(ResourceTable id) const;

    Bytes image_;
    std::vector<Table> tables_;  // only those that lie wholly inside the image
};
