// The paper size lists: the document size, the one beside the scaling options, and the output paper.
#pragma once

#include "uiproc/framework/controls/standard/combos.h"

namespace UIProc {

/// Lists paper sizes. Its dialog-item id tells it which of the family's paper lists it is.
class CPaperSizeCombo : public CCombo {
public:
    CPaperSizeCombo(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package);

    void Refresh() override;
    bool IsModified() override;
    bool StoreValue(const StoreOptions& options) override;
    ControlState FilterState(ControlState state) override;
    bool OnSelChange() override;
    bool OnNotify(WORD code) override;
    bool OnApply() override;

    /// Rewrites the main list's row of a paper; `joined` adds the output paper's name while the page is scaled to it.
    void RewriteRow(UICore::Eid paper, bool joined);

private:
    bool IsScaling() const;
    bool SourceHasOwnNames() const;
    bool NeedsOutputPaper(UICore::Eid paper);
    void StartFitToPage(UICore::MessageList* messages);
    std::wstring RowText(UICore::Eid paper);
    void RebuildRows(const std::vector<UICore::Eid>& papers);
    /// Whether this list's rows are rewritten: those of the main list, read left to right.
    bool RewritesRows() const;
    /// `RewriteRow` of the paper that `row` holds; false when the row could not be put back, so that the rows after
    /// it have moved up.
    bool RewriteRowAt(int row, UICore::Eid paper, bool joined);

    bool main_ = false;         // the document size on the main page
    bool modeSetting_ = false;  // the document size beside the scaling options
    bool output_ = false;       // the output paper
    bool deferred_ = false;     // the output paper in a dialog of its own, stored on OK
    UICore::Eid joinedRow_ = 0;
    bool lastOwnNames_ = false;
    bool lastScaling_ = false;
};

}  // namespace UIProc
