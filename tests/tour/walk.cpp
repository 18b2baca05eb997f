// A walk through both sheets of each edition. It follows the style template: every control that names a dialog
// to open is pressed, after waking it when the page has it asleep, and (in `./dev walk`) again with Ctrl and each
// alternative key held, and every entry of a list that opens a dialog from an entry is picked; every dialog that
// opens is walked in turn. Each stop is looked at for clipping and overlap. At the end, every type code of the style
// template must have a maker and every dialog that a control opens must exist; after the walks of all editions,
// `./dev walk` also wants every type code of the factories to have made an object and every dialog of the templates
// to have opened.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "harness/print_system.h"
#include "harness/redirect.h"
#include "kxui/resource_ids.h"
#include "tests/support/custom_ui.h"
#include "tests/tour/tour.h"
#include "uiproc/dialogs/inkjet/features.h"
#include "uiproc/framework/style/style_template_manager.h"

using harness::WindowClass;
using UIProc::ControlType;

namespace {

/// What the walk of an edition found.
struct Coverage {
    std::set<uint32_t> templateDialogs, pages, openedDialogs;
    std::map<uint32_t, std::wstring> missingTargets;  ///< a dialog that a control names, with the control
    std::map<uint32_t, uint32_t> templateTypes;       ///< each type code of the template, with a dialog that has it
};

bool IsCheckable(HWND item) {
    const LONG kind = GetWindowLongW(item, GWL_STYLE) & BS_TYPEMASK;
    return WindowClass(item) == WC_BUTTONW && kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON && kind != BS_GROUPBOX;
}

bool IsCombo(HWND item) {
    return WindowClass(item) == WC_COMBOBOXW;
}

bool IsPushButton(HWND item) {
    const LONG kind = GetWindowLongW(item, GWL_STYLE) & BS_TYPEMASK;
    return WindowClass(item) == WC_BUTTONW && (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON);
}

/// Lists that open a dialog from an entry without naming it: the custom paper size, a paper that the printer
/// cannot take, a paper source for each page.
bool OpensFromEntries(std::optional<uint32_t> type) {
    constexpr ControlType kTypes[] = {ControlType::kPaperSizeCombo, ControlType::kPaperSourceComboInk,
                                      ControlType::kPaperSourceComboInkV2};
    return type && std::ranges::any_of(kTypes, [&](ControlType code) { return *type == static_cast<uint32_t>(code); });
}

/// `./dev walk` also picks the entries of lists that open dialogs and presses buttons with the alternative keys;
/// the tests leave out those slower roads.
bool WalksEverything() {
    return GetEnvironmentVariableW(L"KXUI_WALK_EVERYTHING", nullptr, 0) != 0;
}

/// Which alternative key (1 to 3) the walk holds down with Ctrl; 0 for none. The sample keeps the standard keys.
std::atomic<int> heldAlternative = 0;

class Walk {
public:
    Walk(harness::UiDriver& ui, const Edition& edition, const UIRes::CUIStyleTemplateManager& style, Coverage& coverage)
        : ui_(ui), edition_(edition), style_(style), coverage_(coverage) {
        for (const auto& dialog : style.GetDialogs()) unreached_.insert(dialog.GetDid().value_or(0));
        for (const auto* pages : {&style.GetDocumentSheets(), &style.GetDeviceSheets()}) {
            for (const auto& page : *pages) unreached_.erase(page.GetDid().value_or(0));
        }
    }

    /// Walks every page of the open sheet.
    void Sheet() {
        for (int page = 0; page < std::ssize(ui_.PageTitles()); ++page) {
            ui_.OpenPage(page);
            const auto* info = Identify(ui_.Page());
            if (!info) {
                ADD_FAILURE() << "page " << page << " matches no dialog of the style template";
                continue;
            }
            LookAt(ui_, L"page-" + std::to_wstring(*info->GetDid()), edition_);
            Dialog(*info, 0);
        }
    }

private:
    /// The dialog of the style template whose items all are in the window; of several, the one with most items.
    const UIRes::CUSTDialogInfo* Identify(HWND window) const {
        const UIRes::CUSTDialogInfo* best = nullptr;
        size_t most = 0;
        for (const auto& dialog : style_.GetDialogs()) {
            std::set<uint32_t> ids;
            for (const auto& control : dialog.GetControls()) {
                if (control.GetCtrlId()) ids.insert(*control.GetCtrlId());
            }
            if (ids.size() > most &&
                std::ranges::all_of(ids, [&](uint32_t id) { return GetDlgItem(window, static_cast<int>(id)); })) {
                best = &dialog;
                most = ids.size();
            }
        }
        return best;
    }

