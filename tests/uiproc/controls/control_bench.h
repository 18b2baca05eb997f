// A real UI context and dialog over a model and a style template that the test writes, all on the test's thread.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "harness/test_printer.h"
#include "uiproc/dialogs/inkjet/ink_context.h"
#include "uiproc/framework/windows/dialog.h"

namespace control_test {

/// Pieces of XML with the long keywords. "true" and "false" stand for the boolean keywords.
struct Sources {
    std::string functions;
    std::string rules;
    std::string capabilities = R"(<PrinterCapsCommon value="0"/>)";
    std::string uiInformation;
    std::string controls;  ///< of the dialog that opens
    std::string dialogs;
    std::string messages;
    bool rightToLeft = false;
    DataMgr::SheetKind sheet = DataMgr::SheetKind::kDocument;
};

/// A list function whose elements are numbered from 0, which is the default, and named "E0", "E1"... Each text holds
/// the further attributes of one element and, after a '>', its children.
std::string List(int fid, const std::vector<std::string>& elements, const std::string& attributes = "");
std::string Integer(int fid, int min, int max, int value, const std::string& elementAttributes = "");
std::string Text(int fid, int maxLength, const std::string& value, const std::string& elementAttributes = "");
/// A rule that forbids two elements together.
std::string Prohibit(int fidA, int eidA, int fidB, int eidB);
std::string Control(UIProc::ControlType type, int ctrlId, int fid, const std::string& attributes = "",
                    const std::string& children = "");
/// An "On", "Off", "Hide"... list of elements of the control's own function.
std::string Elements(const std::string& list, const std::vector<int>& eids);
/// A message of the system's message box, whose text is the string with the message's own id.
std::string Message(int mid, int flags, const std::string& attributes = "", const std::string& children = "");

/// Replaces the printer's model and style template.
void Install(const harness::TestPrinter& printer, const Sources& sources);
/// Writes tables of string-id pairs into a language module that is not loaded; an empty one is left out.
void PutRemapTables(const std::wstring& module, std::vector<WORD> first, std::vector<WORD> second);

/// Type codes for the classes that have none; see `ControlBench::maker`.
constexpr UIProc::ControlType kCustomEdit{900};
constexpr UIProc::ControlType kCustomListView{901};
constexpr UIProc::ControlType kCustomComboEx{902};
/// An up-down control with this id is created with UDS_SETBUDDYINT.
constexpr uint32_t kSelfWritingArrows = 99;

class ControlBench : public testing::Test {
protected:
    using Maker = decltype(UIProc::ControlRow::make);

    ControlBench();
    ~ControlBench() override;

    /// Makes a window for each control node, and an up-down control for the buddy of an edit field.
    void Open(const Sources& sources);
    void Close();

    UICore::CUICore& model() { return *dialog_->Model(); }
    UIProc::CUIProcManagerCommon& manager() { return *dialog_->Manager(); }
    uint32_t Value(int fid) { return manager().GetValue(fid); }
    /// Changes a setting behind the controls' backs, and refreshes.
    void Set(int fid, uint32_t value);

    /// The item of the dialog on top.
    HWND Item(int id) const { return GetDlgItem(windows_.back(), id); }
    template <class T = UIProc::CComCtrl>
    T& ControlOf(int id) {
        return dynamic_cast<T&>(*dialog_->FindControlById(id));
    }
    UIProc::ControlState StateOf(int id) const;
    bool IsChecked(int id) const { return SendMessageW(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    std::wstring TextOf(int id) const;
    /// The entries of a combo box, joined by '|', the selected one in brackets.
    std::wstring Rows(int id) const;

    void Command(int id, WORD code) const;
    void Click(int id) const;
    void Pick(int id, int index) const;
    /// Types over the selection, or over the whole text.
    void Keys(int id, std::wstring_view keys) const;
    void Retype(int id, std::wstring_view keys) const;
    void Leave(int id) const { Command(id, EN_KILLFOCUS); }
    void Slide(int id, int position) const;
    /// Clicks the upper (+1) or lower (-1) arrow of an up-down control.
    void Arrow(int id, int direction) const;

    /// Makes the controls of the custom type codes.
    Maker maker = nullptr;
    /// These take the place of the language module's.
    std::map<UINT, std::wstring> strings;
    /// The buttons that answer the coming messages; IDOK when there are no more.
    std::deque<int> answers;
    /// The texts of the messages so far.
    std::vector<std::wstring> shown;
    /// What the user does in each coming sub-dialog. One that is not ended counts as cancelled.
    std::deque<std::function<void()>> visits;
    std::vector<WORD> openedDialogs;
    /// How often the sheet was told of a change.
    int sheetNotices = 0;

    harness::TestPrinter printer_;
    std::unique_ptr<UIProc::CUIDataPackageInk> package_;
    std::unique_ptr<UIProc::CDialogCommon> dialog_;

private:
    class Component;
    class Page;

    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void CreateWindowOf(UIProc::CDialogCommon& dialog, HWND parent);
    INT_PTR RunModal(WORD dialogId, UIProc::CDialogCommon& dialog);

    bool rightToLeft_ = false;
    INT_PTR endCode_ = IDCANCEL;
    HWND sheet_ = nullptr;
    std::vector<HWND> windows_;
    std::unique_ptr<Page> page_;
    std::shared_ptr<void> redirections_;
};

}  // namespace control_test
