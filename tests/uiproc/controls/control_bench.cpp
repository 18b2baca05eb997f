#include "tests/uiproc/controls/control_bench.h"

#include <commctrl.h>

#include "harness/redirect.h"
#include "harness/ui_driver.h"
#include "kxui/resource_ids.h"
#include "platform/text.h"
#include "uiproc/framework/controls/window_subclass.h"

namespace control_test {

using namespace UIProc;
using std::to_string;

namespace {

constexpr WORD kDialogId = 1;

std::string Quoted(int number) {
    return '"' + to_string(number) + '"';
}

std::string ShortKeywords(const std::string& xml) {
    static const std::map<std::string, std::string> kShort{
#define KX_ELEMENT(constant, id, longName, shortName, kind) \
    {"<" longName, "<" shortName}, {"/" longName, "/" shortName},
#define KX_ATTRIBUTE(constant, id, longName, shortName, kind) {" " longName "=", " " shortName "="},
#define KX_BOOLEAN(constant, id, longName, shortName) {"\"" longName, "\"" shortName},
#include "uicore/keywords.def"
    };
    std::string result;
    for (size_t at = 0, end; at < xml.size(); at = end) {
        for (end = at + 1; end < xml.size() && (isalnum(xml[end]) || xml[end] == '_');) ++end;
        if (end < xml.size() && xml[end] == '=') ++end;
        const std::string token = xml.substr(at, end - at);
        const auto found = kShort.find(token);
        result += found == kShort.end() ? token : found->second;
    }
    return result;
}

std::string Section(const std::string& name, const std::string& content) {
    return content.empty() ? "" : "<" + name + ">" + content + "</" + name + ">";
}

std::string Document(const std::string& root, const std::string& content) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
           ShortKeywords("<" + root + " ctmver=\"100\" version=\"150\"") +
           " xmlns=\"http://schemas.kavon.example/vortex/business/v150\">" + ShortKeywords(content + "</" + root + ">");
}

/// The functions in the order in which they were written.
std::string Priorities(const std::string& functions) {
    const std::string start = "<Function fid=";
    std::string order;
    for (size_t at = functions.find(start); at != functions.npos; at = functions.find(start, at + 1)) {
        order += start + Quoted(atoi(functions.c_str() + at + start.size() + 1)) + "/>";
    }
    return order;
}

std::string Function(int fid, int type, const std::string& attributes, const std::string& elements) {
    return "<Function fid=" + Quoted(fid) + " ftype=" + Quoted(type) + " " + attributes + ">" + elements +
           "</Function>";
}

std::pair<const wchar_t*, DWORD> WindowKind(ControlType type) {
    using enum ControlType;
    if (type == kCustomListView) return {WC_LISTVIEWW, LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER};
    if (type == kCustomComboEx) return {WC_COMBOBOXEXW, CBS_DROPDOWNLIST};
    if (type == kPresetList) return {WC_LISTVIEWW, LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS};
    if (type == kUserPresetList) return {WC_LISTVIEWW, LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS};
    if (type == kUserPresetSettings || type == kUserPresetSettingsInk) return {WC_LISTVIEWW, LVS_REPORT};
    if (type == kUserPresetIconList) return {WC_LISTBOXW, LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_MULTICOLUMN};
    if (type == kManualOptionBinList) return {WC_LISTBOXW, LBS_NOTIFY | LBS_MULTIPLESEL};
    if (type == kManualOutputUnitList) return {WC_LISTBOXW, LBS_NOTIFY};
    if (type == kUserPaperList) return {WC_LISTBOXW, LBS_NOTIFY | LBS_HASSTRINGS};
    switch (type) {
        case kUserPaperName:
        case kUserPaperWidthSpin:
        case kUserPaperHeightSpin:
        case kDuplexBindingMarginSpin:
        case kScaleEdit: return {WC_EDITW, ES_AUTOHSCROLL};
        case kUserPaperSaveButton:
        case kUserPaperDeleteButton:
        case kUserPaperOkButton: return {WC_BUTTONW, BS_PUSHBUTTON};
        case kUserPaperAdminLockCheckBox:
        case kUserPaperAutoDuplexCheckBox:
        case kDuplexBookletCheckBox:
        case kZoomCheck: return {WC_BUTTONW, BS_AUTOCHECKBOX};
        case kUserPaperBorderlessRadio0:
        case kUserPaperBorderlessRadio1:
        case kDuplexBindingPosRadio:
        case kDuplexBindingMethodRadio:
        case kOutputMyselfRadio:
        case kOutputSelectPrinterRadio:
        case kOutputFileRadio: return {WC_BUTTONW, BS_AUTORADIOBUTTON};
        case kUserPaperBorderlessWidthCombo: return {WC_COMBOBOXW, CBS_DROPDOWNLIST};
        default: break;
    }
    switch (type == kCustomEdit ? kText : type) {
        case kCombo:
        case kPaperSizeCombo:
        case kMultiPageCombo:
        case kDuplexCombo:
        case kPaperSourceCombo:
        case kPaperSourceComboMode1:
        case kPaperSourceComboMode2:
        case kQualityModeCombo:
        case kQuietModeCombo:
        case kPaperSourceComboInk:
        case kPaperSourceComboInkV2:
        case kLanguageCombo:
        case kAutoPowerOffCombo:
        case kSleepTimerCombo:
        case kAutoPowerOnCombo:
        case kManualCategoryCombo:
        case kManualModelCombo:
        case kPaperTypeComboInk:
        case kPaperTypeComboV2:
        case kStampAdminLockCombo: return {WC_COMBOBOXW, CBS_DROPDOWNLIST};
        case kListBox:
        case kPrinterInfoList: return {WC_LISTBOXW, LBS_NOTIFY | WS_HSCROLL};
        case kCheckBox:
        case kPreviewAndDsmCheckBox:
        case kDuplexCheckBox: return {WC_BUTTONW, BS_AUTOCHECKBOX};
        case kRadio:
        case kColorManageRadio:
        case kOrientationRadio:
        case kPushLikeRadio:
        case kNupOrderRadio:
        case kCommExLoginNameRadio: return {WC_BUTTONW, BS_AUTORADIOBUTTON | WS_GROUP};
        case kButton:
        case kIconButton:
        case kOkButton:
        case kCancelButton:
        case kResetDialogButton:
        case kResetDefaultButton:
        case kCurrentSettingsButton:
        case kCurrentSettingsCloseButton:
        case kPresetUpButton:
        case kPresetDownButton:
        case kPresetResetButton:
        case kPresetShowButton:
        case kPresetHideButton:
        case kUserPresetSaveButton:
        case kUserPresetDeleteButton:
        case kMaintenanceButton:
        case kStatusMonitorButton:
        case kInkLevelsButton:
        case kInkOrderButton:
        case kExtendSettingButton:
        case kPrintQueueButton:
        case kDriverUpdateButton:
        case kTechnicalSupportButton:
        case kDocStackerMiniButton:
        case kPrinterAndOptionInfoButton:
        case kRemotePrintLogButton:
        case kAutoPowerOffButton:
        case kSleepTimerButton:
        case kAutoPowerOnButton:
        case kPrinterPrintButton:
        case kStatusSheetPrintButton:
        case kPasswordOkButton:
        case kRestrictOkButton:
        case kCommExOkButton:
        case kCopyTraceLogButton:
        case kDeleteTraceLogButton:
        case kUpdateTraceLogButton:
        case kSelectCaptureFileButton:
        case kOpenSpoolFolderButton:
        case kSelectTempFolderButton:
        case kUpdateSpoolFileButton:
        case kSpoolFileOkButton:
        case kManualUpdateButton:
        case kManualInfoOkButton:
        case kRetryConnectButton:
        case kRetryConnectButtonAlternate:
        case kChangeDestPrinterButton:
        case kConfidentialJobButton:
        case kStampBrowseButton:
        case kStampSecurityStringButton:
        case kAddUserButton:
        case kAddComputerButton: return {WC_BUTTONW, BS_PUSHBUTTON};
        case kQuietModeCheckBox:
        case kCurrentSettingsFirstCheckBox:
        case kConfidentialJobCheckBox: return {WC_BUTTONW, BS_AUTOCHECKBOX};
        case kText:
        case kUserPresetName:
        case kUserPresetComment:
        case kNumericText:
        case kSpinText:
        case kColorCirclePosSpin:
        case kSliderText:
        case kPasswordUserName:
        case kPasswordJobName:
        case kPasswordPassword:
        case kRestrictUserName:
        case kRestrictPassword:
        case kCommExPassword:
        case kCommExUserName:
        case kCommExJobName: return {WC_EDITW, ES_AUTOHSCROLL};
        case kSlider:
        case kCmySlider:
        case kColorCircleDensitySlider:
        case kLevelSlider: return {TRACKBAR_CLASSW, 0};
        case kStaticIcon:
        case kCopiesIcon: return {WC_STATICW, SS_ICON};
        default: return {WC_STATICW, 0};
    }
}

void AddItem(HWND dialog, uint32_t id, const wchar_t* windowClass, DWORD style) {
    if (GetDlgItem(dialog, id)) return;
    CreateWindowExW(0, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 120, 60, dialog,
                    reinterpret_cast<HMENU>(uintptr_t{id}), nullptr, nullptr);
}

}  // namespace

