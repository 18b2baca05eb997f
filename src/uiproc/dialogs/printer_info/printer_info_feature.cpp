// The type codes of the printer-information dialog and of its controls.
#include "uiproc/dialogs/inkjet/features.h"
#include "uiproc/dialogs/printer_info/info_controls.h"
#include "uiproc/dialogs/printer_info/printer_info_dialog.h"
#include "uiproc/dialogs/printer_info/timer_controls.h"

namespace UIProc {
namespace {

// Pairs a control code with the maker of its class. The timer rows use aliases that fix the record
// index in the type: CAutoPOffCombo is CTimerSettingtCombo<0>, and entry 0 of the timer table
// names kAutoPowerOffCombo in turn, so the two tables must stay in step. Where one class serves
// several codes, as CPrinterCondition2 and CPrintPageEdit do, the extra template argument tells
// the rows apart.
constexpr ControlRow kControls[] = {
    {ControlType::kAutoPowerOffGroup, Make<CAutoPOffGroup>},
    {ControlType::kSleepTimerGroup, Make<CSleepTimerGroup>},
    {ControlType::kAutoPowerOnGroup, Make<CAutoPOnGroup>},
    {ControlType::kAutoPowerOffCondition, Make<CAutoPOffCondision>},
    {ControlType::kSleepTimerCondition, Make<CSleepTimerCondision>},
    {ControlType::kAutoPowerOnCondition, Make<CAutoPOnCondision>},
    {ControlType::kAutoPowerOffCombo, Make<CAutoPOffCombo>},
    {ControlType::kSleepTimerCombo, Make<CSleepTimerCombo>},
    {ControlType::kAutoPowerOnCombo, Make<CAutoPOnCombo>},
    {ControlType::kAutoPowerOffButton, Make<CAutoPOffBtn>},
    {ControlType::kSleepTimerButton, Make<CSleepTimerBtn>},
    {ControlType::kAutoPowerOnButton, Make<CAutoPOnBtn>},
    {ControlType::kAutoDupGroup, Make<CAutoDupGroup>},
    {ControlType::kAutoDupCheck, Make<CAutoDupCheck>},
    {ControlType::kPrinterId, Make<CPrinterID>},
    {ControlType::kPrinterPrintButton, Make<CPrinterPrnBtn, false>},
    {ControlType::kStatusSheetPrintButton, Make<CStatusSheetPrintBtn, true>},
    {ControlType::kPrinterCondition, Make<CPrinterCondition>},
    {ControlType::kPrinterCondition2, Make<CPrinterCondition2, false>},
    {ControlType::kPrinterCondition2Alternate, Make<CPrinterCondition2, true>},
    {ControlType::kPrintPageEditA, Make<CPrintPageEdit, PageCounter::kA>},
    {ControlType::kPrintPageEditB, Make<CPrintPageEdit, PageCounter::kB>},
    {ControlType::kAdfPaperCountEdit, Make<CADFPaperCountEdit, PageCounter::kFeeder>},
    {ControlType::kPrinterBorderlessPageEdit, Make<CPrinterBordPageEdit, PageCounter::kBorderless>},
    {ControlType::kPrintPageStaticA, Make<CPrintPageStatic, PageCounter::kA>},
    {ControlType::kPrintPageStaticB, Make<CPrintPageStatic, PageCounter::kB>},
    {ControlType::kPrinterPageTotalStatic, Make<CPrinterPageTotalStatic>},
};

// The control rows above can serve both dialogs because CDialogPinfoForFY11Model derives from
// CDialogPinfo, the class that the timer controls look for with dynamic_cast. It replaces only the
// reading of the page counters.
constexpr DialogRow kDialogs[] = {
    {DialogType::kPrinterInfo, MakeDialog<CDialogPinfo>},
    {DialogType::kPrinterInfoFy11, MakeDialog<CDialogPinfoForFY11Model>},
};

}  // namespace

// constinit makes the compiler refuse a table that is not ready at compile time, so start-up code
// in another source file cannot meet it uninitialised.
constinit const FeatureTable kPrinterInfoFeature{kControls, kDialogs};

}  // namespace UIProc
