#pragma once

// The tour opens every page and dialog of both sample models in both languages and checks its layout.
// `./dev screenshots` runs it on a display and keeps a picture of each stop.

#include <gtest/gtest.h>

#include "harness/sheets.h"

struct Edition {
    std::wstring model;  ///< "kx100" or "kx200"
    std::wstring languageTag;
    LANGID language;
};

void PrintTo(const Edition& edition, std::ostream* out);

/// The four editions: both models, in English and in Arabic.
extern const Edition kEditions[4];

/// A stop: fails when the page or dialog on top has a clipped text, items that overlap or stick out, a frame
/// around nothing shown, or an access key that stands twice. Keeps a picture under `name` when `./dev screenshots` asks
/// for one.
void LookAt(harness::UiDriver& ui, const std::wstring& name, const Edition& edition);

/// Texts differ between the editions, so a tour goes by ids and row numbers.
class Tour : public testing::TestWithParam<Edition> {
protected:
    Tour();

    bool IsKx200() const { return GetParam().model == L"kx200"; }

    void Look(harness::UiDriver& ui, const std::wstring& name) { LookAt(ui, name, GetParam()); }

    harness::TestPrinter printer_;
};