std::string List(int fid, const std::vector<std::string>& elements, const std::string& attributes) {
    std::string xml;
    int eid = 0;
    for (const std::string& element : elements) {
        xml += "<Element eid=" + Quoted(eid) + (eid == 0 ? " default=\"true\" " : " ") + element +
               (element.find('>') == element.npos ? ">" : "") + "<Name>E" + to_string(eid) + "</Name></Element>";
        ++eid;
    }
    return Function(fid, 0, attributes, xml);
}

std::string Integer(int fid, int min, int max, int value, const std::string& elementAttributes) {
    return Function(fid, 2, "",
                    R"(<Element eid="0" default="true" )" + elementAttributes + "><Value min=" + Quoted(min) +
                        " max=" + Quoted(max) + ">" + to_string(value) + "</Value></Element>");
}

std::string Text(int fid, int maxLength, const std::string& value, const std::string& elementAttributes) {
    return Function(fid, 4, "",
                    R"(<Element eid="0" default="true" )" + elementAttributes +
                        "><String max_length=" + Quoted(maxLength) + ">" + value + "</String></Element>");
}

std::string Prohibit(int fidA, int eidA, int fidB, int eidB) {
    return "<Prohibit><Element fid=" + Quoted(fidA) + " eid=" + Quoted(eidA) + "/><Element fid=" + Quoted(fidB) +
           " eid=" + Quoted(eidB) + "/></Prohibit>";
}