    /// Opens what the controls of the dialog or page on top, at `depth`, name.
    void Dialog(const UIRes::CUSTDialogInfo& dialog, int depth) {
        for (const auto& control : dialog.GetControls()) {
            const auto id = control.GetCtrlId();
            if (!id) continue;
            if (control.GetType() == static_cast<uint32_t>(ControlType::kCurrentSettingsButton)) {
                ShowPopup(static_cast<int>(*id), depth);
                continue;
            }
            // A list of one function opens the same dialogs wherever it stands.
            if (WalksEverything() && OpensFromEntries(control.GetType()) &&
                picked_.insert(control.GetFid().value_or(0)).second) {
                PickEach(static_cast<int>(*id), depth);
            }
            for (const auto target : {control.GetOpenDid(), control.GetOpenDid2()}) {
                if (target && !opened_.contains(*target)) Open(dialog, control, *target, depth);
            }
            if (WalksEverything() && control.GetOpenDid()) PressWithAlternativeKeys(static_cast<int>(*id), depth);
        }
    }

    /// Picks each entry of a list in turn, walks what it opens, and picks the first choice again, so that the
    /// controls after it are walked as they first were.
    void PickEach(int id, int depth) {
        if (!ui_.IsShown(id) || !ui_.IsEnabled(id)) return;
        const auto entries = ui_.Entries(id);
        const auto first = std::ranges::find(entries, ui_.Selection(id));
        for (int entry = 0; entry < std::ssize(entries); ++entry) Act(depth, [&] { ui_.PickIndex(id, entry); });
        if (first != entries.end() && ui_.IsEnabled(id)) {
            Act(depth, [&] { ui_.PickIndex(id, static_cast<int>(first - entries.begin())); });
        }
    }

    /// Presses a button with Ctrl and each alternative key held, as long as some dialog of the edition is
    /// unreached. The keys are let go once the press has opened what it opens.
    void PressWithAlternativeKeys(int id, int depth) {
        for (int key = 1; key <= 3; ++key) {
            if (std::ranges::all_of(unreached_, [&](uint32_t did) { return coverage_.openedDialogs.contains(did); })) {
                return;
            }
            if (!ui_.IsShown(id) || !ui_.IsEnabled(id) || !IsPushButton(ui_.Item(id))) return;
            Act(depth, [&] {
                heldAlternative = key;
                try {
                    ui_.Press(id);
                } catch (...) {
                    heldAlternative = 0;
                    throw;
                }
                heldAlternative = 0;
            });
        }
    }

    void Open(const UIRes::CUSTDialogInfo& dialog, const UIRes::CUSTControlInfo& opener, uint32_t target, int depth) {
        if (!style_.FindDialogInfo(target)) {
            coverage_.missingTargets.emplace(target, L"control " + std::to_wstring(*opener.GetCtrlId()) +
                                                         L" of dialog " + std::to_wstring(*dialog.GetDid()));
            return;
        }
        const int id = static_cast<int>(*opener.GetCtrlId());
        if (!ui_.IsShown(id)) return;  // the other model's item
        // A list opens its dialog from one of its entries, as a paper size of one's own does.
        const auto pressOpener = [&] {
            if (!ui_.IsEnabled(id)) return false;
            if (IsCombo(ui_.Item(id))) {
                const int count = static_cast<int>(ui_.Entries(id).size());
                for (int entry = 0; entry < count && !opened_.contains(target); ++entry) {
                    Act(depth, [&] { ui_.PickIndex(id, entry); });
                }
            } else {
                Act(depth, [&] { ui_.Press(id); });
            }
            return opened_.contains(target);
        };
        if (pressOpener()) return;
        // Asleep, or showing another dialog: change the settings that it follows until it opens the one it names.
        Stir(dialog, id, pressOpener, depth);
    }

