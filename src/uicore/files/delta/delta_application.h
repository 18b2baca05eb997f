// Applying a delta document, as the model load and the configuration editor both do it: the order of the sections,
// the capability and log-printer arithmetic, the states and the log-printer texts. Each of the two finds the places in
// its own document and keeps what its own rules make differ: how a default is set, how a rule is known, which
// attributes may be written, and when the print-quality fields follow.
#pragma once

#include <optional>
#include <string_view>

#include "uicore/files/delta/delta_reader.h"
#include "uicore/files/xml/model_edits.h"
#include "uicore/files/xml/model_xml_handler.h"

namespace UICore {

/// The capabilities that a capabilities delta switches in the printer's common capability word.
inline constexpr struct {
    const wchar_t* name;
    int32_t bit;
} kDeltaCapabilityBits[] = {
    {delta_name::kDMFieldsPrintQuality, caps_common::kPublicPrintQuality},
    {delta_name::kMonoPrint2Bpp, caps_common::kMonochrome2Bpp},
    {delta_name::kDuplexBinPosOldSpec, caps_common::kKeepsBinding},
};

/// The public DEVMODE fields that carry the print quality: a printer that publishes its quality installs them.
inline constexpr int32_t kQualityDevmodeFields = DM_PRINTQUALITY | DM_YRESOLUTION;

/// The state that a delta's number stands for; nothing for a number that changes nothing.
std::optional<NodeState> NodeStateOf(DeltaStatus status);

/// The document that a delta edits, as one of its users finds and edits it. An edit of something missing does nothing.
class IDeltaTarget {
public:
    /// The "value" of an entry of the log-printer data or of the UI information.
    virtual std::optional<int32_t> GetEntryValue(Tag section, Tag entry) const = 0;
    virtual void SetEntryValue(Tag section, Tag entry, int32_t value) = 0;
    virtual void SetLogPrinterText(Tag entry, std::wstring_view text) = 0;
    /// The state of the function, or of its element.
    virtual void SetState(Fid fid, std::optional<Eid> eid, NodeState state) = 0;
    virtual void SetAttribute(Fid fid, std::optional<Eid> eid, const SDeltaAttribute& edit) = 0;
    /// The function's default, as the delta gives it.
    virtual void SetDefault(const CDeltaCfgXDataHandler& delta, Fid fid) = 0;
    /// Adds the rule unless the document has it already.
    virtual void AddRule(const SDeltaProhibit& rule) = 0;
    /// Removes the rule that the document knows by these tests, if any.
    virtual void DeleteRule(const SDeltaProhibit& rule) = 0;

protected:
    ~IDeltaTarget() = default;
};

/// A capabilities delta: the capability bits, the overlay function, the input bins' isotopes and the version text.
void ApplyCapabilities(const CDeltaCfgXDataHandler& delta, IDeltaTarget& target);
/// A settings delta: log-printer data, defaults, states, added then removed rules, then attributes.
void ApplySettings(const CDeltaCfgXDataHandler& delta, IDeltaTarget& target);
/// Adds `kQualityDevmodeFields` to the fields that the printer installs, when it names them.
void AddQualityDevmodeFields(IDeltaTarget& target);

}  // namespace UICore