std::string Control(ControlType type, int ctrlId, int fid, const std::string& attributes, const std::string& children) {
    return "<Control type=" + Quoted(static_cast<int>(type)) + " ctrlid=" + Quoted(ctrlId) +
           (fid ? " fid=" + Quoted(fid) : "") + " " + attributes + ">" + children + "</Control>";
}

std::string Elements(const std::string& list, const std::vector<int>& eids) {
    std::string xml;
    for (const int eid : eids) xml += "<Element eid=" + Quoted(eid) + "/>";
    return Section(list, xml);
}

std::string Message(int mid, int flags, const std::string& attributes, const std::string& children) {
    return "<Message mid=" + Quoted(mid) + " textid=" + Quoted(mid) + " flag=" + Quoted(flags) +
           R"( captionid="-1" buttontype="1" )" + attributes + ">" + children + "</Message>";
}

void Install(const harness::TestPrinter& printer, const Sources& sources) {
    const std::string information =
        Section("LogPrinterData", sources.capabilities) + Section("UIInfoData", sources.uiInformation);
    harness::PutFile(
        printer.driverFile(L"kx100.cfgx"),
        Document("ConfigData", Section("ModelInfo", information) + Section("FunctionInfo", sources.functions) +
                                   Section("ProhibitInfo", sources.rules) +
                                   Section("PriorityInfo", Priorities(sources.functions))));
    const std::string dialog = "<Dialog did=" + Quoted(kDialogId) + ">" + sources.controls + "</Dialog>";
    // A style template has its four sections, empty or not.
    const auto styleSection = [](const std::string& name, const std::string& content) {
        return "<" + name + ">" + content + "</" + name + ">";
    };
    harness::PutFile(printer.driverFile(L"kx100.ustx"),
                     Document("StyleData", styleSection("DocumentPropertySheetsInfo", "") +
                                               styleSection("DevicePropertySheetsInfo", "") +
                                               styleSection("DialogInfo", dialog + sources.dialogs) +
                                               styleSection("MessageInfo", sources.messages)) +
                         std::string(512, '\n'));
}

