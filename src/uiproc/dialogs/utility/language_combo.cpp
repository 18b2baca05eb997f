/*
 * Fills a combo box with the user-interface languages, selects the row nearest to the language in
 * use and switches the language module on apply. Each row carries its LANGID as item data, and
 * that number, not the text, links the steps: Refresh stores it, ChosenEntry searches for it and
 * OnApply reads it back from the selected row. The label found in OnInitDialog is shown and
 * enabled together with the list.
 */
#include "uiproc/dialogs/utility/language_combo.h"

#include <cwchar>

#include "datamgr/data_manager.h"
#include "platform/language/language_manager.h"
#include "uicore/ids.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {
namespace {

constexpr LANGID kAutomatic = KXVNX::kAutomaticLanguage;
// Characters of one name with its terminator. The longest text in Refresh is two names of 79,
// seven characters of blank, brackets and marks, and a terminator: 166, within the 2 * 80 + 16 =
// 176 of its buffer.
constexpr int kNameCapacity = 80;
constexpr int kRegularWeight = 400;
// The low ten bits of a LANGID are the primary language, the upper six the sublanguage: 0x0C04
// gives primary 0x04 and sublanguage 3.
constexpr LANGID kPrimaryMask = 0x3FF;

std::wstring LocaleText(LANGID language, LCTYPE type) {
    wchar_t text[kNameCapacity]{};
    GetLocaleInfoW(MAKELCID(language, SORT_DEFAULT), type, text, kNameCapacity);
    return text;
}

/// The entry that the model's language falls back to, when the list lacks it.
LANGID Substitute(LANGID language) {
    switch (language) {
        case 0x0C04:
        case 0x1404: return 0x0404;  // Chinese of Hong Kong and Macao reads the traditional script
        case 0x1004: return 0x0804;  // that of Singapore the simplified one
        // 0 means no substitute; ChosenEntry then goes on to its next step.
        default: return 0;
    }
}

}  // namespace

bool CLanguageCombo::OnInitDialog() {
    if (Info()) buddy_ = DialogItem(Info()->GetBuddyCtrlId().value_or(0));
    return CCombo::OnInitDialog();
}

