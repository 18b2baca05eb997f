// One visit to the store: the lock, and the image read under it.
#pragma once

#include "platform/store/engine/store_files.h"
#include "platform/store/engine/store_image.h"

namespace TRVS {

class StoreSession {
public:
    enum class LoadResult {
        kLoaded,
        kEmptied,        // both files were broken and are now empty, and so is the image
        kNothingStored,  // a reader found no data yet
        kFailed,
    };

    /// Locks the store until this object ends, and reads it: from the backup when the data file is broken. When
    /// `installing`, a caller with the machine's rights first takes the store's folders back (StoreFiles::Lock).
    LoadResult Load(REGSAM access, bool installing = false);

    StoreImage& Image() { return image_; }
    /// Both files were broken when this session read them, and it began with an empty image.
    bool Emptied() const { return emptied_; }
    void MarkChanged() { changed_ = true; }

    /// Writes a changed image. ERROR_CANTWRITE leaves the earlier file.
    LONG Commit();

private:
    LoadResult Recover(SalvagedImage data);

    StoreFiles files_;
    StoreImage image_;
    bool changed_ = false;
    bool emptied_ = false;
};

}  // namespace TRVS
