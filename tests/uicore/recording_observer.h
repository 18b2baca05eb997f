#pragma once

#include <string>
#include <vector>

#include "stamp/stamp_value.h"
#include "uicore/ui_core.h"

/// Writes down what it is told: "14=3" for a caller's value, "14<3" for one that the model gave.
class RecordingObserver final : public ConvDev::ICoreStamp {
public:
    explicit RecordingObserver(UICore::CUICore& model) { model.SetValueObserver(this); }

    bool Initialize(UICore::CUICore*, Stamp::CStampManager*, Stamp::CStampManager*) override {
        heard.emplace_back(L"reload");
        return true;
    }
    bool OnValueChanged(const Stamp::CStampDataValue& value, UICore::Fid fid, bool fromModel) override {
        const bool isText = value.GetKind() == Stamp::CStampDataValue::Kind::kString;
        heard.push_back(std::to_wstring(fid) + (fromModel ? L"<" : L"=") +
                        (isText ? value.GetString() : std::to_wstring(value.GetInteger())));
        return accepts;
    }

    std::vector<std::wstring> heard;
    bool accepts = true;
};
