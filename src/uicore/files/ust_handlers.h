#pragma once

#include "uicore/files/model_bin_handler.h"
#include "uicore/files/xml/model_xml_handler.h"

namespace UICore {

/// A UI style template in either form.
class IUSTInfoHandler {
public:
    virtual ~IUSTInfoHandler() = default;

    /// Appends a section's entries as new nodes; false when the section is absent.
    virtual bool GetSection(Tag section, Tag entry, NodeList& nodes) const = 0;
};

/// Takes only the children of a section that have the entry's tag.
class CUSTInfoBinHandler final : public CModelInfoBinHandler, public IUSTInfoHandler {
public:
    CUSTInfoBinHandler();
    bool GetSection(Tag section, Tag entry, NodeList& nodes) const override;
};

/// Takes every child element of a section, whatever its name.
class CUSTInfoXmlHandler final : public CModelInfoXmlHandler, public IUSTInfoHandler {
public:
    bool GetSection(Tag section, Tag entry, NodeList& nodes) const override;
};

}  // namespace UICore
