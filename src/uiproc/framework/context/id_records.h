// The resource and dialog-item ids that the common controls and dialogs leave to the printer family.
#pragma once

#include <windows.h>

#include <array>
#include <span>

namespace UIProc {

struct MessageDialogItemIds {
    WORD text, checkBox, firstButton, secondButton, icon;
    /// The buttons' captions: OK, Cancel, the two of button type 3, the first of types 4 and 6, Yes and No.
    WORD okCaption, cancelCaption, continueCaption, stopCaption, applyCaption, printCaption, yesCaption, noCaption;
};

/// Strings of the current-settings list.
struct CurrentSettingsLabelIds {
    WORD mainHeading, inputBin, paperSize, orientation, mediaType, quality, outputColor, twoSided, foldedCard;
    WORD layout;  ///< in place of `pagesPerSheet` where the printer makes posters
    WORD pagesPerSheet, copies, collate, reverseOrder;
    WORD moreHeading, outputPaper, sameAsDocument, zoom, zoomFormat;
    WORD colorManagement, colorCorrection, colorMode, sceneFallback, scene;
    WORD emphasizeText, fixRedEye, copyGuard, stamp, headerFooter, confidentialJob, rotate180, bidirectional,
        mirrorImage;
};

/// Bitmaps of the current-settings picture. An offset is added to `paper` or to a printer.
struct CurrentSettingsPictureIds {
    WORD paper;
    WORD twoUpOffset, twoUpReversedOffset;
    std::array<WORD, 4> fourUpOffsets;  ///< for the page orders 0, 2, 1 and 3
    std::array<WORD, 4> posterOffsets;  ///< for the poster layouts 1 to 4
    WORD bookletOffset, bookletReversedOffset;
    WORD wideOffset, monochromeOffset;
    std::array<WORD, 3> tallBindings;  ///< for the bindings 0, 2 and 1
    std::array<WORD, 3> wideBindings;
    WORD tallFit, wideFit;
    WORD printer;
    std::array<WORD, 4> pathOffsets;  ///< portrait, portrait turned, landscape, landscape turned
    WORD widePaperOffset, foldedCardOffset, envelopeOffset;
    WORD rearFeedPrinter, secondFeedPrinter, discTrayPrinter, alternateRearFeedPrinter;
    WORD overlayKeyColor, paperKeyColor;  ///< colour strings
};

/// Items of the colour-adjustment dialog that its expansion concerns.
struct ColorManageLayoutIds {
    WORD widening, reference;
    std::array<WORD, 3> moving;
};

struct ColorPreviewImageIds {
    WORD adjustedColor, referenceColor, adjustedMonochrome, referenceMonochrome;
};

struct ColorCircleIds {
    WORD bitmap, cursor, focusControl;
};

/// Labels of the binding positions: values 0, 2 and 1 are left, top and right on a tall page, and top, left and
/// bottom on a wide one.
struct PrintPageEditIds {
    WORD tallLeft, wideTop, wideLeft, tallTop, tallRight, wideBottom;
};

/// The two margin controls that the booklet option resets.
struct DuplexBookletIds {
    WORD margin, backMargin;
};

/// The order buttons for two pages on a sheet: side by side, or one above the other.
struct NupOrderIds {
    WORD leftToRight, rightToLeft, topToBottom;
};

struct SimplePreviewIds {
    std::array<WORD, 5> items;
    std::array<WORD, 5> labels;
};

struct PresetIconIds {
    WORD firstModelIcon, firstUserIcon, legacyFirstUserIcon;
    std::array<WORD, 3> columnTitles;  ///< of the list of a preset's settings
};

/// Strings of the settings list.
struct OutputFileIds {
    WORD title, fileFilter, saveDialogTitle;
};

/// What the paper-size controls and the user-paper dialog need.
struct FamilyIdRecord25 {
    WORD mainCombo, modeSettingCombo, outputCombo, deferredCombo;
    WORD customSizeDialog, outputPaperDialog;
    WORD sameAsDocument;  ///< both the element id and the string of the output combo's extra row
    WORD nameJoiner;
    WORD userPaperWarning, autoDuplexName, borderlessName;
    WORD firstRemapType, firstRemapName, secondRemapType, secondRemapName;
};

struct CopyrightIds {
    WORD versionLabel, copyrightFormat;
};

struct LanguageComboIds {
    WORD fontSize, fontFace, automaticName;
};

struct CopiesIconIds {
    std::array<WORD, 8> icons;

