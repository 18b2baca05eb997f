#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "datamgr/conv_dev.h"
#include "datamgr/data_manager.h"
#include "harness/test_printer.h"
#include "platform/spooler/printer_data.h"
#include "uicore/ids.h"

/// A queue of the sample printer and a hub on it.
class SampleQueue : public testing::Test {
protected:
    explicit SampleQueue(const harness::TestPrinterOptions& options = {}) : printer(options) {}

    /// Starts over, as the next call into the driver would.
    void Reopen(ConvDev::ConverterOption option = {}) {
        hub.Initialize({.printer = printer.handle(), .converterOption = option});
    }

    template <class T>
    static T& Required(T* object) {
        if (!object) throw std::runtime_error("the hub could not make an object");
        return *object;
    }
    ConvDev::CConvDevInk& converter() { return Required(hub.GetConvDev()); }
    UICore::CUICoreDataValidater& model() {
        converter();
        return Required(hub.GetUICore());
    }
    ITRVSCtrl& store() { return Required(hub.GetTRVSController()); }
    PrinterKey DriverKey() const { return {kPrinterKeyBase, printer.driverName()}; }
    PrinterKey QueueKey() const { return {kPrinterKeyBase, printer.driverName(), printer.name()}; }

    uint32_t Value(uint32_t function) { return hub.GetFunctionValue(function); }

    /// Changes a setting as a control of the sheet does.
    void Choose(uint32_t function, int32_t value) {
        model();
        hub.SetFunctionValue(function, value,
                             {.applyRecommendations = true, .raiseFirst = true, .checkAndPropagate = true});
        EXPECT_EQ(hub.GetFunctionValue(function), value) << "function " << function;
    }

    ConvDev::DriverDevmode Default() { return converter().BuildDevmode(ConvDev::ValueSource::kDefault).value(); }
    ConvDev::DriverDevmode Convert(const ConvDev::DriverDevmode& in) {
        return converter().ConvertDevmode(BytesOf(in)).value();
    }

    void SetQueueDefault(ConvDev::DriverDevmode devmode) {
        PRINTER_INFO_8W info{&devmode.pub};
        ASSERT_TRUE(SetPrinterW(printer.handle(), 8, reinterpret_cast<BYTE*>(&info), 0));
        Reopen();
    }

    /// Adds nodes to the model file behind the first `anchor`, and starts over.
    void ExtendModel(std::string_view anchor, std::string_view nodes) {
        const std::wstring path = printer.driverFile(L"kx100.cfgx");
        std::string content = harness::FileContent(path);
        harness::PutFile(path, content.insert(content.find(anchor) + anchor.size(), nodes));
        DeleteFileW(hub.GetFilePathManager()->GetFilePath(DriverFileId::kCfgbFile).value().c_str());
        Reopen();
    }

    harness::TestPrinter printer;
    DataMgr::CDataManagerInk hub{{.printer = printer.handle()}};
};

/// Elements of the sample model.
namespace kx100 {
constexpr uint16_t kPlain = 1, kMatte = 257, kGlossy = 258, kEnvelope = 259, kDisc = 260;
constexpr uint16_t kCassette = 257, kBorderlessCassette = 258, kRearFeed = 259, kDiscTray = 261;
constexpr uint16_t kFast = 1, kNormal = 2, kFine = 3, kPhoto = 4;
constexpr uint32_t kInkSaver = 481, kCostCenter = 482, kProjectCode = 483, kAssetNumber = 484;
}  // namespace kx100

/// The offsets at which two records differ.
template <class Record>
std::vector<size_t> Differences(const Record& a, const Record& b) {
    std::vector<size_t> offsets;
    for (size_t i = 0; i < sizeof a; ++i) {
        if (BytesOf(a)[i] != BytesOf(b)[i]) offsets.push_back(i);
    }
    return offsets;
}

/// The number at an offset, for checking a layout independently of its struct.
template <class T = uint32_t, class Record>
T At(const Record& record, size_t offset) {
    return ByteReader(BytesOf(record)).template At<T>(offset).value();
}