void PutRemapTables(const std::wstring& module, std::vector<WORD> first, std::vector<WORD> second) {
    const HANDLE update = BeginUpdateResourceW(module.c_str(), FALSE);
    const auto put = [update](WORD type, WORD name, std::vector<WORD>& ids) {
        if (ids.empty()) return;
        UpdateResourceW(update, MAKEINTRESOURCEW(type), MAKEINTRESOURCEW(name), LANG_NEUTRAL, ids.data(),
                        static_cast<DWORD>(ids.size() * sizeof(WORD)));
    };
    put(RT_FIRST_REMAP_TABLE, IDR_FIRST_REMAP_TABLE, first);
    put(RT_SECOND_REMAP_TABLE, IDR_SECOND_REMAP_TABLE, second);
    if (!EndUpdateResourceW(update, FALSE)) throw std::runtime_error("the language module cannot be changed");
}

class ControlBench::Component : public CUIProcManagerComponent {
public:
    explicit Component(Maker maker) : maker_(maker) {}

    std::unique_ptr<CComCtrl> CreateControl(CDialogCommon& dialog, CUIDataPackageCommon* package,
                                            const UIRes::CUSTControlInfo& info) override {
        return info.GetType() >= static_cast<uint32_t>(kCustomEdit) ? maker_(&dialog, &info, package) : nullptr;
    }

    bool Initialize(DataMgr::CDataManagerInk&) override { return true; }
    uint32_t GetContextHelpTextId() const override { return 0; }
    uint32_t GetHelpParameter() const override { return 0; }
    WORD GetMessageDialogId() const override { return 0; }
    WORD GetPreviewImageId(uint32_t) const override { return 0; }
    void FillIdRecords(IdRecords&) const override {}
    std::unique_ptr<CDialogCommon> CreateDialog(const DialogRequest&) override { return nullptr; }
    std::unique_ptr<CPropertySheetCommon> CreatePropertySheetPage(const SheetSite&, WORD,
                                                                  CUIDataPackageCommon*) override {
        return nullptr;
    }
    std::optional<std::wstring> GetWebPortUrl(uint32_t, uint32_t) override { return std::nullopt; }
    HIMAGELIST GetImageList() override { return nullptr; }
    int GetPresetIconCount() const override { return 0; }
    int GetUserPresetIconCount() const override { return 0; }
    void GetPrintQualityText(std::wstring&) override {}
    void OnResetToDefaults() override {}

private:
    Maker maker_;
};

class ControlBench::Page final : public IDialoMessagegHandler {
public:
    bool OnHostInitDialog() override { return true; }
    bool OnHostDestroy() override { return true; }
    LRESULT OnHostMessage(HWND, UINT, WPARAM, LPARAM) override { return 0; }
    void OnHostRefresh() override {}

