// A settings model from a few lines of XML:
//
//     TestModel model({.functions = List(fid::kPaperSize, {9, 11}) + List(fid::kTwoSided, {0, 1}),
//                      .rules = "<P><E f='9' e='11'/><E f='26' e='1'/></P>"});
//     model.Choose(fid::kPaperSize, 11);
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "harness/model_folder.h"
#include "platform/files/io/user_config_file.h"
#include "uicore/validation/validator.h"

namespace test_model {

/// A list function whose first element is the default. `attributes` go on the function: "F='0x20' ff='179'".
std::string List(UICore::Fid fid, const std::vector<UICore::Eid>& eids, const std::string& attributes = {});
std::string Integer(UICore::Fid fid, int32_t value, int32_t min, int32_t max, const std::string& attributes = {});
std::string String(UICore::Fid fid, const std::string& text, int32_t maxLength, const std::string& attributes = {});

struct ModelText {
    std::string functions;  ///< The "F" elements.
    std::string rules;      ///< The "P" elements.
    /// Empty for the order in which `functions` has them.
    std::vector<UICore::Fid> priority;
    std::string info;  ///< The "l" and "u" sections.
};

/// The sections of a model file, as `harness::ModelFolder` takes them.
std::string Sections(const ModelText& text);

/// A loaded validator with files of its own. Throws when the model does not load.
class TestModel {
public:
    /// Of the options, the locator and the user file are filled in here.
    explicit TestModel(const ModelText& text, const UICore::LoadOptions& options = {});

    /// Starts over from the files, as the next program would.
    void Reload();
    /// Selects as a person does: checked, with recommendations, and propagated.
    HRESULT Choose(UICore::Fid fid, UICore::Eid eid, UICore::MessageList* messages = nullptr);

    UICore::CUICoreDataValidater* operator->() { return &model_; }
    UICore::CUICoreDataValidater& operator*() { return model_; }
    const harness::ModelFolder& folder() const { return folder_; }

private:
    harness::ModelFolder folder_;
    FileUtil::CUCFileManager userFile_;
    UICore::LoadOptions options_;
    UICore::CUICoreDataValidater model_;
};

}  // namespace test_model

namespace UICore {

template <class T>
void PrintTo(const Answer<T>& answer, std::ostream* out) {
    *out << testing::PrintToString(answer.AsOptional());
}

}  // namespace UICore
