// The inkjet family's resource and dialog-item ids.
#include <kxui/resource_ids.h>

#include "datamgr/data_manager.h"
#include "uicore/ids.h"
#include "uiproc/dialogs/inkjet/ink_component.h"

namespace UIProc {
namespace {

constexpr uint32_t kHelpParameter = 1;

constexpr WORD kResolutionNames[] = {IDS_RESOLUTION_NAME_1, IDS_RESOLUTION_NAME_2, IDS_RESOLUTION_NAME_3,
                                     IDS_RESOLUTION_NAME_4, IDS_RESOLUTION_NAME_5, IDS_RESOLUTION_NAME_6,
                                     IDS_RESOLUTION_NAME_7, IDS_RESOLUTION_NAME_8};
constexpr WORD kResolutionLevels[] = {IDS_RESOLUTION_LEVEL_1, IDS_RESOLUTION_LEVEL_2, IDS_RESOLUTION_LEVEL_3,
                                      IDS_RESOLUTION_LEVEL_4, IDS_RESOLUTION_LEVEL_5, IDS_RESOLUTION_LEVEL_6,
                                      IDS_RESOLUTION_LEVEL_7, IDS_RESOLUTION_LEVEL_8};
constexpr std::array<WORD, 5> kSimplePreviewLabels = {IDS_SIMPLE_PREVIEW_1, IDS_SIMPLE_PREVIEW_2, IDS_SIMPLE_PREVIEW_3,
                                                      IDS_SIMPLE_PREVIEW_4, IDS_SIMPLE_PREVIEW_5};

constexpr struct {
    uint32_t code;
    WORD image;
} kPreviewImages[] = {{3, IDB_SAMPLE_3},   {6, IDB_SAMPLE_6},   {7, IDB_SAMPLE_7},
                      {10, IDB_SAMPLE_10}, {11, IDB_SAMPLE_11}, {12, IDB_SAMPLE_12}};

constexpr CurrentSettingsLabelIds kLabels = {
    .mainHeading = IDS_LABEL_MAIN_HEADING,
    .inputBin = IDS_LABEL_INPUT_BIN,
    .paperSize = IDS_LABEL_PAPER_SIZE,
    .orientation = IDS_LABEL_ORIENTATION,
    .mediaType = IDS_LABEL_MEDIA_TYPE,
    .quality = IDS_LABEL_QUALITY,
    .outputColor = IDS_LABEL_OUTPUT_COLOR,
    .twoSided = IDS_LABEL_TWO_SIDED,
    .foldedCard = IDS_LABEL_FOLDED_CARD,
    .layout = IDS_LABEL_LAYOUT,
    .pagesPerSheet = IDS_LABEL_PAGES_PER_SHEET,
    .copies = IDS_LABEL_COPIES,
    .collate = IDS_LABEL_COLLATE,
    .reverseOrder = IDS_LABEL_REVERSE_ORDER,
    .moreHeading = IDS_LABEL_MORE_HEADING,
    .outputPaper = IDS_LABEL_OUTPUT_PAPER,
    .sameAsDocument = IDS_SAME_AS_DOCUMENT_SIZE,
    .zoom = IDS_LABEL_ZOOM,
    .zoomFormat = IDS_ZOOM_FORMAT,
    .colorManagement = IDS_LABEL_COLOR_MANAGEMENT,
    .colorCorrection = IDS_LABEL_COLOR_CORRECTION,
    .colorMode = IDS_LABEL_COLOR_MODE,
    .sceneFallback = IDS_LABEL_SCENE_FALLBACK,
    .scene = IDS_LABEL_SCENE,
    .emphasizeText = IDS_LABEL_EMPHASIZE_TEXT,
    .fixRedEye = IDS_LABEL_FIX_RED_EYE,
    .copyGuard = IDS_LABEL_COPY_GUARD,
    .stamp = IDS_LABEL_STAMP,
    .headerFooter = IDS_LABEL_HEADER_FOOTER,
    .confidentialJob = IDS_LABEL_CONFIDENTIAL_JOB,
    .rotate180 = IDS_LABEL_ROTATE_180,
    .bidirectional = IDS_LABEL_BIDIRECTIONAL,
    .mirrorImage = IDS_LABEL_MIRROR_IMAGE,
};

constexpr CurrentSettingsPictureIds kPictures = {
    .paper = IDB_PAPER_BASE,
    .twoUpOffset = 1,
    .twoUpReversedOffset = 2,
    .fourUpOffsets = {3, 4, 5, 6},
    .posterOffsets = {7, 8, 9, 10},
    .bookletOffset = 11,
    .bookletReversedOffset = 12,
    .wideOffset = 20,
    .monochromeOffset = 100,
    .tallBindings = {IDB_BINDING_LEFT_TALL, IDB_BINDING_TOP_TALL, IDB_BINDING_RIGHT_TALL},
    .wideBindings = {IDB_BINDING_TOP_WIDE, IDB_BINDING_LEFT_WIDE, IDB_BINDING_BOTTOM_WIDE},
    .tallFit = IDB_FIT_TALL,
    .wideFit = IDB_FIT_WIDE,
    .printer = IDB_PRINTER,
    .pathOffsets = {1, 2, 3, 4},
    .widePaperOffset = 10,
    .foldedCardOffset = 20,
    .envelopeOffset = 30,
    .rearFeedPrinter = IDB_PRINTER_REAR_FEED,
    .secondFeedPrinter = IDB_PRINTER_SECOND_FEED,
    .discTrayPrinter = IDB_PRINTER_DISC_TRAY,
    .alternateRearFeedPrinter = IDB_PRINTER_REAR_FEED_ALTERNATE,
    .overlayKeyColor = IDS_OVERLAY_KEY_COLOR,
    .paperKeyColor = IDS_PAPER_KEY_COLOR,
};

constexpr IdRecords kRecords = {
    .messageDialogItems = {IDC_MESSAGE_TEXT, IDC_MESSAGE_DONT_SHOW, IDC_MESSAGE_FIRST_BUTTON, IDC_MESSAGE_SECOND_BUTTON,
                           IDC_MESSAGE_ICON, IDS_BUTTON_OK, IDS_BUTTON_CANCEL, IDS_BUTTON_CONTINUE, IDS_BUTTON_STOP,
                           IDS_BUTTON_APPLY, IDS_BUTTON_PRINT, IDS_BUTTON_YES, IDS_BUTTON_NO},
    .currentSettingsLabels = kLabels,
    .currentSettingsPictures = kPictures,
    .colorManageLayout = {IDC_COLOR_WIDENING_GROUP,
                          IDC_COLOR_REFERENCE_GROUP,
                          {IDC_COLOR_EDGE_FIRST, IDC_COLOR_EDGE_SECOND, IDC_COLOR_EDGE_THIRD}},
    .colorPreviewImages = {IDB_PREVIEW_ADJUSTED_COLOR, IDB_PREVIEW_REFERENCE_COLOR, IDB_PREVIEW_ADJUSTED_MONOCHROME,
                           IDB_PREVIEW_REFERENCE_MONOCHROME},
    .colorCircle = {IDB_COLOR_CIRCLE, IDR_COLOR_CIRCLE_CURSOR, IDC_COLOR_CIRCLE_FOCUS},
    .printPageEdit = {IDS_BINDING_LEFT_LONG_EDGE, IDS_BINDING_TOP_LONG_EDGE, IDS_BINDING_LEFT_SHORT_EDGE,
                      IDS_BINDING_TOP_SHORT_EDGE, IDS_BINDING_RIGHT_LONG_EDGE, IDS_BINDING_BOTTOM_LONG_EDGE},
    .duplexBooklet = {IDC_BINDING_MARGIN, IDC_BACK_BINDING_MARGIN},
    .nupOrder = {IDC_ORDER_LEFT_TO_RIGHT, IDC_ORDER_RIGHT_TO_LEFT, IDC_ORDER_TOP_TO_BOTTOM},
    .simplePreview = {{IDC_SIMPLE_PREVIEW_1, IDC_SIMPLE_PREVIEW_2, IDC_SIMPLE_PREVIEW_3, IDC_SIMPLE_PREVIEW_4,
                       IDC_SIMPLE_PREVIEW_5},
                      kSimplePreviewLabels},
    .simplePreviewVariant = {{IDC_SIMPLE_PREVIEW_VARIANT_1, IDC_SIMPLE_PREVIEW_VARIANT_2, IDC_SIMPLE_PREVIEW_VARIANT_3,
                              IDC_SIMPLE_PREVIEW_4, IDC_SIMPLE_PREVIEW_5},
                             kSimplePreviewLabels},
    .presetIcons = {IDI_PRESET_FIRST,
                    IDI_USER_PRESET_FIRST,
                    IDI_PRESET_LEGACY_USER_FIRST,
                    {IDS_PRESET_COLUMN_ITEM, IDS_PRESET_COLUMN_CURRENT, IDS_PRESET_COLUMN_SAVED}},
    .outputFile = {IDS_SETTINGS_LIST_TITLE, IDS_SETTINGS_LIST_FILTER, IDS_SETTINGS_LIST_SAVE_TITLE},
    .family25 = {IDC_PAPER_SIZE, IDC_ZOOM_DOCUMENT_SIZE, IDC_ZOOM_OUTPUT_PAPER, IDC_DEFERRED_OUTPUT_PAPER,
                 IDD_USER_PAPER_SIZE, IDD_OUTPUT_PAPER, IDS_SAME_AS_DOCUMENT_SIZE, IDS_PAPER_NAME_JOINER,
                 IDS_USER_PAPER_WARNING, IDS_USER_PAPER_AUTO_DUPLEX, IDS_USER_PAPER_BORDERLESS, RT_FIRST_REMAP_TABLE,
                 IDR_FIRST_REMAP_TABLE, RT_SECOND_REMAP_TABLE, IDR_SECOND_REMAP_TABLE},
    .copyright = {IDS_VERSION_LABEL, IDS_COPYRIGHT_FORMAT},
    .languageCombo = {IDS_FONT_SIZE, IDS_LANGUAGE_FONT_FACE, IDS_AUTOMATIC_LANGUAGE},
    .copiesIcons = {{IDI_COPIES, IDI_COPIES_COLLATED, IDI_COPIES_REVERSED, IDI_COPIES_COLLATED_REVERSED, IDI_COPIES_RTL,
                     IDI_COPIES_COLLATED_RTL, IDI_COPIES_REVERSED_RTL, IDI_COPIES_COLLATED_REVERSED_RTL}},
    .printerStatus = {IDI_STATUS_2, IDS_STATUS_2, IDI_STATUS_3, IDS_STATUS_3},
    .driverUpdate = {IDC_UPDATE_OLDER, IDC_UPDATE_NEWER, IDC_UPDATE_NEWER_WITH_BUILD},
    .paperSource = {IDD_PAPER_SOURCE_PER_PAGE, IDS_PAPER_SOURCE_PER_PAGE},
    .qualityNames = {IDD_CUSTOM_QUALITY, IDC_CUSTOM_QUALITY_SLIDER, IDC_CUSTOM_QUALITY_NAME, kResolutionNames,
                     kResolutionLevels, IDS_QUALITY_MORE_SETTINGS, IDS_QUALITY_CUSTOM},
    .duplexNames = {IDS_DUPLEX_OFF, IDS_DUPLEX_AUTO_LONG_EDGE, IDS_DUPLEX_AUTO_SHORT_EDGE, IDS_DUPLEX_MANUAL_LONG_EDGE,
                    IDS_DUPLEX_MANUAL_SHORT_EDGE, IDS_DUPLEX_FOLDED_CARD, IDS_DUPLEX_AUTO, IDS_DUPLEX_MANUAL},
    .outputMyself = {IDD_TRACE_LOG,
                     IDD_SPOOL_CAPTURE,
                     IDC_TRACE_OFF,
                     IDC_TRACE_MODE_3,
                     IDC_TRACE_MODE_1,
                     IDC_TRACE_MODE_19,
                     {IDC_CAPTURE_OFF, IDC_CAPTURE_MODE_1, IDC_CAPTURE_MODE_2, IDC_CAPTURE_MODE_3},
                     IDC_SPOOL_FOLDER,
                     IDC_TEMP_FOLDER_AUTOMATIC,
                     IDC_TEMP_FOLDER_MANUAL},
    .sheetPopup = {IDS_SHOW_SETTINGS, IDS_HIDE_SETTINGS, IDD_CURRENT_SETTINGS},
    .printerInfoList = {IDS_NO_OPTIONAL_SOURCE},
    .manualOptionBin = {IDS_NO_OPTION, IDS_NO_OPTION_ALTERNATE},
};

}  // namespace

const QualityNameIds& CUIProcManagerInk::GetQualityNameIds() {
    return kRecords.qualityNames;
}

uint32_t CUIProcManagerInk::GetContextHelpTextId() const {
    return IDS_CONTEXT_HELP;
}

uint32_t CUIProcManagerInk::GetHelpParameter() const {
    return kHelpParameter;
}

WORD CUIProcManagerInk::GetMessageDialogId() const {
    return IDD_MESSAGE;
}

WORD CUIProcManagerInk::GetPreviewImageId(uint32_t code) const {
    for (const auto& preview : kPreviewImages) {
        if (preview.code == code) return preview.image;
    }
    return 0;
}

void CUIProcManagerInk::FillIdRecords(IdRecords& records) const {
    records = kRecords;
    if (hub_ && hub_->IsFunctionAvailable(fid::kUserPaperBorderless)) {
        records.family25.customSizeDialog = IDD_USER_PAPER_SIZE_BORDERLESS;
    }
}

const StampIds* CUIProcManagerInk::GetStampIds() const {
    static constexpr StampIds kStampIds = {
        .multiLineTextEdit = {IDC_STAMP_MULTILINE_TEXT, IDC_COPY_GUARD_MULTILINE_TEXT},
        .editorOk = IDC_USER_STAMP_OK,
        .browseFilter = IDS_STAMP_BROWSE_FILTER,
        .browseTitle = IDS_STAMP_BROWSE_TITLE,
        .styleNamesA = {IDS_STAMP_STYLE_BOLD, IDS_STAMP_STYLE_ITALIC, IDS_STAMP_STYLE_UNDERLINE, IDS_STAMP_STYLE_CIRCLE,
                        IDS_STAMP_STYLE_FRAME},
        .styleNamesB = {IDS_STAMP_STYLE_BOLD, IDS_STAMP_STYLE_ITALIC, IDS_STAMP_STYLE_UNDERLINE},
    };
    return &kStampIds;
}

}  // namespace UIProc
