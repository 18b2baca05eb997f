// Inputs that a queue's driver reads: a caller's DEVMODE, the device property record, the device ID and the
// resource tables.

#include "commuutil/printer/device_id.h"
#include "datamgr/conv_dev.h"
#include "datamgr/data_manager.h"
#include "datamgr/devmode/devmode_class.h"
#include "datamgr/property/conv_prop.h"
#include "datamgr/property/property_data.h"
#include "fuzz/fuzz.h"
#include "harness/stand_in_script.h"
#include "harness/test_printer.h"
#include "platform/files/io/file_replacement.h"
#include "platform/locator/depend_drv_info.h"

namespace fuzz {
namespace {

/// A queue of the sample printer and a hub on it.
struct Queue {
    // The hub is built from the printer's handle, so printer must be declared first. It is then
    // also destroyed last, after the hub that uses the handle.
    harness::TestPrinter printer;
    DataMgr::CDataManagerInk hub{{.printer = printer.handle()}};

    // Turns a missing converter into a failed Require, so callers get a reference and need no null
    // check.
    ConvDev::CConvDevInk& converter() {
        ConvDev::CConvDevInk* converter = hub.GetConvDev();
        harness::Require(converter != nullptr, "the hub's converter");
        return *converter;
    }
};

// Seeds two full records, one from the default and one from the current values, and a bare one.
// The run function holds the queue and asks it for the converter on each run, so the printer and
// the hub stay alive between runs.
Setup Devmode() {
    auto queue = std::make_shared<Queue>();
    ConvDev::CConvDevInk& converter = queue->converter();
    std::vector<Bytes> seeds;
    for (const auto source : {ConvDev::ValueSource::kDefault, ConvDev::ValueSource::kCurrent}) {
        const auto devmode = converter.BuildDevmode(source);
        harness::Require(devmode.has_value(), "building a DEVMODE");
        seeds.emplace_back(BytesOf(*devmode).begin(), BytesOf(*devmode).end());
    }
    // The bare public part, as a program that knows no driver gives it.
    DEVMODEW bare = converter.BuildDevmode(ConvDev::ValueSource::kDefault)->pub;
    // dmDriverExtra counts the private bytes that follow the public part. This seed has none, so a
    // count left over from the full record would promise bytes that aren't there.
    bare.dmDriverExtra = 0;
    seeds.emplace_back(BytesOf(bare).begin(), BytesOf(bare).end());
    return {std::move(seeds), [queue](ByteView input) {
                // The three calls don't depend on each other's results, so ConvertDevmode also
                // gets inputs that the check refuses.
                ConvDev::CheckDevmode(input);
                ConvDev::CopyCurrentDevmode(input);
                queue->converter().ConvertDevmode(input);
            }};
}

// The size check sees the input as it comes; the other calls work on a record of the full size
// made from it.
Setup PropertyData() {
    auto queue = std::make_shared<Queue>();
    const ConvDev::PropertyData data = queue->converter().GetConvProp().BuildPropertyData();
    return {{Bytes(BytesOf(data).begin(), BytesOf(data).end())}, [queue](ByteView input) {
                ConvDev::CheckPropertyData(input);
                // The stored record is taken only at its own size; give every input that chance.
                ConvDev::PropertyData record{};
                // A short input fills the front of the record and leaves zeros behind it, and a
                // long one is cut at the record's size. Ten bytes change just the first ten.
                std::memcpy(&record, input.data(), std::min(input.size(), sizeof record));
                ConvDev::GetPropertyExtra(record);
                // Runs through item numbers 0 to 599 in turn, without asking which of them the
                // record holds.
                for (uint32_t item = 0; item < 600; ++item) ConvDev::GetPropertyItem(record, item);
                queue->converter().GetConvProp().PropertyDataToModel(record);
            }};
}

Setup DeviceId() {
    auto queue = std::make_shared<Queue>();
    const std::string_view healthy(harness::status_library::kHealthyDeviceId);
    // Widens the ID one character at a time, which is enough for plain ASCII text.
    const std::wstring wide(healthy.begin(), healthy.end());
    // The added 1 takes in the terminating null, so a 20-character ID gives 42 bytes on Windows.
    // The view points into wide, so its bytes are copied into the seed before this function
    // returns.
    const ByteView seed = ViewOf(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    return {{Bytes(seed.begin(), seed.end())}, [queue](ByteView input) {
                // The driver reads the value back from the spooler; the spooler's own copy needs no guard.
                Bytes value(input.begin(), input.end());
                // The call takes non-const pointers, hence the copy of the input and the cast on
                // the name. The bytes are stored as REG_SZ as they are, so the value may have an
                // odd length or no terminating null.
                SetPrinterDataW(queue->printer.handle(), const_cast<wchar_t*>(L"KX_DEVSTR"), REG_SZ, value.data(),
                                static_cast<DWORD>(value.size()));
                CommuUtil::CKXMSBIDI* bidi = queue->hub.GetMSBidi();
                if (!bidi) return;
                // The value has to be stored before these queries, which all pass kCacheOnly and
                // so depend on what the queue already holds.
                for (int function = 0; function <= 7; ++function)
                    bidi->QueryDeviceFunction(static_cast<CommuUtil::DeviceFunction>(function),
                                              CommuUtil::DeviceIdSource::kCacheOnly);
                bidi->QueryRegionId(CommuUtil::DeviceIdSource::kCacheOnly);
            }};
}

// The printer's settings are pointed at fuzzed.tbl once, and each run then puts new contents under
// that same name.
Setup ResourceTables() {
    auto queue = std::make_shared<Queue>();
    queue->printer.SetIni(L"DependDrvInfo", L"BinaryResFileID001", L"fuzzed.tbl");
    return {{PackageFile(L"kx100.tbl")}, [queue](ByteView input) {
                // A failed write must not pass unnoticed, or the lookups would run on the table of
                // an earlier input.
                harness::Require(ReplaceFileContents(queue->printer.driverFile(L"fuzzed.tbl"), input),
                                 "writing a resource table");
                // Built after the write and anew on each run, so that no table object is carried
                // over from the input before.
                const CDependDrvInfo tables(queue->printer.handle(), 1);
                for (const auto table : {ResourceTable::kMediaTypes, ResourceTable::kPaperSizes}) {
                    for (const uint32_t id : {0u, 1u, 258u, 10005u, 0xFFFFFFFFu}) tables.GetMappedValue(table, id);
                    for (const int32_t value : {0, 3, 11, 99, -1}) tables.FindIdByMappedValue(table, value);
                    // Starts one below the first index and runs to 63, so both a negative index
                    // and ones past the end of a short table are asked for.
                    for (int index = -1; index < 64; ++index) tables.GetRecord(table, index);
                }
            }};
}

// All four are binary, the device ID too: although it is text, it is stored as wide characters,
// which the mutator's byte-wise search for markup doesn't suit.
const Target kDevmode("devmode", Kind::kParser, Form::kBinary, Devmode);
const Target kPropertyData("property-data", Kind::kParser, Form::kBinary, PropertyData);
const Target kResourceTables("resource-tables", Kind::kParser, Form::kBinary, ResourceTables);
const Target kDeviceId("device-id", Kind::kParser, Form::kBinary, DeviceId);

}  // namespace
}  // namespace fuzz
