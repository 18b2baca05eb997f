// Records that stand alone: the shared store's file, the printer's status reply and the stamp blobs.

#include <cstring>

#include "commuutil/printer/status_reply.h"
#include "fuzz/fuzz.h"
#include "harness/stand_in_script.h"
#include "platform/store/engine/store_image.h"
#include "stamp/stamp_data.h"
#include "stamp/stamp_list.h"
#include "stamp/stamp_record.h"

namespace fuzz {
namespace {

// The seed holds three keys and a value of each of three types: a number, a text and raw bytes. An
// input that parses is walked, changed and serialized, and the result is parsed again.
Setup StoreImage() {
    TRVS::StoreImage image;
    image.CreateKey(L"Printers\\KAVON KX-100\\Queue one");
    image.CreateKey(L"Printers\\KAVON KX-100\\Queue two");
    image.CreateKey(L"Drivers\\KAVON KX-100");
    const uint32_t number = 7;
    // The key was created just above, so the lookup is used without a null check, unlike the one
    // on the parsed input below.
    image.FindKey(L"Printers\\KAVON KX-100\\Queue one")->SetValue(L"DUPLEXINFO", REG_DWORD, BytesOf(number));
    const wchar_t text[] = L"MFG:KAVON;MDL:KX-100;";
    // text is an array, not a pointer, so its size includes the terminating null: 22 characters,
    // or 44 bytes on Windows.
    image.FindKey(L"Printers\\KAVON KX-100\\Queue two")->SetValue(L"KX_DEVSTR", REG_SZ, BytesOf(text));
    // The length is given as 3 to leave out the literal's own null.
    image.FindKey(L"Drivers\\KAVON KX-100")->SetValue(L"Blob", REG_BINARY, ViewOf("\x01\x02\x03", 3));
    return {{image.Serialize()}, [](ByteView input) {
                auto parsed = TRVS::StoreImage::Parse(input);
                if (!parsed) return;
                // Walk, read, change and write back, as the store's calls do.
                std::vector<const TRVS::StoreKey*> keys{parsed->FindKey(L"")};
                // The list grows while it is walked, which takes the walk down level by level. An
                // index is used because push_back may move the elements and would invalidate
                // iterators. The limit of 4096 bounds the number of keys visited.
                for (size_t i = 0; i < keys.size() && i < 4096; ++i) {
                    for (const TRVS::StoreKey* subkey : parsed->Subkeys(*keys[i])) keys.push_back(subkey);
                    for (const auto& value : keys[i]->values) {
                        DWORD type = 0, size = 0;
                        // The first call has no buffer and asks for the size; the second fills a
                        // buffer of just that size.
                        value.CopyOut(&type, nullptr, &size);
                        Bytes data(size);
                        value.CopyOut(&type, data.data(), &size);
                    }
                }
                // From here on the image changes, so the key pointers gathered above are no longer
                // used.
                parsed->CreateKey(L"Printers\\KAVON KX-100\\Queue three");
                // A changed input may have lost this key. In the seed it exists and its DUPLEXINFO
                // goes from 7 to 1, while KX_DEVSTR belongs to the second queue, so deleting it
                // here meets a name that isn't there.
                if (TRVS::StoreKey* key = parsed->FindKey(L"Printers\\KAVON KX-100\\Queue one")) {
                    key->SetValue(L"DUPLEXINFO", REG_DWORD, BytesOf(uint32_t{1}));
                    key->DeleteValue(L"KX_DEVSTR");
                }
                // Puts the store's own output through the parser; the result isn't looked at.
                TRVS::StoreImage::Parse(parsed->Serialize());
            }};
}

Setup StatusReply() {
    return {
        {harness::status_library::HealthyStatusReply()}, [](ByteView input) {
            // The same bytes are parsed under the default layout and under one with four inks in
            // two groups. If one layout refuses them, the other still gets its turn.
            for (const CommuUtil::StatusLayout layout : {CommuUtil::StatusLayout{}, {.inkCount = 4, .groupCount = 2}}) {
                CommuUtil::CStatusReply reply(layout);
                if (!reply.Parse(input)) continue;
                // Asks for each type number from 0 to 0x3F through every reader, whether or not
                // the reply has such a field.
                for (unsigned type = 0; type < 0x40; ++type) {
                    const auto field = static_cast<CommuUtil::StatusField>(type);
                    reply.GetField(field);
                    reply.GetFieldByte(field);
                    reply.GetFieldDword(field);
                    reply.FindStatusField(field);
                    reply.HasNonZeroByte(field);
                }
                reply.GetStatusField1F();
                reply.GetHighPrecisionId();
                reply.GetIWFInfo();
                reply.GetHTInfo();
                // Like the ink loop below, this uses a fixed bound instead of a count from the
                // reply, so it can ask for entries past the last one.
                for (size_t i = 0; i < 40; ++i) reply.GetField36Entry(i);
                reply.HasZeroWarningCode();
                reply.HasField04CodeD();
                reply.GetInks();
                reply.GetInkLevels();
                for (size_t ink = 0; ink < 20; ++ink) reply.IsInkCodeLowZero(ink);
                reply.GetStatusFlags();
                reply.GetInkWarningMasks();
                CommuUtil::InkRecord record{};
                reply.FillInkRecord(record);
            }
        }};
}

/// Gives one blob as both of its blobs.
class BlobSource : public Stamp::IStampBlobSource {
public:
    // Keeps a view and no copy, so the input must outlive this object.
    explicit BlobSource(ByteView blob) : blob_(blob) {}

