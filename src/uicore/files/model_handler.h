#pragma once

#include <windows.h>

#include "uicore/files/function_types.h"
#include "uicore/function.h"
#include "uicore/validation/prohibition_rules.h"

namespace UICore {

/// Whose elements a user configuration stores, and for which model.
struct UserElementsTarget {
    uint32_t modelVersion = 0;
    bool administrator = false;
    /// The model's functions, by whose types the stored Values are read back.
    const FunctionTypes* modelTypes = nullptr;
};

/// One model file, in either form. Whatever a query returns is new, owned by the caller and outlives the handler.
/// The queries answer false or null when nothing is loaded or the section is absent.
class IModelInfoHandler {
public:
    virtual ~IModelInfoHandler() = default;

    /// Adds the functions that the map lacks, without their elements.
    virtual bool BuildFunctions(FunctionMap& functions, const FunctionContext& context) const = 0;
    /// Appends the function's elements.
    virtual bool GetElementNodes(Fid fid, ElementList& elements) const = 0;
    virtual std::unique_ptr<CCoreItemInfo> GetElementNode(Fid fid, Eid eid) const = 0;
    /// Appends the rules, compiled.
    virtual bool GetProhibitRules(RuleList& rules) const = 0;
    /// Replaces the list by the priority order.
    virtual bool GetPriorityFids(std::vector<Fid>& fids) const = 0;
    virtual std::unique_ptr<CCoreBaseInfo> GetModelInfoNode() const = 0;

    /// Replaces the function's stored elements by those of `elements` that the user (or the administrator) defined.
    /// An empty handler starts a new user configuration. Needs COM.
    virtual bool StoreUserElements(Fid fid, const ElementList& elements, const UserElementsTarget& target) = 0;
    virtual bool Save(const std::wstring& path) = 0;
    virtual bool SaveToPrinterData(HANDLE printer, const wchar_t* valueName) = 0;

    virtual uint32_t GetVersion() const = 0;
    virtual uint32_t GetCustomVersion() const = 0;
    virtual uint16_t GetPrinterCategory() const = 0;
    /// The declared types of the model's functions.
    virtual const FunctionTypes& GetFunctionTypes() const = 0;
};

}  // namespace UICore
