#include "platform/store/engine/store_session.h"

#include <new>

#include "platform/store/engine/store_log.h"

namespace TRVS {
namespace {

std::optional<Bytes> Read(const OpenedStoreFile& file) {
    const HANDLE handle = file.handle.get();
    if (!handle) return std::nullopt;
    Bytes bytes;
    try {
        bytes.resize(file.size);
    } catch (const std::exception&) {
        LogStoreEvent(L"Error-Allocate Memory for pKxTRVS->Data.");
        return std::nullopt;
    }
    DWORD read = 0;
    if (file.size != 0 && !ReadFile(handle, bytes.data(), file.size, &read, nullptr)) {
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

StoreSession::LoadResult StoreSession::Load(REGSAM access, bool installing) {
    OpenedStoreFile file = files_.Lock(access, installing) ? files_.Open(StoreFile::kData) : OpenedStoreFile{};
    const auto bytes = Read(file);
    if (!bytes) {
        LogStoreEvent(L"Message-Error on reading the data file.");
        return file.nothingStored ? LoadResult::kNothingStored : LoadResult::kFailed;
    }
    SalvagedImage data = StoreImage::Salvage(*bytes);
    if (!data.whole) {
        file.handle.reset();  // rewritten by the recovery
        return Recover(std::move(data));
    }
    files_.HoldData(std::move(file.handle));
    image_ = std::move(data.image);
    return LoadResult::kLoaded;
}

StoreSession::LoadResult StoreSession::Recover(SalvagedImage data) {
    LogStoreEvent(L"Warning-Data file is broken.Try to read a backup file.");
    OpenedStoreFile file = files_.Open(StoreFile::kBackup);
    const auto bytes = Read(file);
    file.handle.reset();  // closed before either file is rewritten
    SalvagedImage backup = bytes ? StoreImage::Salvage(*bytes) : SalvagedImage{};

    // A whole backup holds the image of the last write, also of one cut while it wrote the data file. Without one,
    // the records before the damage keep their values; nothing past it is read.
    if (backup.whole || (!data.passesCheck && backup.passesCheck)) {
        LogStoreEvent(L"Message-Restore from a backup file.");
        image_ = std::move(backup.image);
        if (!files_.TryWrite(StoreFile::kData, image_.Serialize())) {
            MarkChanged();
            LogStoreEvent(L"Warning-Fail to copy a backup file. Try to save file.");
        }
        return LoadResult::kLoaded;
    }
    if (data.passesCheck) {
        image_ = std::move(data.image);
        return LoadResult::kLoaded;
    }

    // Emptied in place: the files stay the machine's, which nobody else could make again.
    LogStoreEvent(L"Error-Both data files are broken. Clean all data files.");
    LogStoreEvent(L"Message-Error on reading the backup file.");
    if (!files_.TryWrite(StoreFile::kData, {})) LogStoreEvent(L"Waring-Fail to delete the data file.");
    if (!files_.TryWrite(StoreFile::kBackup, {})) LogStoreEvent(L"Waring-Fail to delete the backup file.");
    emptied_ = true;
    return LoadResult::kEmptied;
}

LONG StoreSession::Commit() {
    if (changed_ && !files_.WriteData(image_.Serialize())) return ERROR_CANTWRITE;
    changed_ = false;
    return ERROR_SUCCESS;
}

}  // namespace TRVS
