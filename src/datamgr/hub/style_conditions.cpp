// The conditions by which the style template shows, hides and enables its controls and messages.
#include <algorithm>

#include "datamgr/data_manager.h"
#include "datamgr/log_printer.h"
#include "uicore/ids.h"
#include "uiproc/framework/style/style_condition.h"

namespace DataMgr {
namespace {

using UIRes::ConditionEntry;

/// In the "flag" of an existence test: elements that cannot be selected now count too.
constexpr uint32_t kCountAllElements = 0x100;

constexpr int32_t kMustExist = 1;
constexpr int32_t kMustNotExist = 0;

bool PrinterMatches(const CLogPrinterInk* printer, const ConditionEntry& test) {
    if (!printer) return false;
    if (test.printerType != 0) return (test.printerType == printer->printerType) != test.inversion;
    const std::pair<uint32_t, uint32_t> capabilities[] = {
        {test.capsCommon, printer->capsCommon}, {test.capsInk1, printer->capsInk1}, {test.capsInk2, printer->capsInk2}};
    for (const auto& [mask, word] : capabilities) {
        if (mask != 0) return ((word & mask) == mask) != test.inversion;
    }
    return false;
}

bool CurrentElementMatches(CDataManagerInk& hub, const ConditionEntry& test) {
    const auto current = static_cast<uint32_t>(hub.GetFunctionValue(test.fid));
    if (test.flag == 0) return current == test.eid;
    const auto* model = hub.GetUICore();
    return model && (model->ElementAttribute(test.fid, current, UICore::Attr::kFlag).value_or(0) & test.flag);
}

/// Inverted, the test looks for any element other than the named one.
bool ElementExists(CDataManagerInk& hub, const ConditionEntry& test) {
    const auto choice = test.flag & kCountAllElements ? ElementChoice::kAll : ElementChoice::kSelectable;
    return std::ranges::any_of(hub.GetElementList(test.fid, choice).value_or(UICore::KeyList{}),
                               [&](const auto& key) { return (key.GetEid() == test.eid) != test.inversion; });
}

bool Holds(CDataManagerInk& hub, const ConditionEntry& test) {
    if (test.fid == 0) return PrinterMatches(hub.GetLogPrinter(), test);
    const bool uiOnly = test.fid >= fid_range::kFirstUiOnly;
    if (test.whetherExist == ConditionEntry::kNoExistenceTest) {
        return !uiOnly && CurrentElementMatches(hub, test) != test.inversion;
    }
    const bool exists = uiOnly ? hub.IsFunctionAvailable(test.fid) : ElementExists(hub, test);
    return test.whetherExist == (exists ? kMustExist : kMustNotExist);
}

}  // namespace

bool CDataManagerInk::CheckUSTItemConditions(const std::vector<ConditionEntry>& conditions) {
    const auto holds = [&](const ConditionEntry& test) { return Holds(*this, test); };
    return std::ranges::any_of(conditions, [&](const ConditionEntry& group) {
        return group.subEntries.empty() ? holds(group) : std::ranges::all_of(group.subEntries, holds);
    });
}

}  // namespace DataMgr