    /// Changes, one state at a time, the check boxes, radio buttons and lists of the dialog that belong to the
    /// opener's functions (those of every control on its item) until `done` answers true. A check box or list
    /// that it changed is then put back, so that the controls after it are walked as they first were: a poster, for
    /// one, is no choice while both sides are printed.
    template <class Done>
    void Stir(const UIRes::CUSTDialogInfo& dialog, int opener, Done done, int depth) {
        std::set<uint32_t> functions;
        for (const auto& control : dialog.GetControls()) {
            if (control.GetCtrlId() == static_cast<uint32_t>(opener) && control.GetFid()) {
                functions.insert(*control.GetFid());
            }
        }
        for (const auto& control : dialog.GetControls()) {
            const int id = static_cast<int>(control.GetCtrlId().value_or(0));
            if (!id || id == opener || !functions.contains(control.GetFid().value_or(0))) continue;
            const HWND item = ui_.Find(id);
            if (!item || !ui_.IsShown(id) || !ui_.IsEnabled(id)) continue;
            if (IsCheckable(item)) {
                const LONG kind = GetWindowLongW(item, GWL_STYLE) & BS_TYPEMASK;
                const bool checkBox = kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX;
                if (Act(depth, [&] { ui_.Press(id); }) && done()) {
                    if (checkBox && ui_.IsShown(id) && ui_.IsEnabled(id)) Act(depth, [&] { ui_.Press(id); });
                    return;
                }
            } else if (IsCombo(item)) {
                const auto entries = ui_.Entries(id);
                const auto first = std::ranges::find(entries, ui_.Selection(id));
                // Each entry is picked after the first one, since an entry can hide others: a poster is no choice
                // while two pages share a sheet.
                for (int entry = 0;; ++entry) {
                    if (entry > 0 && !Act(depth, [&] { ui_.PickIndex(id, 0); })) return;
                    if (entry >= std::ssize(ui_.Entries(id))) break;
                    if (Act(depth, [&] { ui_.PickIndex(id, entry); }) && done()) {
                        const auto now = ui_.Entries(id);
                        const auto back = first == entries.end() ? now.end() : std::ranges::find(now, *first);
                        if (back != now.end() && ui_.IsEnabled(id)) {
                            Act(depth, [&] { ui_.PickIndex(id, static_cast<int>(back - now.begin())); });
                        }
                        return;
                    }
                }
            }
        }
    }

    /// Takes one action on the dialog at `depth`, and walks what it brings up. False when it cannot be taken.
    template <class Action>
    bool Act(int depth, Action action) {
        try {
            action();
        } catch (const std::runtime_error&) {
            return false;
        }
        Settle(depth);
        return ui_.IsOpen();
    }

    /// Looks at and walks each dialog or message above `depth`, and closes it.
    void Settle(int depth) {
        for (int round = 0; round < 8 && ui_.IsOpen() && ui_.Depth() > depth; ++round) {
            const int top = ui_.Depth();
            if (const auto* info = Identify(ui_.Top())) {
                const uint32_t did = *info->GetDid();
                coverage_.openedDialogs.insert(did);
                if (opened_.insert(did).second) {
                    LookAt(ui_, L"dialog-" + std::to_wstring(did), edition_);
                    Dialog(*info, top);
                }
            } else {
                LookAt(ui_, L"message-" + std::to_wstring(++messages_), edition_);
            }
            if (ui_.IsOpen() && ui_.Depth() == top) Close();
        }
        ASSERT_TRUE(ui_.IsOpen() && ui_.Depth() == depth) << "a dialog does not close";
    }

    /// A message takes its OK, which keeps the change that raised it; a dialog is cancelled.
    void Close() {
        const HWND ok = ui_.Find(IDOK);
        const bool isMessage = !Identify(ui_.Top()) || Identify(ui_.Top())->GetDid() == IDD_MESSAGE;
        if (isMessage && ok && IsWindowVisible(ok) && IsWindowEnabled(ok)) {
            ui_.Ok();
        } else {
            ui_.Cancel();
        }
    }

