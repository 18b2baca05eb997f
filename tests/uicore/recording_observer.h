/*
 * Provides an observer that turns value changes and reloads into strings, in order of arrival, for
 * tests to compare.
 */
#pragma once

#include <string>
#include <vector>

#include "uicore/ui_core.h"

/// Writes down what it is told: "14=3" for a caller's value, "14<3" for one that the model gave.
class RecordingObserver final : public ConvDev::ICoreStamp {
public:
    // The model gets this object's address, so the observer must live as long as the model may
    // report to it.
    explicit RecordingObserver(UICore::CUICore& model) { model.SetValueObserver(this); }

    bool Initialize(UICore::CUICore*, Stamp::CStampManager*, Stamp::CStampManager*) override {
        heard.emplace_back(L"reload");
        return true;
    }
    bool OnValueChanged(const ConvDev::ObservedValue& value, UICore::Fid fid, bool fromModel) override {
        const auto* text = std::get_if<std::wstring_view>(&value);
        heard.push_back(std::to_wstring(fid) + (fromModel ? L"<" : L"=") +
                        (text ? std::wstring(*text) : std::to_wstring(std::get<int32_t>(value))));
        return accepts;
    }

    std::vector<std::wstring> heard;
    // Returned by OnValueChanged, after the change has been written down.
    bool accepts = true;
};
