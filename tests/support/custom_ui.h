#pragma once

// Gives a test printer dialogs, messages and pages of the test's own. Call these before the driver first runs.

#include <windows.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "harness/test_printer.h"
#include "harness/ui_driver.h"
#include "uiproc/dialogs/inkjet/ink_context.h"

namespace custom_ui {

/// A number or an enumerator, for `Xml`.
struct Number {
    template <class T>
    Number(T value) : value(static_cast<long long>(value)) {}
    long long value;
};

/// The text with each "{}" replaced by the next number.
std::string Xml(std::string_view text, std::initializer_list<Number> numbers);

/// The XML with the short keywords of the driver's files in place of the long ones.
std::string ShortKeywords(std::string_view xml);

enum class Section { kDocumentPages, kDevicePages, kDialogs, kMessages };

/// Puts nodes (long keywords will do) first in a section of the style template, where they win over the sample's.
void AddStyle(const harness::TestPrinter& printer, Section section, std::string_view xml);
/// Replaces the first occurrence in a file of the printer's package. Throws when there is none.
void EditDriverFile(const harness::TestPrinter& printer, std::wstring_view name, std::string_view from,
                    std::string_view to);

/// In dialog units.
struct Item {
    const wchar_t* windowClass;
    WORD id;
    short x = 0, y = 0, width = 40, height = 10;
    DWORD style = 0;
};

/// Adds a template of 200 by 200 units to the English resources.
void AddDialogTemplate(const harness::TestPrinter& printer, WORD id, const std::vector<Item>& items,
                       DWORD extendedStyle = 0);
/// Adds a string to the English resources. Each needs a block of 16 ids to itself; those from 60000 are free.
void AddString(const harness::TestPrinter& printer, WORD id, std::wstring_view text);

/// A UI context inside the test program, so that the test can look at its model.
class Context : public UIProc::CUIDataPackageInk {
public:
    explicit Context(const harness::TestPrinter& printer, bool permission = true);

    UIProc::CUIProcManagerCommon& manager() const { return *GetUIProcManager(); }
    DataMgr::CDataManagerInk& hub() const { return *GetDataManager(); }
};

/// A modal dialog of the style template, open for the test to work in.
class OpenDialog : public harness::UiDriver {
public:
    OpenDialog(Context& context, WORD dialogId);
    ~OpenDialog() override { Stop(); }

    UIProc::CDialogCommon& dialog() const { return *dialog_; }
    /// Once the dialog has closed.
    int endCode() const { return endCode_; }

private:
    std::unique_ptr<UIProc::CDialogCommon> dialog_;
    int endCode_ = 0;
};

}  // namespace custom_ui
