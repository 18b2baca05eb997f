// Access to a stamp record by numbered item.
#pragma once

#include <cstddef>

#include "stamp/stamp_record.h"
#include "stamp/stamp_value.h"

namespace Stamp {

/// The fields of `SStampSet` say what each item means.
enum class Item {
    kNumber = 0,
    kVersion = 1,
    kRecordSize = 2,
    kTextResource = 3,  ///< this and the next two are views of one field
    kText = 4,
    kPicturePath = 5,
    kClass = 6,  ///< read-only: the `StampClass` of the number
    kType = 7,
    kPlacement = 8,
    kPositionPreset = 9,
    kPosition = 10,  ///< the next two as a pair
    kPositionX = 11,
    kPositionY = 12,
    kSizeReference = 13,
    kSize = 14,
    kDensity = 15,
    kSecurityDensity = 16,  ///< family B's name for the density
    kAngle = 17,
    kFace = 18,
    kColor = 19,
    kBold = 20,
    kItalic = 21,
    kUnderline = 22,
    kCircle = 23,
    kFrame = 24,
    kRowGap = 25,
    kCarried26 = 26,
    kCarried27 = 27,
    kCarried28 = 28,
    kCarried29 = 29,
    kLineStep = 30,
    kCarried31 = 31,
    kCarried32 = 32,
    kCarriedBlock = 33,  ///< four numbers, of which the next two items are the last
    kCarried34 = 34,
    kCarried35 = 35,
    kMethod = 36,
    kActive = 37,
    kVariant = 38,  ///< 1 to 3; how it is stored depends on the method, so write that first
    kOption39 = 39,
    kReverse = 40,
    kOption41 = 41,
    kTileSize = 42,
    kUsesIdentity = 43,
    kUsesCopyNumber = 44,
    kTextIsFinal = 45,
    kLocale = 46,
};

/// Position, size and angle: changing one of them can take a stamp off its position preset.
constexpr bool IsPlacementItem(Item item) {
    return item == Item::kPosition || item == Item::kPositionX || item == Item::kPositionY || item == Item::kSize ||
           item == Item::kAngle;
}

enum class StampClass { kUnstored = 1, kBuiltIn = 2, kUser = 3 };

StampClass ClassOfNumber(int stampNumber);

/// Folds tenths of a degree into -1800..1800.
int NormalizeAngle(int tenths);

class IStampData {
public:
    virtual ~IStampData() = default;

    /// The empty value when there is no such item or no record.
    virtual CStampDataValue GetValue(Item item) const = 0;

    /// False, with the record unchanged, for an empty value, an item that cannot be written, or no record.
    /// A text is cut to its bound, and the rest of the bound is zeroed.
    virtual bool SetValue(const CStampDataValue& value, Item item) = 0;

    int GetInteger(Item item) const { return GetValue(item).GetInteger(); }
    bool IsSet(Item item) const { return GetInteger(item) != 0; }

    StampClass GetStampClass() const { return ClassOfNumber(GetInteger(Item::kNumber)); }
    bool IsStampType1() const { return GetInteger(Item::kType) == type::kBuiltInText; }
    bool IsStampType2() const { return GetInteger(Item::kType) == type::kText; }
    bool IsPictureStamp() const { return GetInteger(Item::kType) == type::kPicture; }
    bool IsTextStamp() const { return IsStampType1() || IsStampType2(); }
    bool IsSecurityMethod() const { return GetInteger(Item::kMethod) == method::kSecurity; }
    /// A text that is repeated over the page.
    bool IsPatternStamp() const;
    bool IsStampInvisible() const;
    /// The normalised angle of a text; pictures are never turned.
    int GetDrawAngle() const;
};

/// Reads and writes a record that it does not own. A null or too short record has no items.
class CStampWrapper : public IStampData {
public:
    explicit CStampWrapper(SStampSet* record, size_t size = sizeof(SStampSet))
        : record_(size >= sizeof(SStampSet) ? record : nullptr) {}

    CStampDataValue GetValue(Item item) const override;
    bool SetValue(const CStampDataValue& value, Item item) override;

private:
    SStampSet* record_;
};

/// A wrapper over a record of its own.
class CStampCopy : public CStampWrapper {
public:
    explicit CStampCopy(const SStampSet& source = {}) : CStampWrapper(&own_) { Assign(source); }
    CStampCopy(const CStampCopy&) = delete;
    CStampCopy& operator=(const CStampCopy&) = delete;

    SStampSet CopyRecord() const { return own_; }

protected:
    void Assign(const SStampSet& source) { InitializeStampSet(own_, &source, sizeof source); }

private:
    SStampSet own_;
};

}  // namespace Stamp
