#include "platform/store/engine/store_session.h"

#include <new>

#include "platform/store/engine/store_log.h"

namespace TRVS {
namespace {

/// Closes the file afterwards, so that it can be replaced.
std::optional<Bytes> ReadAndClose(OpenedStoreFile& file) {
    const UniqueHandle handle = std::move(file.handle);
    if (!handle) return std::nullopt;
    Bytes bytes;
    try {
        bytes.resize(file.size);
    } catch (const std::exception&) {
        LogStoreEvent(L"Error-Allocate Memory for pKxTRVS->Data.");
        return std::nullopt;
    }
    DWORD read = 0;
    if (file.size != 0 && !ReadFile(handle.get(), bytes.data(), file.size, &read, nullptr)) {
        LogStoreEvent(L"Error-Read a data file for Open/CreateKey.");
        return std::nullopt;
    }
    if (read != file.size) {
        LogStoreEvent(L"Error2-Read a data file for Open/CreateKey.");
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

StoreSession::LoadResult StoreSession::Load(REGSAM access) {
    OpenedStoreFile file = files_.Lock(access) ? files_.Open(StoreFile::kData) : OpenedStoreFile{};
    const auto bytes = ReadAndClose(file);
    if (!bytes) {
        LogStoreEvent(L"Message-Error on reading the data file.");
        return file.nothingStored ? LoadResult::kNothingStored : LoadResult::kFailed;
    }
    auto image = StoreImage::Parse(*bytes);
    if (!image) return RestoreFromBackup();
    image_ = std::move(*image);
    return LoadResult::kLoaded;
}

StoreSession::LoadResult StoreSession::RestoreFromBackup() {
    LogStoreEvent(L"Warning-Data file is broken.Try to read a backup file.");
    OpenedStoreFile file = files_.Open(StoreFile::kBackup);
    const auto bytes = ReadAndClose(file);
    auto image = bytes ? StoreImage::Parse(*bytes) : std::nullopt;
    if (!image) {
        LogStoreEvent(L"Error-Both data files are broken. Clean all data files.");
        LogStoreEvent(L"Message-Error on reading the backup file.");
        if (!files_.Delete(StoreFile::kData)) LogStoreEvent(L"Waring-Fail to delete the data file.");
        if (!files_.Delete(StoreFile::kBackup)) LogStoreEvent(L"Waring-Fail to delete the backup file.");
        return LoadResult::kEmptied;
    }

    LogStoreEvent(L"Message-Restore from a backup file.");
    image_ = std::move(*image);
    if (!files_.TryWriteData(*bytes)) {
        MarkChanged();
        LogStoreEvent(L"Warning-Fail to copy a backup file. Try to save file.");
    }
    return LoadResult::kLoaded;
}

LONG StoreSession::Commit() {
    if (changed_ && !files_.WriteData(image_.Serialize())) return ERROR_CANTWRITE;
    changed_ = false;
    return ERROR_SUCCESS;
}

}  // namespace TRVS
