// The working stamp of one family.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "stamp/render_mode.h"
#include "stamp/stamp_data.h"
#include "stamp/stamp_list.h"

namespace Stamp {

class CStampImage;

/// What selecting the custom stamp takes from its stored record.
struct CustomStampRule {
    std::vector<Item> items;
    std::vector<std::pair<Item, CStampDataValue>> overrides;  ///< replace the stored values first
    bool copyWhole = false;
};

/// Holds the current record, applies the side effects of item changes and owns the preview.
/// It opens no device context and resolves no text variable until it has been given an area to draw on.
class CStampManager : public CStampCopy {
public:
    /// `blobSource` is borrowed.
    explicit CStampManager(Family family, IStampBlobSource* blobSource = nullptr, CustomStampRule customRule = {});
    ~CStampManager() override;

    Family GetFamily() const { return family_; }

    /// A listed number pulls in its record; a text updates the flags of the variables it uses; and once there is
    /// a preview, position and position preset are kept in agreement.
    bool SetValue(const CStampDataValue& value, Item item) override;

    /// Refills the list of stored stamps from the blob source.
    bool LoadStampList();

    /// The preview's size in pixels. (0, 0) drops the preview's bitmaps.
    bool SetStampAreaSize(int width, int height);
    /// The printable area in dots, which patterns are laid out on.
    bool SetPaperSize(int width, int height);
    /// While it is not empty, this text is drawn in place of the record's.
    void SetPreviewText(std::wstring text);
    /// The preview, which stays the manager's and lives until the next call that changes the stamp or draws it.
    /// Nothing when it cannot be drawn; a null handle for a blank stamp in print mode.
    std::optional<HBITMAP> GetStampBitmap(HDC dc, RenderMode mode = RenderMode::kFullPage);

    /// The installed face that a stamp asking for `requested` is drawn in.
    static std::optional<std::wstring> ResolveFaceName(const std::wstring& requested);

private:
    CStampImage& EnsureImage();
    bool SetItem(const CStampDataValue& value, Item item);
    void SetRecord(const SStampSet& record);
    bool SelectNumber(const CStampDataValue& value);
    bool ApplyRecord(const SStampSet& stored);
    bool SetText(const CStampDataValue& text);
    bool SyncPosition(bool moved);

    Family family_;
    IStampBlobSource* blobSource_;
    CustomStampRule customRule_;
    CStampList list_;
    std::unique_ptr<CStampImage> image_;
};

}  // namespace Stamp