    WindowSubclass sheet;
};

ControlBench::ControlBench() : page_(std::make_unique<Page>()) {
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES | ICC_USEREX_CLASSES};
    InitCommonControlsEx(&classes);
    sheet_ = CreateWindowExW(0, WC_STATICW, L"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    page_->sheet.Install(sheet_, [this](UINT message, WPARAM, LPARAM) {
        if (message == PSM_CHANGED) ++sheetNotices;
        return std::nullopt;
    });

    const auto keep = [this](auto make) {
        using Redirection = decltype(make());
        redirections_ = std::shared_ptr<Redirection>(
            new Redirection(make()), [earlier = redirections_](Redirection* redirection) { delete redirection; });
    };
    keep([this] {
        return REDIRECT(LoadStringW, [this](auto original, HINSTANCE module, UINT id, LPWSTR buffer, int size) {
            if (!strings.contains(id)) return original(module, id, buffer, size);
            SafeCopyString({buffer, static_cast<size_t>(size)}, strings[id]);
            return lstrlenW(buffer);
        });
    });
    keep([this] {
        return REDIRECT(MessageBoxW, [this](auto, HWND, LPCWSTR text, auto...) {
            shown.push_back(text);
            if (answers.empty()) return IDOK;
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
    });
    keep([this] {
        return REDIRECT(DialogBoxParamW, [this](auto, HINSTANCE, LPCWSTR name, HWND, DLGPROC, LPARAM dialog) {
            return RunModal(LOWORD(name), *reinterpret_cast<CDialogCommon*>(dialog));
        });
    });
    keep([this] {
        return REDIRECT(EndDialog, [this](auto, HWND, INT_PTR code) {
            endCode_ = code;
            return TRUE;
        });
    });
}

ControlBench::~ControlBench() {
    Close();
    DestroyWindow(sheet_);
}

void ControlBench::Close() {
    if (!windows_.empty()) DestroyWindow(windows_.front());
    windows_.clear();
    dialog_.reset();
    package_.reset();
}

void ControlBench::Open(const Sources& sources) {
    Close();
    Install(printer_, sources);
    rightToLeft_ = sources.rightToLeft;
    package_ = std::make_unique<CUIDataPackageInk>();
    if (!package_->Initialize({.printer = printer_.handle(), .sheet = sources.sheet})) {
        throw std::runtime_error("the context does not load");
    }
    // The next sources are no newer, so the caches of these would win over them.
    DataMgr::CDataManagerInk& hub = *package_->GetDataManager();
    if (!hub.GetUIResource()) throw std::runtime_error("the sources do not load");
    for (const DriverFileId cache : {DriverFileId::kCfgbFile, DriverFileId::kUstbFile}) {
        DeleteFileW(hub.GetFilePathManager()->GetFilePath(cache).value().c_str());
    }

    package_->GetUIProcManager()->AddComponent(std::make_unique<Component>(maker));
    dialog_ = std::make_unique<CDialogCommon>(kDialogId, package_.get());
    dialog_->SetPageDelegate(page_.get());
    CreateWindowOf(*dialog_, sheet_);
}

void ControlBench::CreateWindowOf(CDialogCommon& dialog, HWND parent) {
    const struct alignas(DWORD) {
        DLGTEMPLATE header;
        WORD menuClassAndTitle[3];
    } empty{{.style = WS_CHILD, .dwExtendedStyle = rightToLeft_ ? DWORD{WS_EX_RTLREADING} : 0, .cx = 200, .cy = 150}};
    windows_.push_back(
        CreateDialogIndirectParamW(nullptr, &empty.header, parent, Procedure, reinterpret_cast<LPARAM>(&dialog)));
}

INT_PTR CALLBACK ControlBench::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        for (const auto& node : reinterpret_cast<CDialogCommon*>(lParam)->Info()->GetControls()) {
            const auto [windowClass, style] = WindowKind(static_cast<ControlType>(node.GetType().value()));
            AddItem(window, node.GetCtrlId().value(), windowClass, style);
            if (const auto buddy = node.GetBuddyCtrlId()) {
                AddItem(window, *buddy, lstrcmpW(windowClass, WC_EDITW) == 0 ? UPDOWN_CLASSW : WC_STATICW,
                        *buddy == kSelfWritingArrows ? UDS_SETBUDDYINT | UDS_NOTHOUSANDS : 0);
            }
        }
    }
    return CDialogCommon::DialogProc(window, message, wParam, lParam);
}

