// The search of the feature tables for the row of a node's type code, and the count of what their rows made.
#include "uiproc/framework/factory/factory_rows.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "uiproc/framework/controls/control.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {
namespace {

constinit std::array<std::atomic<uint32_t>, kLastTypeCode + 1> made{};

template <class Object>
std::unique_ptr<Object> Counted(uint32_t type, std::unique_ptr<Object> object) {
    if (object && type <= kLastTypeCode) made[type].fetch_add(1, std::memory_order_relaxed);
    return object;
}

template <class Row>
const Row* FindRow(std::span<const FeatureTable* const> tables, std::span<const Row> FeatureTable::*column,
                   const UIRes::CUSTInfoBase& node) {
    const auto type = static_cast<decltype(Row::type)>(node.GetType().value_or(0));
    for (const FeatureTable* table : tables) {
        const auto rows = table->*column;
        if (const auto row = std::ranges::find(rows, type, &Row::type); row != rows.end()) return &*row;
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<CComCtrl> MakeFromTables(std::span<const FeatureTable* const> tables, CDialogCommon& dialog,
                                         const UIRes::CUSTControlInfo& info, CUIDataPackageCommon* package) {
    const ControlRow* row = FindRow(tables, &FeatureTable::controls, info);
    return row ? Counted(static_cast<uint32_t>(row->type), row->make(&dialog, &info, package)) : nullptr;
}

std::unique_ptr<CDialogCommon> MakeFromTables(std::span<const FeatureTable* const> tables,
                                              const DialogRequest& request) {
    const DialogRow* row = request.info ? FindRow(tables, &FeatureTable::dialogs, *request.info) : nullptr;
    return row ? Counted(static_cast<uint32_t>(row->type), row->make(request)) : nullptr;
}

uint32_t MadeCount(uint32_t type) {
    return type <= kLastTypeCode ? made[type].load(std::memory_order_relaxed) : 0;
}

}  // namespace UIProc
