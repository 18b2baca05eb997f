#include "stamp/stamp_manager.h"

#include <algorithm>

#include "platform/guard.h"
#include "stamp/drawing/stamp_font.h"
#include "stamp/drawing/stamp_image.h"

namespace Stamp {

CStampManager::CStampManager(Family family, IStampBlobSource* blobSource, CustomStampRule customRule)
    : family_(family), blobSource_(blobSource), customRule_(std::move(customRule)) {}

CStampManager::~CStampManager() = default;

CStampImage& CStampManager::EnsureImage() {
    if (!image_) image_ = std::make_unique<CStampImage>(CopyRecord(), CStampImage::Purpose::kPreview);
    return *image_;
}

bool CStampManager::SetItem(const CStampDataValue& value, Item item) {
    return CStampCopy::SetValue(value, item) && (!image_ || image_->SetValue(value, item));
}

void CStampManager::SetRecord(const SStampSet& record) {
    Assign(record);
    if (image_) image_->SetRecord(record);
}

bool CStampManager::SetValue(const CStampDataValue& value, Item item) {
    return !value.IsEmpty() && Guarded(false, [&] {
        if (item == Item::kNumber) return SelectNumber(value);
        if (item == Item::kText) return SetText(value);
        return SetItem(value, item) && SyncPosition(IsPlacementItem(item));
    });
}

bool CStampManager::SelectNumber(const CStampDataValue& value) {
    const auto stored = list_.Get(value.GetInteger(), false);
    if (!stored) return SetItem(value, Item::kNumber);
    if (stored->number == number::kCustom) return ApplyRecord(*stored) && SetItem(value, Item::kNumber);
    SetRecord(*stored);
    return true;
}

bool CStampManager::ApplyRecord(const SStampSet& stored) {
    CStampCopy scratch(stored);
    for (const auto& [item, value] : customRule_.overrides) scratch.SetValue(value, item);
    if (customRule_.copyWhole) SetRecord(scratch.CopyRecord());
    return std::ranges::all_of(customRule_.items, [&](Item item) { return SetItem(scratch.GetValue(item), item); });
}

bool CStampManager::SetText(const CStampDataValue& text) {
    if (!SetItem(text, Item::kText)) return false;
    const TextVariableUse use = EnsureImage().GetTextVariableUse();
    return SetItem(use.identity, Item::kUsesIdentity) && SetItem(use.copyNumber, Item::kUsesCopyNumber) &&
           SyncPosition(false);
}

bool CStampManager::SyncPosition(bool moved) {
    const bool followsPreset = GetInteger(Item::kPlacement) == placement::kPreset;
    if (!followsPreset || !image_ || !image_->HasStampArea()) return true;
    if (!image_->GetStampBitmap(CreateDisplayDC().get(), RenderMode::kFullPage)) return true;

    const auto wanted = image_->GetPositionForPreset(GetInteger(Item::kPositionPreset));
    if (!wanted || *wanted == GetValue(Item::kPosition).GetPair()) return true;
    return moved ? SetItem(position_preset::kFree, Item::kPositionPreset) : SetItem(*wanted, Item::kPosition);
}

bool CStampManager::LoadStampList() {
    list_.Clear();
    if (!blobSource_) return true;
    const auto load = [&](bool first) { return Guarded(false, [&] { return list_.Load(*blobSource_, first); }); };
    if (!load(true)) return false;
    if (load(false)) return true;
    list_.Clear();
    return false;
}

bool CStampManager::SetStampAreaSize(int width, int height) {
    return EnsureImage().SetStampAreaSize(width, height);
}

bool CStampManager::SetPaperSize(int width, int height) {
    return EnsureImage().SetPaperSize(width, height);
}

void CStampManager::SetPreviewText(std::wstring text) {
    EnsureImage().SetPreviewText(std::move(text));
}

std::optional<HBITMAP> CStampManager::GetStampBitmap(HDC dc, RenderMode mode) {
    return EnsureImage().GetStampBitmap(dc, mode);
}

std::optional<std::wstring> CStampManager::ResolveFaceName(const std::wstring& requested) {
    return Stamp::ResolveFaceName(requested);
}

}  // namespace Stamp