    WORD Icon(bool collate, bool reverseOrder, bool rightToLeft) const {
        return icons[(collate ? 1 : 0) + (reverseOrder ? 2 : 0) + (rightToLeft ? 4 : 0)];
    }
};

struct PrinterStatusIds {
    WORD status2Icon, status2Tip, status3Icon, status3Tip;
};

/// The update button that belongs to each update program.
struct DriverUpdateIds {
    WORD older, newer, newerWithBuildInfo;
};

struct PaperSourceIds {
    WORD dialog, extraEntryName;
};

struct QualityNameIds {
    WORD dialog, dialogSlider, dialogName;
    /// Strings, by a resolution's position among the selectable ones.
    std::span<const WORD> firstTable, secondTable;
    WORD customEntryName, customName;
};

/// Entries of the two-sided combo. `automatic` and `manual` name no edge: they serve the restricted layout.
struct DuplexNameIds {
    WORD off, automaticLongEdge, automaticShortEdge, manualLongEdge, manualShortEdge, foldedCard, automatic, manual;
};

/// The two diagnostic dialogs and their items.
struct OutputMyselfIds {
    WORD traceLogDialog, spoolCaptureDialog;
    WORD traceOff, traceMode3, traceMode1, traceMode19;
    std::array<WORD, 4> captureModes;
    WORD spoolFolder, automaticTempFolder, manualTempFolder;
};

struct SheetPopupIds {
    WORD captionWhileHidden, captionWhileShown, dialog;
};

struct PrinterInfoListIds {
    WORD noOptionalSource;
};

struct ManualOptionBinIds {
    WORD noOption, noOptionAlternate;
};

/// All the records. An id that no component has filled is 0.
struct IdRecords {
    MessageDialogItemIds messageDialogItems;
    CurrentSettingsLabelIds currentSettingsLabels;
    CurrentSettingsPictureIds currentSettingsPictures;
    ColorManageLayoutIds colorManageLayout;
    ColorPreviewImageIds colorPreviewImages;
    ColorCircleIds colorCircle;
    PrintPageEditIds printPageEdit;
    DuplexBookletIds duplexBooklet;
    NupOrderIds nupOrder;
    SimplePreviewIds simplePreview;
    SimplePreviewIds simplePreviewVariant;
    PresetIconIds presetIcons;
    OutputFileIds outputFile;
    FamilyIdRecord25 family25;
    CopyrightIds copyright;
    LanguageComboIds languageCombo;
    CopiesIconIds copiesIcons;
    PrinterStatusIds printerStatus;
    DriverUpdateIds driverUpdate;
    PaperSourceIds paperSource;
    QualityNameIds qualityNames;
    DuplexNameIds duplexNames;
    OutputMyselfIds outputMyself;
    SheetPopupIds sheetPopup;
    PrinterInfoListIds printerInfoList;
    ManualOptionBinIds manualOptionBin;
};

}  // namespace UIProc

namespace UIProc {

/// What the stamp dialogs take from the printer family.
struct StampIds {
    std::array<WORD, 2> multiLineTextEdit;  ///< dialog items, for families A and B
    WORD editorOk;                          ///< the dialog item of the editor's button that keeps the stamp
    WORD browseFilter, browseTitle;         ///< strings of the picture file's open dialog
    std::array<WORD, 5> styleNamesA;        ///< bold, italic, underline, circle, frame
    std::array<WORD, 3> styleNamesB;        ///< bold, italic, underline
};

}  // namespace UIProc