    // The flag that chooses between the two blobs is ignored. A blob shorter than the head is
    // refused before anything is copied, and head is then left as it was.
    bool GetHead(Stamp::SStampHead& head, bool) override {
        if (blob_.size() < sizeof head) return false;
        std::memcpy(&head, blob_.data(), sizeof head);
        return true;
    }
    // Copies from the start of the blob, so the buffer begins with the head's bytes. The caller's
    // buffer size decides how much is wanted, and a blob with fewer bytes is refused.
    bool GetData(std::span<uint8_t> buffer, bool) override {
        if (buffer.size() > blob_.size()) return false;
        std::memcpy(buffer.data(), blob_.data(), buffer.size());
        return true;
    }

private:
    ByteView blob_;
};

Bytes StampBlob() {
    // The sizes come from the types themselves, so the head follows them when they change.
    // recordCount is written by hand and must match the three numbers in the loop below.
    const Stamp::SStampHead head{.version = 0x00020000,
                                 .headSize = sizeof head,
                                 .recordSize = sizeof(Stamp::SStampSet),
                                 .recordCount = 3,
                                 .reserved = {}};
    Bytes blob;
    Append(blob, head);
    for (const int16_t number : {1, 2, -1}) {
        Stamp::SStampSet record;
        // Sets up the whole record first; the fields below then overwrite their part of it, so
        // this call can't be moved after them.
        Stamp::InitializeStampSet(record);
        record.number = number;
        // sizeof on the literal includes its null, so the text is stored terminated: 13
        // characters, or 26 bytes on Windows.
        std::memcpy(record.text, L"CONFIDENTIAL", sizeof L"CONFIDENTIAL");
        std::memcpy(record.face, L"Arial", sizeof L"Arial");
        record.size = 100;
        record.density = 50;
        record.angle = 450;
        Append(blob, record);
    }
    return blob;
}

Setup StampRecords() {
    return {{StampBlob()}, [](ByteView input) {
                BlobSource source(input);
                Stamp::CStampList list;
                // Both lists must load, because the loop below asks for each number from the one
                // and from the other.
                if (!list.Load(source, true) || !list.Load(source, false)) return;
                // Estimates from the input's size how many records it can hold, and stops at 64.
                // An input shorter than one record gives 1, so numbers -2 to 2 are asked for; a
                // very long one gives -2 to 65. The range takes in the seed's -1 and numbers
                // beyond the last record.
                const size_t count = std::min<size_t>(input.size() / sizeof(Stamp::SStampSet) + 1, 64);
                for (int number = -2; number < static_cast<int>(count) + 2; ++number) {
                    for (const bool flagged : {true, false}) {
                        auto record = list.Get(number, flagged);
                        if (!record) continue;
                        // Every item, as the dialogs and the drawing read them.
                        Stamp::CStampWrapper wrapper(&*record);
                        // Runs up to and including kLocale, so an item numbered after it would not
                        // be read here.
                        for (int item = 0; item <= static_cast<int>(Stamp::Item::kLocale); ++item)
                            wrapper.GetValue(static_cast<Stamp::Item>(item));
                    }
                }
            }};
}

const Target kStoreImage("store-image", Kind::kParser, Form::kBinary, StoreImage);
const Target kStatusReply("status-reply", Kind::kParser, Form::kBinary, StatusReply);
const Target kStampRecords("stamp-records", Kind::kParser, Form::kBinary, StampRecords);

}  // namespace
}  // namespace fuzz
