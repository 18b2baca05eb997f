#include <gmock/gmock.h>

#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include "harness/call_log.h"
#include "harness/redirect.h"
#include "kxui/resource_ids.h"
#include "platform/store/trvs_ctrl.h"
#include "tests/uiproc/controls/control_bench.h"
#include "uicore/ids.h"

namespace control_test {
namespace {

using namespace UIProc;
using enum ControlType;
using testing::ElementsAre;
using testing::IsEmpty;

enum Item { kOpen = 10, kStore = 20, kCopy, kDelete, kCaptureFile, kOpenFolder, kTempFolder, kOk };
constexpr wchar_t kCaptureKey[] = L"SOFTWARE\\KAVON\\PRINTER\\KXCLUE";

std::string Dialog(int did, int type, const std::string& controls) {
    return "<Dialog did=\"" + std::to_string(did) + "\" type=\"" + std::to_string(type) + "\">" + controls +
           "</Dialog>";
}

std::string Radios(std::initializer_list<int> ids) {
    std::string xml;
    for (const int id : ids) xml += Control(kRadio, id, 0);
    return xml;
}

std::wstring CommonDataFile(const wchar_t* name) {
    wchar_t folder[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, folder);
    return std::wstring(folder) + L"\\KAVON\\PRINTER\\" + name;
}

class DiagnosticDialogs : public ControlBench {
protected:
    DiagnosticDialogs() {
        strings = {{diagnostic_message::kStored, L"stored"},
                   {diagnostic_message::kNotStored, L"not stored"},
                   {diagnostic_message::kDeleteTraceLog, L"delete?"},
                   {diagnostic_message::kTraceLogNotDeleted, L"not deleted"},
                   {diagnostic_message::kDefaultCaptureFile, L"into %s"}};
    }

    ITRVSCtrl& Store() { return *package_->GetDataManager()->GetTRVSController(); }
    PrinterKey PrinterOwnKey() const { return {kPrinterKeyBase, printer_.name()}; }

    void OpenTraceLog(std::function<void()> visit) {
        Open({.functions = List(fid::kQuietMode, {"", ""}),
              .controls = Control(kButton, kOpen, 0, "opendid=\"" + std::to_string(IDD_TRACE_LOG) + "\""),
              .dialogs = Dialog(IDD_TRACE_LOG, 400,
                                Radios({IDC_TRACE_OFF, IDC_TRACE_MODE_3, IDC_TRACE_MODE_1, IDC_TRACE_MODE_19}) +
                                    Control(kUpdateTraceLogButton, kStore, 0) + Control(kCopyTraceLogButton, kCopy, 0) +
                                    Control(kDeleteTraceLogButton, kDelete, 0)),
              .messages = Messages()});
        visits = {std::move(visit)};
        Click(kOpen);
    }

    void OpenSpoolCapture(std::function<void()> visit) {
        Open({.functions = List(fid::kQuietMode, {"", ""}),
              .controls = Control(kButton, kOpen, 0, "opendid=\"" + std::to_string(IDD_SPOOL_CAPTURE) + "\""),
              .dialogs = Dialog(
                  IDD_SPOOL_CAPTURE, 401,
                  Radios({IDC_CAPTURE_OFF, IDC_CAPTURE_MODE_1, IDC_CAPTURE_MODE_2, IDC_CAPTURE_MODE_3,
                          IDC_TEMP_FOLDER_AUTOMATIC, IDC_TEMP_FOLDER_MANUAL}) +
                      Control(kSpoolFolderText, IDC_SPOOL_FOLDER, 0) + Control(kUpdateSpoolFileButton, kStore, 0) +
                      Control(kSelectCaptureFileButton, kCaptureFile, 0) +
                      Control(kSelectTempFolderButton, kTempFolder, 0) + Control(kSpoolFileOkButton, kOk, 0) +
                      Control(kOpenSpoolFolderButton, kOpenFolder, 0)),
              .messages = Messages()});
        visits = {std::move(visit)};
        Click(kOpen);
    }

    /// Checks one of the radios, and unchecks the others of the list.
    void Choose(int id, std::initializer_list<int> group) {
        for (const int other : group) SendMessageW(Item(other), BM_SETCHECK, other == id, 0);
        Command(id, BN_CLICKED);
    }