    /// Shows and hides the modeless dialog that a button keeps beside the sheet.
    void ShowPopup(int button, int depth) {
        if (!ui_.IsShown(button) || !ui_.IsEnabled(button)) return;
        ui_.Press(button);
        Settle(depth);
        if (const HWND popup = ui_.Popup()) {
            if (const auto* info = Identify(popup)) coverage_.openedDialogs.insert(*info->GetDid());
            LookAt(ui_, L"popup", edition_);
            ui_.Press(button);
        }
    }

    harness::UiDriver& ui_;
    const Edition& edition_;
    const UIRes::CUIStyleTemplateManager& style_;
    Coverage& coverage_;
    std::set<uint32_t> opened_;     ///< in this sheet: each dialog is walked once
    std::set<uint32_t> unreached_;  ///< the template's dialogs that are no page
    std::set<uint32_t> picked_;     ///< the functions whose lists had each entry picked
    int messages_ = 0;
};

void WalkEdition(const Edition& edition, Coverage& coverage) {
    SCOPED_TRACE(harness::Utf8(edition.model + L" " + edition.languageTag));
    const harness::TestPrinter printer({.dataFile = edition.model + L".ini"});
    printer.ChooseLanguage(edition.language);
    const custom_ui::Context context(printer);
    const auto& style = *context.hub().GetUSTManager();
    for (const auto& dialog : style.GetDialogs()) {
        const uint32_t did = dialog.GetDid().value_or(0);
        coverage.templateDialogs.insert(did);
        if (dialog.GetType()) coverage.templateTypes.emplace(*dialog.GetType(), did);
        for (const auto& control : dialog.GetControls()) {
            if (control.GetType()) coverage.templateTypes.emplace(*control.GetType(), did);
        }
    }
    for (const auto* pages : {&style.GetDocumentSheets(), &style.GetDeviceSheets()}) {
        for (const auto& page : *pages) coverage.pages.insert(page.GetDid().value_or(0));
    }

    const auto keys = REDIRECT(GetKeyState, [](auto original, int key) -> SHORT {
        if (!heldAlternative) return original(key);
        return key == VK_CONTROL || key == '0' + heldAlternative ? static_cast<SHORT>(0x8000) : 0;
    });
    const harness::SheetOptions inProcess{.inProcess = true};
    {
        harness::Preferences ui(printer, inProcess);
        Walk(ui, edition, style, coverage).Sheet();
    }
    harness::Properties ui(printer, inProcess);
    Walk(ui, edition, style, coverage).Sheet();
}

/// Every type code of the factories, each with what it makes.
std::map<uint32_t, const char*> FactoryTypeCodes() {
    std::map<uint32_t, const char*> codes;
    const auto add = [&](const UIProc::FeatureTable& table) {
        for (const auto& row : table.controls) codes.emplace(static_cast<uint32_t>(row.type), "control");
        for (const auto& row : table.dialogs) codes.emplace(static_cast<uint32_t>(row.type), "dialog");
    };
    add(UIProc::kStandardControls);
    add(UIProc::kMessageControls);
#define KX_FEATURE(table) add(UIProc::table);
#include "uiproc/dialogs/inkjet/features.def"
#undef KX_FEATURE
    return codes;
}

/// Type codes that neither sample model can give a sound place, each with the reason; their controls are proved
/// apart, by tests of their own.
constexpr struct {
    ControlType type;
    const char* reason;
} kNotInTheSamples[] = {
    {ControlType::kStaticRange,
     "both models offer both units; each length has a range text of its own or shows tenths of a mm in either unit"},
    {ControlType::kStampTextOrderCheck,
     "no on/off stamp setting of either model matters only for a text of several lines"},
    {ControlType::kPaperSourceCombo,
     "both Main pages need the inkjet paper-source list, built on this one; a second list would set one thing twice"},
};

bool IsNotInTheSamples(uint32_t code) {
    return std::ranges::any_of(kNotInTheSamples,
                               [&](const auto& entry) { return code == static_cast<uint32_t>(entry.type); });
}

/// What the walk of one edition leaves for the summary: the type codes that it made, and the dialogs of its
/// template, each a line "made 201", "template 7000", "page 7000" or "opened 7400". The first line says whether it
/// was the whole walk. It lies beside the test program, wherever that is started from.
std::filesystem::path CoverageFile(const Edition& edition) {
    return harness::ProgramFolder() + L"\\walk-" + edition.model + L"-" + edition.languageTag + L".txt";
}

void WriteCoverage(const Edition& edition, const Coverage& coverage) {
    std::ofstream out(CoverageFile(edition));
    out << "everything " << WalksEverything() << '\n';
    for (const auto& [code, kind] : FactoryTypeCodes()) {
        if (UIProc::MadeCount(code)) out << "made " << code << '\n';
    }
    for (const uint32_t did : coverage.templateDialogs) out << "template " << did << '\n';
    for (const uint32_t did : coverage.pages) out << "page " << did << '\n';
    for (const uint32_t did : coverage.openedDialogs) out << "opened " << did << '\n';
}

}  // namespace

