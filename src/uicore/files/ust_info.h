#pragma once

#include <windows.h>

#include <optional>

#include "platform/com.h"
#include "platform/locator/file_path.h"
#include "uicore/files/model_handler.h"

namespace UICore {

class IUSTInfoHandler;

/// The newest copy of a printer's UI style template.
class CUSTInfo {
public:
    CUSTInfo();
    ~CUSTInfo();

    /// Loads the template from the printer-data copy, the cache or an XML file. `printer` may be null.
    bool Initialize(HANDLE printer, const IFilePath* locator);

    /// Each appends the section's entries as new nodes with their subtrees; false when the section is absent.
    bool GetDocumentPropertySheets(NodeList& nodes) const;
    bool GetDevicePropertySheets(NodeList& nodes) const;
    bool GetDialogs(NodeList& nodes) const;
    bool GetMessages(NodeList& nodes) const;

private:
    std::optional<ComScope> com_;  // outlives the handler's document
    std::unique_ptr<IUSTInfoHandler> handler_;
};

}  // namespace UICore