    static std::string Messages() {
        std::string xml;
        for (uint32_t mid = diagnostic_message::kStored; mid <= diagnostic_message::kDefaultCaptureFile; ++mid) {
            xml += Message(static_cast<int>(mid), 0);
        }
        return xml;
    }
};

constexpr std::initializer_list<int> kTraceRadios = {IDC_TRACE_OFF, IDC_TRACE_MODE_3, IDC_TRACE_MODE_1,
                                                     IDC_TRACE_MODE_19};
constexpr std::initializer_list<int> kCaptureRadios = {IDC_CAPTURE_OFF, IDC_CAPTURE_MODE_1, IDC_CAPTURE_MODE_2,
                                                       IDC_CAPTURE_MODE_3};

TEST_F(DiagnosticDialogs, TraceLogShowsAndStoresTheLevel) {
    const struct {
        DWORD stored;
        int checked;
    } cases[] = {{19, IDC_TRACE_MODE_19}, {3, IDC_TRACE_MODE_3}, {1, IDC_TRACE_MODE_1}, {7, IDC_TRACE_OFF}};
    for (const auto& c : cases) {
        Open({.functions = List(fid::kQuietMode, {"", ""})});
        Store().SetDwordValue(kPrinterKey, L"TraceMode2", c.stored);
        OpenTraceLog([&] {
            for (const int radio : kTraceRadios) EXPECT_EQ(IsChecked(radio), radio == c.checked) << c.stored;
        });
    }
    shown.clear();
    OpenTraceLog([&] {
        Choose(IDC_TRACE_MODE_1, kTraceRadios);
        Click(kStore);
    });
    EXPECT_EQ(Store().QueryDwordValue(kPrinterKey, L"TraceMode2"), 1u);
    EXPECT_THAT(shown, ElementsAre(L"stored"));
}

TEST_F(DiagnosticDialogs, TraceLogIsCopiedOrDeletedOnlyWhenTheUserSaysSo) {
    const std::wstring log = CommonDataFile(L"trace.log");
    SHCreateDirectoryExW(nullptr, log.substr(0, log.rfind(L'\\')).c_str(), nullptr);
    const std::wstring copy = harness::TestFile(L"copy.txt");
    DeleteFileW(copy.c_str());
    harness::PutFile(log, "12:00 DrvDeviceCapabilities");
    const auto save = REDIRECT(GetSaveFileNameW, [&](auto, OPENFILENAMEW* request) {
        EXPECT_EQ(std::wstring(request->lpstrDefExt), L"txt");
        lstrcpynW(request->lpstrFile, copy.c_str(), static_cast<int>(request->nMaxFile));
        return TRUE;
    });
    OpenTraceLog([&] {
        Click(kCopy);
        answers = {IDCANCEL};
        Click(kDelete);
    });
    EXPECT_NE(GetFileAttributesW(copy.c_str()), INVALID_FILE_ATTRIBUTES) << "the copy was made";
    EXPECT_NE(GetFileAttributesW(log.c_str()), INVALID_FILE_ATTRIBUTES) << "Cancel keeps the log";
    EXPECT_THAT(shown, ElementsAre(L"delete?"));

    shown.clear();
    OpenTraceLog([&] {
        Click(kDelete);
        Click(kDelete);
    });
    EXPECT_EQ(GetFileAttributesW(log.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_THAT(shown, ElementsAre(L"delete?", L"delete?", L"not deleted")) << "the second time there is no log";
}

TEST_F(DiagnosticDialogs, HoldingTheQueueIsTheCaptureModeThatPausesIt) {
    Open({.functions = List(fid::kQuietMode, {"", ""})});
    Store().SetDwordValue(kCaptureKey, L"KXCLUE", 2);
    const size_t before = harness::RecordedCalls(L"PausePrinter").size();
    // Wine's spooler names no spool folder for a queue; a real one does.
    const std::wstring spool = L"C:\\windows\\system32\\spool\\PRINTERS";
    const auto folder = REDIRECT(GetPrinterDataW,
                                 [&](auto original, HANDLE printer, LPWSTR name, LPDWORD type, LPBYTE data, DWORD size,
                                     LPDWORD needed) -> DWORD {
                                     if (lstrcmpiW(name, L"DefaultSpoolDirectory") != 0)
                                         return original(printer, name, type, data, size, needed);
                                     const DWORD bytes = static_cast<DWORD>((spool.size() + 1) * sizeof(wchar_t));
                                     if (needed) *needed = bytes;
                                     if (!data || size < bytes) return ERROR_MORE_DATA;
                                     if (type) *type = REG_SZ;
                                     CopyMemory(data, spool.c_str(), bytes);
                                     return ERROR_SUCCESS;
                                 });
    std::vector<std::wstring> opened;
    const auto shell = REDIRECT(ShellExecuteW, [&](auto, HWND, LPCWSTR, LPCWSTR file, LPCWSTR, LPCWSTR, INT show) {
        opened.push_back(file + (show == SW_SHOWNORMAL ? std::wstring(L" shown") : L""));
        return reinterpret_cast<HINSTANCE>(42);
    });
    OpenSpoolCapture([&] {
        EXPECT_TRUE(IsChecked(IDC_CAPTURE_MODE_2));
        EXPECT_TRUE(IsChecked(IDC_TEMP_FOLDER_AUTOMATIC));
        EXPECT_EQ(TextOf(IDC_SPOOL_FOLDER), spool);
        Click(kOpenFolder);
        EXPECT_THAT(opened, ElementsAre(spool + L" shown")) << "the spooler's folder, in the shell";
        Choose(IDC_CAPTURE_MODE_3, kCaptureRadios);
        Click(kStore);
        Click(kStore);
    });
    EXPECT_EQ(Store().QueryDwordValue(kCaptureKey, L"KXCLUE"), 3u);
    EXPECT_EQ(harness::RecordedCalls(L"PausePrinter").size(), before + 1) << "a paused queue is not paused again";
    EXPECT_THAT(shown, ElementsAre(L"stored", L"stored")) << "no manual folder to delete is no failure";

    const size_t resumed = harness::RecordedCalls(L"ResumePrinter").size();
    OpenSpoolCapture([&] {
        EXPECT_TRUE(IsChecked(IDC_CAPTURE_MODE_3));
        Choose(IDC_CAPTURE_OFF, kCaptureRadios);
        Click(kStore);
    });
    EXPECT_EQ(harness::RecordedCalls(L"ResumePrinter").size(), resumed + 1);

    shown.clear();
    const auto refuse = REDIRECT(SetPrinterW, [](auto, auto...) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    });
    OpenSpoolCapture([&] {
        Choose(IDC_CAPTURE_MODE_3, kCaptureRadios);
        Click(kStore);
    });
    EXPECT_THAT(shown, ElementsAre(L"not stored")) << "a queue that could not be paused";
    EXPECT_EQ(Store().QueryDwordValue(kCaptureKey, L"KXCLUE"), 3u) << "the mode is stored all the same";
}

TEST_F(DiagnosticDialogs, OkGivesCaptureIntoAFileItsDefaultFile) {
    Open({.functions = List(fid::kQuietMode, {"", ""})});
    Store().SetStringValue(kCaptureKey, L"KXCLUEFILE", L"");
    Store().SetPrinterStringValue(PrinterOwnKey(), L"TempFilePathManual", L"C:\\captures");
    OpenSpoolCapture([&] {
        EXPECT_TRUE(IsChecked(IDC_TEMP_FOLDER_MANUAL));
        Choose(IDC_CAPTURE_MODE_1, kCaptureRadios);
        Choose(IDC_TEMP_FOLDER_AUTOMATIC, {IDC_TEMP_FOLDER_AUTOMATIC, IDC_TEMP_FOLDER_MANUAL});
        Click(kOk);
    });
    const std::wstring file = CommonDataFile(L"kxclue.rsn");
    EXPECT_EQ(Store().QueryStringValue(kCaptureKey, L"KXCLUEFILE"), file);
    EXPECT_THAT(shown, ElementsAre(L"into " + file));
    EXPECT_EQ(Store().QueryPrinterStringValue(PrinterOwnKey(), L"TempFilePathManual"), std::nullopt);

    shown.clear();
    const std::wstring chosen = L"C:\\jobs\\mine.rsn";
    const auto save = REDIRECT(GetSaveFileNameW, [&](auto, OPENFILENAMEW* request) {
        lstrcpynW(request->lpstrFile, chosen.c_str(), static_cast<int>(request->nMaxFile));
        return TRUE;
    });
    const auto browse = REDIRECT(SHBrowseForFolderW, [](auto, BROWSEINFOW*) -> PIDLIST_ABSOLUTE { return nullptr; });
    OpenSpoolCapture([&] {
        Click(kCaptureFile);
        Click(kTempFolder);  // cancelled
        Choose(IDC_TEMP_FOLDER_MANUAL, {IDC_TEMP_FOLDER_AUTOMATIC, IDC_TEMP_FOLDER_MANUAL});
        Click(kOk);
    });
    EXPECT_THAT(shown, IsEmpty());
    EXPECT_EQ(Store().QueryStringValue(kCaptureKey, L"KXCLUEFILE"), chosen);
    EXPECT_EQ(Store().QueryPrinterStringValue(PrinterOwnKey(), L"TempFilePathManual"), L"");
}

}  // namespace
}  // namespace control_test