class WalkTour : public testing::TestWithParam<Edition> {};

// Each edition walks in a process of its own, beside the others; the summary below runs after them.
TEST_P(WalkTour, OpensEveryPageAndDialogItReachesAndFindsAMakerForEveryTemplateType) {
    std::error_code ignored;
    std::filesystem::remove(CoverageFile(GetParam()), ignored);
    Coverage coverage;
    WalkEdition(GetParam(), coverage);

    std::ostringstream unmade, missing;
    const auto codes = FactoryTypeCodes();
    for (const auto& [code, did] : coverage.templateTypes) {
        if (!codes.contains(code)) unmade << ' ' << code << " (in dialog " << did << ')';
    }
    for (const auto& [did, opener] : coverage.missingTargets) {
        missing << ' ' << did << " (" << harness::Utf8(opener) << ')';
    }
    EXPECT_EQ(unmade.str(), "") << "type codes of the style template that no factory makes";
    EXPECT_EQ(missing.str(), "") << "dialogs that a control opens but the style template lacks";
    WriteCoverage(GetParam(), coverage);
}

INSTANTIATE_TEST_SUITE_P(, WalkTour, testing::ValuesIn(kEditions), testing::PrintToStringParamName());

// `./dev walk` wants every type code of the factories made, but for those that the samples leave out, and every
// dialog of the templates opened, in one edition or another; the tests list what is left.
TEST(WalkCoverage, EveryTypeCodeOfTheFactoriesAndEveryDialogOfTheTemplatesIsReached) {
    std::set<uint32_t> made, templates, reached;
    std::ostringstream absent;
    for (const Edition& edition : kEditions) {
        std::ifstream in(CoverageFile(edition));
        std::string word;
        int everything = 0;
        if (!(in >> word >> everything) || word != "everything" || (WalksEverything() && !everything)) {
            absent << ' ' << CoverageFile(edition).filename().string();
            continue;
        }
        uint32_t number = 0;
        while (in >> word >> number) {
            if (word == "made") made.insert(number);
            if (word == "template") templates.insert(number);
            if (word == "page" || word == "opened") reached.insert(number);
        }
    }
    std::ostringstream neverCreated, neverOpened, staleExceptions;
    const auto codes = FactoryTypeCodes();
    for (const auto& [code, kind] : codes) {
        if (!made.contains(code) && !IsNotInTheSamples(code)) neverCreated << ' ' << code << " (" << kind << ')';
    }
    // The list stays true: a code on it that some walk made, or that no factory makes, is out of date.
    for (const auto& [type, reason] : kNotInTheSamples) {
        const auto code = static_cast<uint32_t>(type);
        if (made.contains(code) || !codes.contains(code)) staleExceptions << ' ' << code << " (" << reason << ')';
    }
    for (const uint32_t did : templates) {
        if (!reached.contains(did)) neverOpened << ' ' << did;
    }
    if (WalksEverything()) {
        ASSERT_EQ(absent.str(), "") << "the walks of these editions did not finish";
        EXPECT_EQ(neverCreated.str(), "") << "type codes that the walk never created";
        EXPECT_EQ(staleExceptions.str(), "") << "type codes listed as out of the samples' reach";
        EXPECT_EQ(neverOpened.str(), "") << "dialogs of the style templates that no control opened";
    } else if (absent.str().empty()) {
        std::printf("type codes that the walk never created:%s\ndialogs that no control opened:%s\n",
                    neverCreated.str().c_str(), neverOpened.str().c_str());
    }
}
