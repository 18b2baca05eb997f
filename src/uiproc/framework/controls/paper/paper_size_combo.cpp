/*
 * Runs the paper size combos, whose roles are told apart by control id. Storing a paper can also
 * switch on scaling or open a further dialog, so StoreValue settles the scaling before it stores
 * the paper. Refresh keeps the existing rows where it can, and in the main combo it joins the
 * output paper's name to the current row while the page is scaled. The scaling, naming and joined
 * paper remembered from earlier calls tell it which rows are out of date.
 */
#include "uiproc/framework/controls/paper/paper_size_combo.h"

#include <algorithm>

#include "datamgr/log_printer.h"
#include "uiproc/framework/context/ui_manager.h"

namespace UIProc {

CPaperSizeCombo::CPaperSizeCombo(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info,
                                 CUIDataPackageCommon* package)
    : CCombo(dialog, info, package) {
    if (!Manager()) return;
    const FamilyIdRecord25& ids = Manager()->GetFamilyIdRecord25();
    const WORD id = CComCtrl::GetCtrlId();
    main_ = id == ids.mainCombo;
    modeSetting_ = id == ids.modeSettingCombo;
    output_ = id == ids.outputCombo;
    deferred_ = id == ids.deferredCombo;
}

/// Whether the output paper is in force.
bool CPaperSizeCombo::IsScaling() const {
    const uint32_t mode = Manager()->GetValue(fid::kZoom);
    return mode == zoom::kFitToPage || mode == zoom::kPercent;
}

/// Whether the papers go by other names in the current paper source.
bool CPaperSizeCombo::SourceHasOwnNames() const {
    const auto flags =
        Model()->ElementAttribute(fid::kInputBin, Manager()->GetValue(fid::kInputBin), UICore::Attr::kFlag);
    return (flags.value_or(0) & bin_flag::kDisplayPaperNames) != 0;
}

/// Whether the printer cannot take the paper, so that the page has to be scaled to another.
bool CPaperSizeCombo::NeedsOutputPaper(UICore::Eid paper) {
    return Model()->EvaluateElementLogical(UICore::MakeElementKey(GetItemId(), paper)) &&
           !(Model()->HasCapsVariant() && Manager()->GetValue(fid::kJobCombining) == job_combining::kOn);
}

// Messages raised by the switch go to the caller's list; OnApply passes null and so collects none.
void CPaperSizeCombo::StartFitToPage(UICore::MessageList* messages) {
    StoreOptions options = kStandardStore;
    options.messages = messages;
    Manager()->SetValue(fid::kZoom, zoom::kFitToPage, options);
}

bool CPaperSizeCombo::IsModified() {
    if (!Manager()) return false;
    const uint32_t paper = GetControlValue();
    // Counts as changed even when it is already current, so that choosing it again gets past
    // ChangeValue's test and opens the dialog.
    if (paper == paper_size::kCustom) return true;
    if (output_ && paper == Manager()->GetFamilyIdRecord25().sameAsDocument) return false;
    // While the page is unscaled, choosing an output paper switches scaling on, so it is a change
    // even if the paper equals the stored one.
    return (output_ && !IsScaling()) || CCombo::IsModified();
}

bool CPaperSizeCombo::StoreValue(const StoreOptions& options) {
    const DataMgr::CLogPrinterInk* printer = Manager() && Model() ? Hub()->GetLogPrinter() : nullptr;
    if (!printer) return false;
    const FamilyIdRecord25& ids = Manager()->GetFamilyIdRecord25();
    const uint32_t paper = GetControlValue();
    if (main_ && paper == paper_size::kCustom) {
        // True is returned even after Cancel, so ChangeValue still handles the messages and
        // notifies.
        if (OpenDialog(ids.customSizeDialog) == IDCANCEL) Model()->RecheckAll();
        return true;
    }

    const bool documentSize = main_ || modeSetting_;
    bool scaled = IsScaling();
    // Choosing an output paper implies scaling, so these roles switch it on unasked. For a
    // document size it is needed only if the printer cannot take the paper.
    if (!scaled && (deferred_ || output_)) {
        StartFitToPage(options.messages);
    } else if (!scaled && documentSize && NeedsOutputPaper(paper)) {
        if (!main_) {
            StartFitToPage(options.messages);
        } else if (OpenDialog(ids.outputPaperDialog) == IDCANCEL) {
            // Nothing has been stored at this point, and the refresh in ChangeValue puts the old
            // paper back in the combo.
            return false;
        }
        scaled = true;
    }

    // Read before the paper is stored, because storing it may change the binding; printers with
    // kKeepsBinding then get the old value back.
    const uint32_t binding = Manager()->GetValue(fid::kBinding);
    const bool stored = StoreItemValue(paper, options);
    if (stored && (printer->capsCommon & caps_common::kKeepsBinding)) Manager()->SetValue(fid::kBinding, binding);
    // A document size's messages are about printing on that paper, which a scaled page is not.
    if (scaled && documentSize && options.messages) options.messages->clear();
    return stored;
}

ControlState CPaperSizeCombo::FilterState(ControlState state) {
    // Even as the only entry, the custom size leads to its dialog.
    const bool reachesCustomSize = state == ControlState::kDisabled && Manager() &&
                                   Manager()->IsFunctionEnabled(GetItemId()) && ModelValue() == paper_size::kCustom;
    return reachesCustomSize ? ControlState::kNormal : state;
}

// A deferred combo stores nothing on selection and only reports it as handled; OnApply does the
// storing.
bool CPaperSizeCombo::OnSelChange() {
    return deferred_ || CCombo::OnSelChange();
}

bool CPaperSizeCombo::OnApply() {
    if (deferred_) {
        // Comes first so that StoreValue finds the page already scaled. It takes effect even if
        // the paper is unmodified and ChangeValue returns early.
        StartFitToPage(nullptr);
        ChangeValue();
    }
    return true;
}

bool CPaperSizeCombo::OnNotify(WORD code) {
    // The open list shows the plain paper name, and closing it restores the joined text.
    if (code == CBN_DROPDOWN || code == CBN_CLOSEUP) RewriteRow(ModelValue(), code == CBN_CLOSEUP);
    return CCombo::OnNotify(code);
}

void CPaperSizeCombo::Refresh() {
    if (!Manager() || !Model()) return;
    if (IsForcedOff()) return ResetContent();

    const bool scaling = IsScaling();
    const bool ownNames = SourceHasOwnNames();
    std::vector<UICore::Eid> papers = SelectableElements(
        GetItemId(), deferred_ || output_ ? UICore::EnumMode::kWithoutLogical : UICore::EnumMode::kAll);
    uint32_t current = ModelValue();
    if (output_ && !scaling) {
        current = Manager()->GetFamilyIdRecord25().sameAsDocument;
        // An unscaled page has no output paper of its own, so an extra first row stands for the
        // document's size.
        papers.insert(papers.begin(), current);
    }

    // The same papers can need new texts, which comparing item data does not reveal. Scaling
    // matters here only if the source has its own names, because RowText may drop those while the
    // page is scaled.
    const bool renamed = ownNames != lastOwnNames_ || (ownNames && scaling != lastScaling_);
    bool held = !renamed && HoldsItemData(papers);
    if (!held) RebuildRows(papers);
    // Each row is looked up once; the rows are known without reading them while the list was not rebuilt.
    const auto rowOf = [&](UICore::Eid paper) {
        // After a rebuild the list may lack papers that are not visible, so positions in `papers`
        // no longer give the row.
        if (!held) return FindItemData(paper);
        const auto found = std::ranges::find(papers, paper);
        return found == papers.end() ? CB_ERR : static_cast<int>(found - papers.begin());
    };
    int row = rowOf(current);
    if (row != CB_ERR && RewritesRows()) {
        // The previously joined row gets its plain name back before the current one is joined. If
        // that row did not return to its place, positions are unreliable and the current row is
        // searched for again.
        if (joinedRow_ != current && !RewriteRowAt(rowOf(joinedRow_), joinedRow_, false)) {
            held = false;
            row = rowOf(current);
        }
        if (!RewriteRowAt(row, current, true)) row = CB_ERR;  // the row was lost
    }
    SetCurSel(row);
    lastScaling_ = scaling;
    lastOwnNames_ = ownNames;
}

void CPaperSizeCombo::RebuildRows(const std::vector<UICore::Eid>& papers) {
    ResetContent();
    for (const UICore::Eid paper : papers) {
        if (paper == Manager()->GetFamilyIdRecord25().sameAsDocument) {
            AddRow({ResourceString(paper), paper});
        } else if (Manager()->IsElementVisible(GetItemId(), paper)) {
            AddRow({RowText(paper), paper});
        }
    }
}

// A source's own name is used only for paper that is really printed on: not for a document size
// while scaling, nor for a paper that must be scaled to another. Without such a name the ordinary
// one serves.
std::wstring CPaperSizeCombo::RowText(UICore::Eid paper) {
    const bool printedOn =
        (output_ || !IsScaling()) && !Model()->EvaluateElementLogical(UICore::MakeElementKey(GetItemId(), paper));
    if (printedOn && SourceHasOwnNames() && Resource()) {
        if (auto name = Resource()->GetDisplayElementName(GetItemId(), paper)) return *name;
    }
    return ElementName(GetItemId(), paper);
}

bool CPaperSizeCombo::RewritesRows() const {
    return main_ && !IsRightToLeft() && Model();
}

void CPaperSizeCombo::RewriteRow(UICore::Eid paper, bool joined) {
    if (RewritesRows()) RewriteRowAt(FindItemData(paper), paper, joined);
}

// True if the row is still in its place, including when there was no row or no new text. False
// tells Refresh that its row numbers may be wrong.
bool CPaperSizeCombo::RewriteRowAt(int row, UICore::Eid paper, bool joined) {
    if (row == CB_ERR) return true;

    std::wstring text;
    if (joined && IsScaling()) {
        text = ElementName(GetItemId(), paper) + ResourceString(Manager()->GetFamilyIdRecord25().nameJoiner) +
               ElementName(fid::kOutputPaper, Manager()->GetValue(fid::kOutputPaper));
        // Remembers the paper rather than the row number, which a rebuild could change.
        joinedRow_ = paper;
    } else {
        text = RowText(paper);
    }
    if (text == GetItemText(row)) return true;

    const int selected = GetCurSel();
    // A combo box cannot change a row's text in place, so the row is deleted and inserted again.
    // That loses its item data, and its selection if it was the selected row, so both are set
    // again.
    DeleteString(row);
    const int inserted = InsertString(row, text);
    SetItemData(inserted, paper);
    if (selected == row || GetCurSel() != selected) SetCurSel(selected);
    return inserted == row;
}

}  // namespace UIProc