void CLanguageCombo::Refresh() {
    CUIProcManagerCommon* manager = Manager();
    UIRes::IUIResource* resource = Resource();
    if (!manager || !resource) return;
    const LanguageComboIds& ids = manager->GetLanguageComboIds();
    // Made on the first refresh and kept in the member, because WM_SETFONT does not give the
    // control ownership: the font must live as long as the control draws with it.
    if (!font_) {
        const HDC dc = GetDC(GetHwnd());
        font_.reset(resource->CreateDialogFont(dc, ids.fontSize, ids.fontFace, kRegularWeight, false));
        ReleaseDC(GetHwnd(), dc);
        if (font_) Send(WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
    }
    std::vector<ListRow> rows;
    const bool rightToLeft = IsRightToLeft();
    for (const LANGID language : manager->GetLanguageList()) {
        // The automatic entry is no locale that Windows could name, so its text comes from the
        // resources.
        if (language == kAutomatic) {
            rows.push_back({ResourceString(ids.automaticName), language});
            continue;
        }
        const std::wstring native = LocaleText(language, LOCALE_SNATIVELANGNAME);
        const std::wstring english = LocaleText(language, LOCALE_SENGLANGUAGE);
        wchar_t text[2 * kNameCapacity + 16];
        if (rightToLeft) {
            // The marks keep the English name and its brackets in their order within right-to-left text.
            std::swprintf(text, std::size(text), L"%ls%lc (%lc%ls%lc)%lc", native.c_str(), L'\x200F', L'\x200E',
                          english.c_str(), L'\x200E', L'\x200F');
        } else {
            std::swprintf(text, std::size(text), L"%ls (%ls)", native.c_str(), english.c_str());
        }
        rows.push_back({text, language});
    }
    SetRows(rows);
    // Must follow SetRows, since ChosenEntry searches the rows that the control already holds and
    // returns an index into them.
    SetCurSel(ChosenEntry());
}

// Tries the automatic entry, the exact language, its substitute, then a relative with the same
// primary language, and at last the first row. CB_ERR comes back only without a manager or with an
// empty list.
int CLanguageCombo::ChosenEntry() const {
    CUIProcManagerCommon* manager = Manager();
    if (!manager || GetCount() == 0) return CB_ERR;
    if (manager->IsAutomaticLanguage()) {
        const int automatic = FindItemData(kAutomatic);
        if (automatic != CB_ERR) return automatic;
    }
    const auto language = static_cast<LANGID>(manager->GetValue(fid::kLanguage));
    if (const int exact = FindItemData(language); exact != CB_ERR) return exact;
    if (const LANGID substitute = Substitute(language)) {
        if (const int found = FindItemData(substitute); found != CB_ERR) return found;
    }
    int best = CB_ERR;
    for (int i = 0; i < GetCount(); ++i) {
        const auto entry = static_cast<LANGID>(GetItemData(i));
        if (entry == kAutomatic || (entry & kPrimaryMask) != (language & kPrimaryMask)) continue;
        // The lowest sublanguage wins: for 0x0C0A with 0x100A and 0x080A listed, the sublanguages
        // are 4 and 2, so 0x080A is taken.
        if (best == CB_ERR || (entry >> 10) < (GetItemData(best) >> 10)) best = i;
    }
    return best != CB_ERR ? best : 0;
}

ControlState CLanguageCombo::FilterState(ControlState state) {
    if (!Manager() || !Manager()->HasLanguageList()) return ControlState::kHidden;
    // Only a normal state is lowered to disabled; a state that is already something else passes
    // unchanged.
    if (state == ControlState::kNormal && Manager()->IsLanguageFromSettings()) return ControlState::kDisabled;
    return state;
}

bool CLanguageCombo::OnSelChange() {
    NotifySheet();
    return true;
}

bool CLanguageCombo::OnNotify(WORD code) {
    if (code != CBN_DROPDOWN) return CCombo::OnNotify(code);
    FitDroppedWidth();
    return true;
}

// Switches the module to the selected language and, where the choice counts, stores it in the
// model. With an automatic entry in the list the choice is compared with the module's selected
// language, without one with its current language; an unchanged choice ends the work early.
// Returns true on every path, so a failed switch is not reported through the result.
bool CLanguageCombo::OnApply() {
    CUIProcManagerCommon* manager = Manager();
    KXVNX::CKXMLManager* module = Hub() ? Hub()->GetMLManager() : nullptr;
    if (!manager || !module || GetCurSel() == CB_ERR) return true;
    const auto chosen = static_cast<LANGID>(GetItemData(GetCurSel()));
    const auto current = static_cast<LANGID>(module->GetCurrentLanguage().value_or(0));
    bool counts = true;
    LANGID stored = chosen;
    if (FindItemData(kAutomatic) != CB_ERR) {
        const auto previous = module->GetSelectedLanguage();
        if (!previous) {
            stored = current;
        } else if (chosen == *previous) {
            return true;
        } else if (*previous == kAutomatic) {
            // Leaving automatic for the language it had already settled on changes nothing for the
            // model: with 0x0409 current, choosing 0x0409 only ends the automatic mode, while
            // 0x0411 is stored as well.
            counts = chosen == kAutomatic || chosen != current;
        }
        // Automatic names no concrete language, so the model keeps the value it has.
        if (chosen == kAutomatic) counts = false;
    } else if (chosen == current) {
        return true;
    }
    const bool switched = SUCCEEDED(module->SwitchLanguage(chosen));
    manager->SetAutomaticLanguage(chosen == kAutomatic);
    if (switched && counts && Model()) Model()->SetIntegerValue(fid::kLanguage, stored);
    return true;
}

bool CLanguageCombo::Show(int command) {
    if (buddy_) ShowWindow(buddy_, command);
    return CCombo::Show(command);
}

bool CLanguageCombo::Enable(bool enable) {
    if (buddy_) EnableControlWindow(buddy_, enable);
    return CCombo::Enable(enable);
}

}  // namespace UIProc
