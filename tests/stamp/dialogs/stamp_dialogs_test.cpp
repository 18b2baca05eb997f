/*
 * Drives the stamp dialogs through the printer's sheets as a user would, then checks what the
 * controls show, what the resulting devmode holds and which text the driver export writes from it.
 * Helpers open the settings, make stamps and keep presets, and the tests combine them. Depth
 * counts the dialogs above the sheet, so 0 means back on the page, 1 a dialog and 2 or more a
 * message or a further dialog on top. Tests that reopen a sheet on the same printer check what was
 * stored between sessions.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "datamgr/devmode/layout.h"
#include "harness/redirect.h"
#include "harness/sheets.h"
#include "kxui/resource_ids.h"
#include "kxui/stamp.h"
#include "sample/ui/device/ids.h"
#include "sample/ui/main/ids.h"
#include "sample/ui/more_options/ids.h"
#include "sample/ui/stamp/ids.h"
#include "sample/ui/user_presets/ids.h"
#include "stamp/stamp_data.h"

namespace {

using harness::Preferences;
using harness::TestPrinter;

/// What the preview last copied onto its window: how often, and a sum of the pixels.
class PreviewWatch {
public:
    // Count and sum are read under one lock, so both belong to the same paint.
    std::pair<int, uint64_t> Last() {
        const std::lock_guard lock(mutex_);
        return {paints_, sum_};
    }

    void Record(HDC target, HDC source) {
        const HWND window = WindowFromDC(target);
        // A memory DC has no window, and blits to other controls are of no interest; neither may
        // count as a preview paint.
        if (!window || GetDlgCtrlID(window) != IDC_STAMP_PREVIEW) return;
        BITMAP header{};
        const HGDIOBJ bitmap = GetCurrentObject(source, OBJ_BITMAP);
        if (!GetObjectW(bitmap, sizeof header, &header)) return;
        // At 32 bits a pixel fills one uint32_t and rows need no padding, so width times height
        // elements hold the whole bitmap.
        BITMAPINFO format{{sizeof(BITMAPINFOHEADER), header.bmWidth, header.bmHeight, 1, 32, BI_RGB}};
        std::vector<uint32_t> pixels(static_cast<size_t>(header.bmWidth) * header.bmHeight);
        GetDIBits(source, static_cast<HBITMAP>(bitmap), 0, header.bmHeight, pixels.data(), &format, DIB_RGB_COLORS);
        uint64_t sum = 0;
        // Weighting by position makes the sum notice moved pixels as well as changed ones: values
        // 5, 0 give 5, while 0, 5 give 10. The mask drops the unused high byte.
        for (size_t i = 0; i < pixels.size(); ++i) sum += (i + 1) * (pixels[i] & 0xFFFFFF);
        const std::lock_guard lock(mutex_);
        ++paints_;
        sum_ = sum;
    }

private:
    std::mutex mutex_;
    int paints_ = 0;
    uint64_t sum_ = 0;
};

// The result points into the given bytes, so they must outlive it. A temporary passed in lasts
// until the end of the full expression, which is why some tests read the stamp within one
// statement.
const ConvDev::DriverDevmode& AsDevmode(const Bytes& bytes) {
    EXPECT_GE(bytes.size(), sizeof(ConvDev::DriverDevmode));
    return *reinterpret_cast<const ConvDev::DriverDevmode*>(bytes.data());
}

/// The text that the stamp export writes for a record.
std::wstring DrawnText(const TestPrinter& printer, const Stamp::SStampSet& stored) {
    // The export takes a pointer it may write through, so it gets a copy and the caller's record
    // stays as it was.
    Stamp::SStampSet record = stored;
    KX_STAMP_JOB job{};
    // wstring::copy writes no terminator; stopping one short leaves the last zero of the cleared
    // job in place.
    printer.name().copy(job.printerName, std::size(job.printerName) - 1);
    KX_STAMP_REQUEST request{.width = 600, .height = 800, .mode = KX_STAMP_PRINT};
    BITMAPINFO* info = nullptr;
    void* bits = nullptr;
    std::wstring text;
    {
        // Stands in for the drawing and collects the text instead. Lines are appended without a
        // separator, so "A" and "B" come out as "AB".
        const auto written = REDIRECT(TextOutW, [&](auto, HDC, int, int, const wchar_t* line, int length) {
            text.append(line, length);
            return TRUE;
        });
        EXPECT_TRUE(DRIVER_EXPORT(printer, CreateStampBitmap)(&info, &bits, &record, sizeof record, &job, sizeof job,
                                                              &request, sizeof request));
    }
    // Goes through the same driver as the creation, since what one module allocated must be
    // released there.
    DRIVER_EXPORT(printer, DeleteStampBitmap)(&info, &bits);
    return text;
}

void OpenStampSettings(Preferences& ui, const std::wstring& stamp) {
    ui.OpenPageWith(IDC_STAMP);
    // The choice comes before the button, because the settings dialog opens for the stamp that is
    // selected on the page.
    ui.Pick(IDC_STAMP, stamp);
    ui.Press(IDC_STAMP_SETTINGS);
    ASSERT_EQ(ui.Depth(), 1);
}

/// Makes a stamp in the editor that `editButton` opens, and leaves the editor.
void SaveAdministratorsStamp(harness::UiDriver& ui, int editButton, const std::wstring& name) {
    ui.OpenPageWith(editButton);
    ui.Press(editButton);
    ui.Type(IDC_USER_STAMP_NAME, name);
    // Set before Save, so that the stamp is stored for every user and not just for this one.
    ui.SetCheck(IDC_USER_STAMP_ADMIN, true);
    ui.Press(IDC_USER_STAMP_SAVE);
    ui.Press(IDC_USER_STAMP_OK);
}

/// Composes a stamp of that name in the editor, for this user or for every user of the printer, and closes the editor.
void SaveUserStamp(Preferences& ui, const std::wstring& name, bool forEveryUser = false) {
    if (forEveryUser) return SaveAdministratorsStamp(ui, IDC_STAMP_EDIT, name);
    ui.OpenPageWith(IDC_STAMP);
    ui.Press(IDC_STAMP_EDIT);
    // Typing the name is enough for a whole stamp: the text follows the name in a fresh editor,
    // and OK stores the stamp without a press of Save.
    ui.Type(IDC_USER_STAMP_NAME, name);
    ui.Press(IDC_USER_STAMP_OK);
}

/// Keeps the printer's settings as a user preset of that name.
void SavePreset(Preferences& ui, const std::wstring& name) {
    ui.OpenPageWith(IDC_EDIT_PRESETS);
    ui.Press(IDC_EDIT_PRESETS);
    ui.Type(IDC_UP_NAME, name);
    ui.Press(IDC_UP_SAVE);
    // Save has already kept the preset, so leaving by Cancel does not lose it.
    ui.Cancel();
}

TEST(StampDialog, RepaintsThePreviewForEachChangeAndHandsTheEditedStampOn) {
    const TestPrinter printer;
    PreviewWatch preview;
    // The hook passes each call on, so the preview really paints. It refers to the watch and is
    // declared after it, hence it is removed before the watch goes away.
    const auto watching = REDIRECT(BitBlt, [&](auto original, HDC target, int x, int y, int width, int height,
                                               HDC source, int sx, int sy, DWORD operation) {
        preview.Record(target, source);
        return original(target, x, y, width, height, source, sx, sy, operation);
    });
    Preferences ui(printer);
    OpenStampSettings(ui, L"CONFIDENTIAL");
    EXPECT_EQ(ui.Text(IDC_STAMP_NAME), L"CONFIDENTIAL");
    EXPECT_EQ(ui.Text(IDC_STAMP_TEXT), L"CONFIDENTIAL");
    EXPECT_TRUE(ui.IsChecked(IDC_STAMP_TYPE_TEXT)) << "a built-in text shows as a text";
    EXPECT_FALSE(ui.IsEnabled(IDC_STAMP_PICTURE));
    EXPECT_FALSE(ui.IsEnabled(IDC_STAMP_BROWSE));
    EXPECT_EQ(ui.Entries(IDC_STAMP_STYLES).size(), 5u);
    ui.Type(IDC_STAMP_TEXT, L"SECRET");
    // Typing must leave no trace here, whereas the text of a user's own stamp can be edited.
    EXPECT_EQ(ui.Text(IDC_STAMP_TEXT), L"CONFIDENTIAL") << "a built-in text stays";

    const std::function<void()> changes[] = {
        [&] { ui.Pick(IDC_STAMP_COLOR, L"Blue"); },        [&] { ui.Type(IDC_STAMP_SIZE_VALUE, L"50"); },
        [&] { ui.Type(IDC_STAMP_ANGLE_VALUE, L"30"); },    [&] { ui.PickIndex(IDC_STAMP_FONT, 0); },
        [&] { ui.Pick(IDC_STAMP_POSITION, L"Top left"); },
    };
    // Each change builds on the ones before it, so the comparison is with the state just before it
    // and not with the first picture.
    for (size_t i = 0; i < std::size(changes); ++i) {
        const auto before = preview.Last();
        changes[i]();
        const auto after = preview.Last();
        EXPECT_GT(after.first, before.first) << "change " << i;
        // The count alone would also rise if the same picture were painted again; the sum shows
        // that the change reached the pixels.
        EXPECT_NE(after.second, before.second) << "change " << i;
    }
    ui.Ok();
    EXPECT_EQ(ui.Depth(), 0);
    EXPECT_EQ(ui.Selection(IDC_STAMP), L"Custom") << "an edited built-in stamp is the custom one";

    const Bytes devmode = ui.Finish();
    // Refers into devmode, which therefore has a name and lives to the end of the test.
    const Stamp::SStampSet& record = AsDevmode(devmode).common.stamp;
    EXPECT_EQ(record.number, Stamp::number::kCustom);
    EXPECT_EQ(record.positionPreset, Stamp::position_preset::kTopLeft);
    // The record keeps tenths of a degree, so the 30 typed above reads back as 300.
    EXPECT_EQ(Stamp::CStampWrapper(const_cast<Stamp::SStampSet*>(&record)).GetDrawAngle(), 300);
    // The number now says custom, so the text has to come along with the record for the export to
    // write it still.
    EXPECT_EQ(DrawnText(printer, record), L"CONFIDENTIAL");
}

TEST(StampDialog, RefusesAPictureThatIsTooLargeOrNoPictureAndStaysOpen) {
    const TestPrinter printer;
    const std::wstring large = printer.commonDataFolder() + L"\\large.bmp";
    const std::wstring notPicture = printer.commonDataFolder() + L"\\note.bmp";
    const std::wstring cutShort = printer.commonDataFolder() + L"\\cut.bmp";
    {
        // Seeking to 16 MiB and putting one byte makes a file of 16,777,217 bytes without writing
        // them all. The temporary stream closes at the end of the statement, so the file is
        // complete before the dialog looks at it.
        std::ofstream(std::filesystem::path(large), std::ios::binary).seekp(16 << 20).put('\0');
        std::ofstream(std::filesystem::path(notPicture)) << "not a picture\n";
        // Headers that promise 100 x 100 pixels, and half of them: the stamp could not draw it.
        const BITMAPINFOHEADER info{
            .biSize = sizeof info, .biWidth = 100, .biHeight = 100, .biPlanes = 1, .biBitCount = 24};
        // A row takes 100 * 3 = 300 bytes, a multiple of four, so it has no padding. The whole
        // picture would need 30,000 bytes and this is 15,000.
        const std::string half(100 * 100 * 3 / 2, '\x7f');
        // The size given here is the true one, 14 + 40 + 15,000 = 15,054 bytes, so the file
        // contradicts itself only in the height and width it promises.
        const BITMAPFILEHEADER file{.bfType = 0x4D42,
                                    .bfSize = static_cast<DWORD>(sizeof file + sizeof info + half.size()),
                                    .bfOffBits = sizeof file + sizeof info};
        std::ofstream(std::filesystem::path(cutShort), std::ios::binary)
            .write(reinterpret_cast<const char*>(&file), sizeof file)
            .write(reinterpret_cast<const char*>(&info), sizeof info)
            .write(half.data(), static_cast<std::streamsize>(half.size()));
    }
    Preferences ui(printer);
    OpenStampSettings(ui, L"DRAFT");
    ui.Press(IDC_STAMP_TYPE_PICTURE);
    EXPECT_TRUE(ui.IsEnabled(IDC_STAMP_BROWSE));
    EXPECT_FALSE(ui.IsEnabled(IDC_STAMP_TEXT)) << "the text edit waits while the stamp is a picture";

    const struct {
        const std::wstring& path;
        const wchar_t* says;
    } cases[] = {{large, L"too large"}, {notPicture, L"not a picture"}, {cutShort, L"not a picture"}};
    for (const auto& c : cases) {
        ui.Type(IDC_STAMP_PICTURE, c.path);
        ui.Ok();
        // One level is the stamp dialog, the other the message on top of it.
        ASSERT_EQ(ui.Depth(), 2) << "a message";
        EXPECT_NE(ui.Message().find(c.says), std::wstring::npos) << ui.Message();
        // This OK answers the message; the one before it was pressed in the stamp dialog.
        ui.Ok();
        EXPECT_EQ(ui.Depth(), 1) << "the dialog stays open";
    }
    // Choosing the pattern while the picture type is set must switch the type back by itself.
    ui.Pick(IDC_STAMP_POSITION, L"Repeat over the page");
    EXPECT_TRUE(ui.IsChecked(IDC_STAMP_TYPE_TEXT)) << "a pattern is made of text";
    EXPECT_EQ(ui.Entries(IDC_STAMP_STYLES).size(), 3u) << "a pattern has no circle or frame";
    ui.Cancel();
}

TEST(StampDialog, LeavesAnAdministratorsStampAloneForAnotherUser) {
    const TestPrinter printer;
    {
        Preferences ui(printer);
        // Saved while administrator access still works; the hook that refuses it is installed
        // after this session has ended.
        SaveUserStamp(ui, L"Boss", true);
        ui.Finish();
    }
    const auto noAdministrator =
        REDIRECT(OpenPrinterW, [](auto original, auto name, HANDLE* handle, PRINTER_DEFAULTSW* defaults) -> BOOL {
            // Refuses just the requests for administrator access. Other opens, including those
            // without defaults, go through, since the sheet still needs the printer.
            if (defaults && defaults->DesiredAccess == PRINTER_ACCESS_ADMINISTER) {
                SetLastError(ERROR_ACCESS_DENIED);
                return FALSE;
            }
            return original(name, handle, defaults);
        });
    Preferences ui(printer);
    OpenStampSettings(ui, L"Boss");
    // The controls' own rules would enable these; the stamp's owner decides.
    for (const int id :
         {IDC_STAMP_TEXT, IDC_STAMP_TEXT_LABEL, IDC_STAMP_TYPE_TEXT, IDC_STAMP_POSITION, IDC_STAMP_STYLES}) {
        EXPECT_FALSE(ui.IsEnabled(id)) << id;
    }
    std::atomic<int> writes = 0;
    // Installed once the dialog is open, so files written while opening it do not count and the
    // number reflects what OK does.
    const auto watching = REDIRECT(CreateFileW, [&](auto original, const wchar_t* path, DWORD access, auto... rest) {
        // Either right is enough to write file data, so both count; opening for reading does not.
        if (access & (GENERIC_WRITE | FILE_WRITE_DATA)) ++writes;
        return original(path, access, rest...);
    });
    ui.Ok();
    EXPECT_EQ(ui.Depth(), 0);
    EXPECT_EQ(writes, 0) << "OK does not store the stamp again";
}

/// The administrator's copy of the user configuration, which every user of the printer gets.
Bytes AdministratorCopy(const TestPrinter& printer) {
    // A writable array, because GetPrinterDataW takes the value name as a non-const pointer.
    wchar_t name[] = L"KXAdminUCFData";
    DWORD type = 0, size = 0;
    // The first call passes no buffer and serves to learn the size. A size that stays 0 means
    // there is no value, and the function then returns empty bytes, as it does when the second
    // call fails.
    GetPrinterDataW(printer.handle(), name, &type, nullptr, 0, &size);
    Bytes bytes(size);
    if (size == 0 || GetPrinterDataW(printer.handle(), name, &type, bytes.data(), size, &size) != ERROR_SUCCESS) {
        return {};
    }
    return bytes;
}

TEST(StampDialog, OkKeepsAnEditedAdministratorsStampInTheCopyForEveryUser) {
    const TestPrinter printer;
    Preferences ui(printer);
    SaveUserStamp(ui, L"Boss", true);
    ASSERT_EQ(ui.Depth(), 0);
    // Taken between saving and editing, and checked for being there, so that the later difference
    // can come only from the edit.
    const Bytes saved = AdministratorCopy(printer);
    ASSERT_FALSE(saved.empty());

    OpenStampSettings(ui, L"Boss");
    ui.Pick(IDC_STAMP_COLOR, L"Green");
    ui.Ok();
    ASSERT_EQ(ui.Depth(), 0);
    // Compares the stored bytes as a whole, without depending on where the colour lies in them.
    EXPECT_TRUE(AdministratorCopy(printer) != saved) << "the other users would keep the stamp as it was";
    ui.Cancel();
}

TEST(StampVariables, GoInAsLinesOfTheirOwnAndFamilyBHasNoDocumentOrCopy) {
    const TestPrinter printer;
    Preferences ui(printer);
    SaveUserStamp(ui, L"Mine");
    ASSERT_EQ(ui.Depth(), 0);
    ui.Pick(IDC_STAMP, L"Mine");
    ui.Press(IDC_STAMP_SETTINGS);
    ui.Press(IDC_STAMP_VARIABLES);
    EXPECT_TRUE(ui.IsShown(IDC_VARIABLE_DOCUMENT));
    EXPECT_TRUE(ui.IsShown(IDC_VARIABLE_COPY_NUMBER));
    ui.Press(IDC_VARIABLE_USER);
    // Choosing a variable closes the list by itself, leaving the settings dialog.
    ASSERT_EQ(ui.Depth(), 1);
    EXPECT_EQ(ui.Text(IDC_STAMP_TEXT), L"Mine") << "the single-line edit shows the first line";
    ui.Press(IDC_STAMP_VARIABLES);
    ui.Press(IDC_VARIABLE_COPY_NUMBER);
    // Settings dialog, variable list and note: the list stays open beneath the note until that is
    // answered.
    ASSERT_EQ(ui.Depth(), 3) << "the note on copy numbers";
    ui.Ok();
    // One OK took away two levels, the note and the variable list.
    ASSERT_EQ(ui.Depth(), 1);
    // The pattern brings up the multi-line edit, where the lines hidden by the single-line one can
    // be read.
    ui.Pick(IDC_STAMP_POSITION, L"Repeat over the page");
    EXPECT_EQ(ui.Text(IDC_STAMP_MULTILINE_TEXT), L"Mine\r\n'user'\r\n'col'");
    ui.Cancel();

    ui.Pick(IDC_COPY_GUARD, L"COPY");
    ui.Press(IDC_COPY_GUARD_SETTINGS);
    EXPECT_EQ(ui.Entries(IDC_COPY_GUARD_STYLES).size(), 3u);
    ui.Press(IDC_COPY_GUARD_VARIABLES);
    EXPECT_FALSE(ui.IsShown(IDC_VARIABLE_DOCUMENT));
    EXPECT_FALSE(ui.IsShown(IDC_VARIABLE_COPY_NUMBER));
    EXPECT_TRUE(ui.IsShown(IDC_VARIABLE_DATE));
    // The first Cancel leaves the variable list, the second the copy guard settings.
    ui.Cancel();
    ui.Cancel();
}

TEST(UserStampEditor, FillsTheGapOfADeletedStampAndKeepsItsStampsForTheNextProcess) {
    const TestPrinter printer;
    {
        // The block ends this sheet before the next one opens, so the second half sees what was
        // stored and not what the first sheet still held.
        Preferences ui(printer);
        ui.OpenPageWith(IDC_STAMP);
        ui.Press(IDC_STAMP_EDIT);
        for (const wchar_t* name : {L"One", L"Two", L"Three"}) {
            SCOPED_TRACE(name);
            ui.Type(IDC_USER_STAMP_NAME, name);
            EXPECT_EQ(ui.Text(IDC_USER_STAMP_TEXT), name) << "the text follows the name";
            ui.Press(IDC_USER_STAMP_SAVE);
            EXPECT_EQ(ui.Selection(IDC_USER_STAMP_LIST), name);
        }
        // Deletes the middle one of three, which leaves a gap between two ids in use.
        ui.Pick(IDC_USER_STAMP_LIST, L"Two");
        ui.Press(IDC_USER_STAMP_DELETE);
        ui.Ok();  // the confirmation
        EXPECT_EQ(ui.Entries(IDC_USER_STAMP_LIST), (std::vector<std::wstring>{L"One", L"Three"}));
        ui.Type(IDC_USER_STAMP_NAME, L"Four");
        EXPECT_EQ(ui.Text(IDC_USER_STAMP_TEXT), L"") << "after a choice from the list the text goes its own way";
        // Has to be typed, since the text no longer follows the name at this point.
        ui.Type(IDC_USER_STAMP_TEXT, L"FOUR");
        ui.Press(IDC_USER_STAMP_SAVE);
        ui.Press(IDC_USER_STAMP_OK);
        ui.Finish();
    }
    Preferences ui(printer);
    ui.OpenPageWith(IDC_STAMP);
    const auto entries = ui.Entries(IDC_STAMP);
    for (const wchar_t* name : {L"One", L"Three", L"Four"}) {
        EXPECT_NE(std::ranges::find(entries, name), entries.end()) << name;
    }
    EXPECT_EQ(std::ranges::find(entries, L"Two"), entries.end());
    ui.Pick(IDC_STAMP, L"Four");
    const Bytes devmode = ui.Finish();
    // Four was added after Three, yet gets the id that Two gave up rather than one behind the
    // last.
    EXPECT_EQ(AsDevmode(devmode).common.stamp.number, 10001) << "the new stamp takes the free id";
}

TEST(StampDialog, TakesTheAdministratorsTextSizeFontAndVariablesUnderTheSettingsLock) {
    const TestPrinter printer;
    harness::Properties ui(printer);
    SaveAdministratorsStamp(ui, IDC_DEVICE_STAMP_EDIT, L"Boss");
    // The stamp is locked to Boss first and the settings lock is switched on afterwards; the
    // dialog is then opened with both in force.
    ui.SetCheck(IDC_DEVICE_STAMP_LOCK, true);
    ui.Pick(IDC_DEVICE_LOCKED_STAMP, L"Boss");
    ui.OpenPageWith(IDC_SETTINGS_LOCK);
    ui.SetCheck(IDC_SETTINGS_LOCK, true);
    ui.OpenPageWith(IDC_DEVICE_STAMP_SETTINGS);
    ui.Press(IDC_DEVICE_STAMP_SETTINGS);
    ASSERT_EQ(ui.Depth(), 1);
    ui.Type(IDC_STAMP_TEXT, L"KEEP OUT");
    ui.Type(IDC_STAMP_SIZE_VALUE, L"50");
    EXPECT_EQ(ui.Text(IDC_STAMP_TEXT), L"KEEP OUT") << "the lock holds for users, not for the administrator";
    EXPECT_EQ(ui.Text(IDC_STAMP_SIZE_VALUE), L"50");

    const auto faces = ui.Entries(IDC_STAMP_FONT);
    // Looks for a face other than the selected one, as picking the current font again would prove
    // nothing. With three faces and the first selected, the index picked below is 1.
    const auto other =
        std::ranges::find_if(faces, [&](const auto& face) { return face != ui.Selection(IDC_STAMP_FONT); });
    ASSERT_NE(other, faces.end());
    ui.PickIndex(IDC_STAMP_FONT, static_cast<int>(other - faces.begin()));
    EXPECT_EQ(ui.Selection(IDC_STAMP_FONT), *other);

    ui.Press(IDC_STAMP_VARIABLES);
    ui.Press(IDC_VARIABLE_USER);
    ASSERT_EQ(ui.Depth(), 1);
    ui.Pick(IDC_STAMP_POSITION, L"Repeat over the page");
    // The variable sits on a line of its own, so it is looked up in the multi-line edit that the
    // pattern shows.
    EXPECT_NE(ui.Text(IDC_STAMP_MULTILINE_TEXT).find(L"'user'"), std::wstring::npos);

    ui.Cancel();
}

TEST(UserStampEditor, CancelPutsBackTheStampItStartedFrom) {
    const TestPrinter printer;
    Preferences ui(printer);
    ui.OpenPageWith(IDC_STAMP);
    ui.Pick(IDC_STAMP, L"DRAFT");
    ui.Press(IDC_STAMP_EDIT);
    EXPECT_EQ(ui.Text(IDC_USER_STAMP_TEXT), L"DRAFT") << "a new stamp starts from the built-in one";
    ui.Type(IDC_USER_STAMP_TEXT, L"LATE");
    // Changes the type as well as the text, so that Cancel has two things to put back; both are
    // checked after reopening the settings.
    ui.Press(IDC_USER_STAMP_TYPE_PICTURE);
    ui.Cancel();
    ASSERT_EQ(ui.Depth(), 0);
    EXPECT_EQ(ui.Selection(IDC_STAMP), L"DRAFT");
    ui.Press(IDC_STAMP_SETTINGS);
    EXPECT_EQ(ui.Text(IDC_STAMP_TEXT), L"DRAFT");
    EXPECT_TRUE(ui.IsChecked(IDC_STAMP_TYPE_TEXT));
    ui.Ok();
    // The controls could look right over a changed record, so the text is also read from the
    // devmode through the export.
    EXPECT_EQ(DrawnText(printer, AsDevmode(ui.Finish()).common.stamp), L"DRAFT");
}

TEST(UserStampEditor, OkWithNeitherANameNorAPictureClosesWithoutAStamp) {
    const TestPrinter printer;
    Preferences ui(printer);
    ui.OpenPageWith(IDC_STAMP);
    ui.Pick(IDC_STAMP, L"DRAFT");
    ui.Press(IDC_STAMP_EDIT);
    ui.Press(IDC_USER_STAMP_TYPE_PICTURE);  // the text that came with the built-in stamp is no picture
    ui.Press(IDC_USER_STAMP_OK);
    EXPECT_EQ(ui.Depth(), 0) << "nothing to keep and nothing to point out";
    EXPECT_EQ(ui.Selection(IDC_STAMP), L"DRAFT");
    EXPECT_EQ(DrawnText(printer, AsDevmode(ui.Finish()).common.stamp), L"DRAFT");
}

TEST(UserStampEditor, NamesTheMaximumWhenItIsReached) {
    const TestPrinter printer;
    Preferences ui(printer);
    ui.OpenPageWith(IDC_STAMP);
    ui.Press(IDC_STAMP_EDIT);
    for (int i = 1; i <= 10; ++i) {
        ui.Type(IDC_USER_STAMP_NAME, L"Mark " + std::to_wstring(i));
        ui.Press(IDC_USER_STAMP_SAVE);
        // No message may have come up; otherwise the next round would type into an editor that is
        // covered.
        ASSERT_EQ(ui.Depth(), 1) << i;
    }
    ui.Type(IDC_USER_STAMP_NAME, L"One too many");
    ui.Press(IDC_USER_STAMP_SAVE);
    ASSERT_EQ(ui.Depth(), 2);
    // The space behind the number keeps a text with "at most 100" from matching.
    EXPECT_NE(ui.Message().find(L"at most 10 "), std::wstring::npos) << ui.Message();
    ui.Ok();
    // The refused stamp must not have entered the list.
    EXPECT_EQ(ui.Entries(IDC_USER_STAMP_LIST).size(), 10u);
    ui.Cancel();
}

TEST(UserStampEditor, DeletingAStampTurnsThePresetsThatNamedItToTheCustomStamp) {
    const TestPrinter printer;
    Preferences ui(printer);
    SaveUserStamp(ui, L"Mine");
    ASSERT_EQ(ui.Depth(), 0);
    ui.Pick(IDC_STAMP, L"Mine");
    SavePreset(ui, L"With mine");
    ASSERT_EQ(ui.Depth(), 0);

    // Chooses DRAFT before the preset, so that the stamp seen afterwards comes from the preset and
    // is not left over from an earlier choice.
    const auto stampOfPreset = [&] {
        ui.OpenPageWith(IDC_STAMP);
        ui.Pick(IDC_STAMP, L"DRAFT");
        ui.OpenPageWith(IDC_PRESETS);
        ui.Pick(IDC_PRESETS, L"With mine");
        ui.OpenPageWith(IDC_STAMP);
        return ui.Selection(IDC_STAMP);
    };
    // Shows that the preset does bring Mine before the deletion; without this the later Custom
    // would say little.
    EXPECT_EQ(stampOfPreset(), L"Mine");

    ui.Press(IDC_STAMP_EDIT);
    ui.Pick(IDC_USER_STAMP_LIST, L"Mine");
    ui.Press(IDC_USER_STAMP_DELETE);
    ui.Ok();  // the confirmation
    ui.Press(IDC_USER_STAMP_OK);
    ASSERT_EQ(ui.Depth(), 0);
    EXPECT_EQ(stampOfPreset(), L"Custom") << "the preset names the custom stamp now";
    ui.OpenPageWith(IDC_PRESETS);
    EXPECT_EQ(AsDevmode(ui.Finish()).common.stamp.number, Stamp::number::kCustom);
}

TEST(UserStampEditor, WithoutACustomStampClosingGivesThePresetsOfADeletedStampTheSettingsInForce) {
    const TestPrinter printer;
    {
        // A model whose stamps have no custom one.
        const std::wstring path = printer.driverFile(L"kx100.cfgx");
        std::string content = harness::FileContent(path);
        // The search for the custom entry starts at the stamp function, because the same entry may
        // occur earlier for another one.
        const size_t stamps = content.find(R"(<F f="40")");
        ASSERT_NE(stamps, std::string::npos);
        const size_t custom = content.find(R"(<E e="9999")", stamps);
        ASSERT_NE(custom, std::string::npos);
        // Erases up to and including the closing "/>": with the entry at 100 and the "/>" at 130,
        // that is 130 + 2 - 100 = 32 characters. The file is changed before the first sheet opens.
        content.erase(custom, content.find("/>", custom) + 2 - custom);
        harness::PutFile(path, content);
    }
    {
        Preferences ui(printer);
        SaveUserStamp(ui, L"Mine");
        ASSERT_EQ(ui.Depth(), 0);
        OpenStampSettings(ui, L"Mine");
        // Gives the stamp a position of its own, which the check at the end can tell from the one
        // in force when the stamp is deleted.
        ui.Pick(IDC_STAMP_POSITION, L"Top left");
        ui.Ok();
        SavePreset(ui, L"With mine");
        ASSERT_EQ(ui.Depth(), 0);
        ui.OpenPageWith(IDC_STAMP);
        ui.Pick(IDC_STAMP, L"DRAFT");
        ui.Press(IDC_STAMP_EDIT);
        ui.Pick(IDC_USER_STAMP_LIST, L"Mine");
        ui.Press(IDC_USER_STAMP_DELETE);
        ui.Ok();  // the confirmation
        ui.Press(IDC_USER_STAMP_OK);
        ASSERT_EQ(ui.Depth(), 0);
        // Ends the session with DRAFT chosen and Mine deleted; the sheet opened next reads the
        // preset as it was left by then.
        ui.Finish();
    }
    Preferences ui(printer);
    ui.OpenPageWith(IDC_PRESETS);
    ui.Pick(IDC_PRESETS, L"With mine");
    ui.OpenPageWith(IDC_STAMP);
    ui.Press(IDC_STAMP_SETTINGS);
    // The second level is a message over the settings dialog.
    ASSERT_EQ(ui.Depth(), 2) << "the preset took the editor's text, which the deletion emptied";
    ui.Ok();
    EXPECT_NE(ui.Selection(IDC_STAMP_POSITION), L"Top left") << "the deleted stamp's position went with it";
    ui.Cancel();
}

TEST(UserStampEditor, OkInMonochromeLeavesTheColourThatAPresetKeepsForTheStamp) {
    const TestPrinter printer;
    Preferences ui(printer);
    SaveUserStamp(ui, L"Mine");
    ASSERT_EQ(ui.Depth(), 0);
    OpenStampSettings(ui, L"Mine");
    // The colour goes into the preset saved below, and is what must survive the monochrome
    // session.
    ui.Pick(IDC_STAMP_COLOR, L"Green");
    ui.Ok();
    SavePreset(ui, L"Green mine");
    ASSERT_EQ(ui.Depth(), 0);

    // Monochrome output draws a user's stamp black; keeping the stamp must not store that black in the preset.
    ui.OpenPageWith(IDC_GRAYSCALE);
    ui.Press(IDC_GRAYSCALE);
    // The detour over DRAFT makes the following choice of Mine a real change of selection, made
    // while monochrome is in force.
    OpenStampSettings(ui, L"DRAFT");
    ui.Cancel();
    OpenStampSettings(ui, L"Mine");
    EXPECT_EQ(ui.Selection(IDC_STAMP_COLOR), L"Black");
    // This is the step under test: OK keeps the stamp while the dialog shows black.
    ui.Ok();
    ASSERT_EQ(ui.Depth(), 0);

    // Colour output returns before the preset is chosen, as the dialog would show black in
    // monochrome whatever the preset held.
    ui.OpenPageWith(IDC_COLOR);
    ui.Press(IDC_COLOR);
    ui.OpenPageWith(IDC_PRESETS);
    ui.Pick(IDC_PRESETS, L"Green mine");
    OpenStampSettings(ui, L"Mine");
    EXPECT_EQ(ui.Selection(IDC_STAMP_COLOR), L"Green");
    ui.Cancel();
    ui.Cancel();
}

}  // namespace