INT_PTR ControlBench::RunModal(WORD dialogId, CDialogCommon& dialog) {
    openedDialogs.push_back(dialogId);
    CreateWindowOf(dialog, sheet_);
    if (!visits.empty()) {
        const auto visit = std::move(visits.front());
        visits.pop_front();
        visit();
    }
    DestroyWindow(windows_.back());
    windows_.pop_back();
    return std::exchange(endCode_, IDCANCEL);
}

void ControlBench::Set(int fid, uint32_t value) {
    manager().SetValue(fid, value);
    dialog_->Refresh();
}

ControlState ControlBench::StateOf(int id) const {
    if (!(GetWindowLongW(Item(id), GWL_STYLE) & WS_VISIBLE)) return ControlState::kHidden;
    return IsWindowEnabled(Item(id)) ? ControlState::kNormal : ControlState::kDisabled;
}

std::wstring ControlBench::TextOf(int id) const {
    return harness::WindowText(Item(id));
}

std::wstring ControlBench::Rows(int id) const {
    std::wstring rows;
    for (int index = 0; index < SendMessageW(Item(id), CB_GETCOUNT, 0, 0); ++index) {
        wchar_t text[kNameCapacity]{};
        SendMessageW(Item(id), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
        if (index > 0) rows += L'|';
        rows += index == SendMessageW(Item(id), CB_GETCURSEL, 0, 0) ? L'[' + std::wstring(text) + L']' : text;
    }
    return rows;
}

void ControlBench::Command(int id, WORD code) const {
    SendMessageW(windows_.back(), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Item(id)));
}

void ControlBench::Click(int id) const {
    const LONG type = GetWindowLongW(Item(id), GWL_STYLE) & BS_TYPEMASK;
    if (type == BS_AUTOCHECKBOX) SendMessageW(Item(id), BM_SETCHECK, !IsChecked(id), 0);
    if (type == BS_AUTORADIOBUTTON) SendMessageW(Item(id), BM_SETCHECK, BST_CHECKED, 0);
    Command(id, BN_CLICKED);
}

void ControlBench::Pick(int id, int index) const {
    const bool listBox = lstrcmpiW(harness::WindowClass(Item(id)).c_str(), WC_LISTBOXW) == 0;
    SendMessageW(Item(id), listBox ? LB_SETCURSEL : CB_SETCURSEL, index, 0);
    Command(id, CBN_SELCHANGE);
}

void ControlBench::Keys(int id, std::wstring_view keys) const {
    for (const wchar_t key : keys) {
        const wchar_t text[] = {key, 0};
        SendMessageW(Item(id), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
    }
}

void ControlBench::Retype(int id, std::wstring_view keys) const {
    SendMessageW(Item(id), EM_SETSEL, 0, -1);
    Keys(id, keys);
}

void ControlBench::Slide(int id, int position) const {
    SendMessageW(Item(id), TBM_SETPOS, TRUE, position);
    SendMessageW(windows_.back(), WM_HSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(Item(id)));
}

void ControlBench::Arrow(int id, int direction) const {
    RECT area{};
    GetClientRect(Item(id), &area);
    const LPARAM point = MAKELPARAM(area.right / 2, area.bottom * (2 - direction) / 4);
    SendMessageW(Item(id), WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(Item(id), WM_LBUTTONUP, 0, point);
}

}  // namespace control_test
