// Each road is walked with its first, second, third ... allocation refused, until one run needs no more. The export
// must answer its failure (or succeed, where it could do without), and every block that the road took must be back.
// The program links the driver's folders, so that this program's operator new is theirs too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "datamgr/data_manager.h"
#include "datamgr/devmode/layout.h"
#include "ddi/class_factory.h"
#include "harness/test_printer.h"
#include "platform/com.h"
#include "platform/driver_interface.h"
#include "platform/files/io/file_reads.h"
#include "platform/store/trvs_controller.h"
#include "ptprovider/pt_data_manager.h"
#include "ptprovider/xml/pt_xml_handler.h"
#include "ptprovider/xml/schema_names.h"
#include "tests/robustness/failing_allocator.h"
#include "tests/robustness/model_caches.h"
#include "tests/robustness/ticket_road.h"
#include "uicore/nodes/spare_blocks.h"

namespace {

using ConvDev::DriverDevmode;
using robustness::BoundProvider;
using robustness::CountedAllocations;
using robustness::EmptyTicket;

/// Which allocations a walk refuses: some forty spread along the road and each of its last 64, where an export
/// hands its answer over; or every KXUI_ALLOCATION_STRIDE-th (1 for all of them, which takes the better part of an
/// hour for a capability). KXUI_ALLOCATION_SHARD=K/N leaves this program the K-th (from 0) of every N of those, so
/// that N programs share a walk.
class Refusals {
public:
    explicit Refusals(size_t total) {
        const char* stride = std::getenv("KXUI_ALLOCATION_STRIDE");
        step_ = stride ? std::max(1, std::atoi(stride)) : std::max<size_t>(1, total / 40);
        if (!stride) tail_ = total > kTail ? total - kTail + 1 : 1;
        unsigned shard = 0, shards = 1;
        if (const char* share = std::getenv("KXUI_ALLOCATION_SHARD");
            share && (std::sscanf(share, "%u/%u", &shard, &shards) != 2 || shards == 0 || shard >= shards)) {
            ADD_FAILURE() << "KXUI_ALLOCATION_SHARD is not K/N with K below N: " << share;
            shard = 0, shards = 1;
        }
        first_ += shard * step_;
        step_ *= shards;
        shard_ = shard;
        shards_ = shards;
    }

    size_t First() const { return tail_ && first_ >= *tail_ ? TailStart() : first_; }
    size_t Next(size_t n) const {
        if (!tail_ || n + step_ < *tail_) return n + step_;
        return n < TailStart() ? TailStart() : n + shards_;
    }

private:
    static constexpr size_t kTail = 64;
    /// The shares take the tail's allocations in turn, as they do the spread ones.
    size_t TailStart() const { return *tail_ + shard_; }

    size_t first_ = 1;
    size_t step_ = 1;
    size_t shard_ = 0;
    size_t shards_ = 1;
    std::optional<size_t> tail_;  ///< from where each allocation is refused
};

/// What one run of a road gave: whether it succeeded, and what it answered then.
struct Outcome {
    bool succeeded = false;
    std::string answer;
};

/// Where two answers part, or npos when they are the same.
size_t FirstDifference(const std::string& a, const std::string& b) {
    const auto parted = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return parted.first == a.end() && parted.second == b.end() ? std::string::npos : parted.first - a.begin();
}

/// Calls into the driver, which runs inside its caller: an exception that comes out of it is a fault, lack of memory
/// too, which the walk would otherwise take for a refusal in this test's own code.
template <class Call>
decltype(auto) IntoDriver(Call&& call) {
    try {
        return call();
    } catch (...) {
        ADD_FAILURE() << "an exception came out of the driver";
        throw;
    }
}

/// Walks the road with each allocation refused in turn. `road` runs it once and tells what it answered; a failure
/// must be the road's own failure answer, which `road` checks itself.
void WalkRefusals(const char* what, const std::function<Outcome()>& walked) {
    // Each run starts with no spare blocks, so that it asks for the blocks of its models and their images, which a
    // run may be refused; what it leaves as spare is freed before its blocks are counted.
    const auto road = [&walked] {
        UICore::spare_blocks::FreeKept();
        return walked();
    };
    const auto outstanding = [] {
        UICore::spare_blocks::FreeKept();
        return CountedAllocations::outstanding();
    };
    const Outcome reference = road();  // a first run makes what lives for the program's lifetime
    ASSERT_TRUE(reference.succeeded) << what;
    size_t total = 0;
    {
        const CountedAllocations counting;
        const Outcome again = road();
        total = counting.calls();
        EXPECT_EQ(FirstDifference(again.answer, reference.answer), std::string::npos) << what;
    }  // `again` is gone before the count is read
    EXPECT_EQ(outstanding(), 0) << what << ": kept without any refusal";
    ASSERT_GT(total, 0u) << what;
    std::printf("%s: %zu allocations\n", what, total);

    size_t failures = 0, made = 0;
    const Refusals refusals(total);
    for (size_t n = refusals.First();; n = refusals.Next(n)) {
        bool refused = false;
        {
            Outcome outcome;
            {
                const CountedAllocations counting(n);
                try {
                    outcome = road();
                } catch (const std::bad_alloc&) {
                    outcome = {};  // the refusal came in this test's own code, as IntoDriver tells
                }
                refused = counting.refused();
            }
            if (outcome.succeeded) {
                EXPECT_EQ(FirstDifference(outcome.answer, reference.answer), std::string::npos)
                    << what << ": a wrong success after refusing allocation " << n << " at"
                    << CountedAllocations::RefusedStack();
            } else {
                ++failures;
            }
        }  // the answer too was counted
        const long kept = outstanding();
        EXPECT_EQ(kept, 0) << what << ": " << kept << " blocks kept after refusing allocation " << n << ":"
                           << CountedAllocations::Kept();
        if (!refused) {
            // Only a run past the counted road's end ends the walk; one that needed fewer allocations than that
            // would leave the rest of them unrefused.
            EXPECT_GT(n, total) << what << ": allocation " << n << " was never asked for";
            break;
        }
        if (testing::Test::HasFailure()) break;
        ++made;
    }
    std::printf("%s: %zu refusals, %zu of them failed the road\n", what, made, failures);
    // A share of a walk may lie wholly past the road's end, or among refusals that the road does without.
    if (refusals.First() == 1) {
        EXPECT_GT(failures, 0u) << what << ": no refusal made the road fail";
    }
}

class AllocationFailure : public testing::Test {
protected:
    harness::TestPrinter printer;
    std::wstring name = printer.name();
};

TEST_F(AllocationFailure, CapabilitiesAnswerTheirFailure) {
    // A cold call reads the model's sources and writes the model's cache; this road reads no style template, whose
    // cache goes too all the same.
    const auto caches = robustness::ModelCaches(printer.handle());
    ASSERT_FALSE(caches.empty());
    for (const auto& cache : caches) DeleteFileW(cache.c_str());
    const DWORD papers = DrvDeviceCapabilities(printer.handle(), name.data(), DC_PAPERS, nullptr, nullptr);
    ASSERT_TRUE(papers != 0 && papers != GDI_ERROR);
    ASSERT_TRUE(PathExists(caches.front())) << "a cold call made no cache where the walk deletes it";

    const struct {
        WORD index;
        size_t width;
        bool cold;
    } cases[] = {{DC_PAPERS, sizeof(WORD), false},
                 {DC_BINNAMES, 24 * sizeof(wchar_t), false},
                 {DC_COPIES, 0, false},
                 {DC_PAPERS, sizeof(WORD), true}};
    for (const auto& c : cases) {
        const std::string what = "capability " + std::to_string(c.index) + (c.cold ? " from a cold cache" : "");
        WalkRefusals(what.c_str(), [&] {
            if (c.cold) {
                for (const auto& cache : caches) DeleteFileW(cache.c_str());
            }
            const DWORD count = IntoDriver(
                [&] { return DrvDeviceCapabilities(printer.handle(), name.data(), c.index, nullptr, nullptr); });
            if (count == 0 || count == GDI_ERROR) return Outcome{false, {}};
            if (c.width == 0) return Outcome{true, std::to_string(count)};
            std::string values(count * c.width, '\0');
            const DWORD filled = IntoDriver(
                [&] { return DrvDeviceCapabilities(printer.handle(), name.data(), c.index, values.data(), nullptr); });
            if (filled == 0 || filled == GDI_ERROR) return Outcome{false, {}};
            EXPECT_EQ(filled, count);
            return Outcome{true, values};
        });
    }
}

TEST_F(AllocationFailure, ConversionsAnswerFalse) {
    const auto asText = [](const DriverDevmode& devmode) {
        return std::string(reinterpret_cast<const char*>(&devmode), sizeof devmode);
    };
    WalkRefusals("the driver's default", [&] {
        DriverDevmode out{};
        LONG size = sizeof out;
        if (!IntoDriver([&] { return DrvConvertDevMode(name.data(), nullptr, &out.pub, &size, CDM_DRIVER_DEFAULT); })) {
            return Outcome{false, {}};
        }
        return Outcome{true, asText(out)};
    });

    DriverDevmode in{};
    LONG size = sizeof in;
    ASSERT_TRUE(DrvConvertDevMode(name.data(), nullptr, &in.pub, &size, CDM_DRIVER_DEFAULT));
    in.pub.dmCopies = 3;
    in.pub.dmOrientation = DMORIENT_LANDSCAPE;
    WalkRefusals("a conversion", [&] {
        DriverDevmode out{};
        out.pub.dmSize = ConvDev::kPublicSize;
        out.pub.dmDriverExtra = ConvDev::kPrivateSize;
        LONG outSize = sizeof out;
        if (!IntoDriver([&] { return DrvConvertDevMode(name.data(), &in.pub, &out.pub, &outSize, CDM_CONVERT); })) {
            return Outcome{false, {}};
        }
        return Outcome{true, asText(out)};
    });
}

std::string TextOf(const PTProvider::TicketDocument& document) {
    Bstr xml;
    document->get_xml(xml.put());
    const std::wstring text = xml.str();
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)};
}

TEST_F(AllocationFailure, TicketConversionsAnswerAFailedResult) {
    const ComScope com;
    DriverDevmode devmode{};
    LONG size = sizeof devmode;
    ASSERT_TRUE(DrvConvertDevMode(name.data(), nullptr, &devmode.pub, &size, CDM_DRIVER_DEFAULT));
    devmode.pub.dmCopies = 2;

    WalkRefusals("a DEVMODE to a ticket", [&] {
        const auto ticket = EmptyTicket();  // the caller's document
        auto copy = devmode;
        const auto provider = IntoDriver([&] { return BoundProvider(&DllGetClassObject, printer.handle()); });
        if (!provider) return Outcome{false, {}};
        const HRESULT result =
            IntoDriver([&] { return provider->ConvertDevModeToPrintTicket(sizeof copy, &copy.pub, ticket.get()); });
        if (FAILED(result)) return Outcome{false, {}};
        return Outcome{true, TextOf(ticket)};
    });

    PTProvider::TicketDocument ticket = EmptyTicket();
    {
        auto copy = devmode;
        const auto provider = BoundProvider(&DllGetClassObject, printer.handle());
        ASSERT_TRUE(provider);
        ASSERT_EQ(provider->ConvertDevModeToPrintTicket(sizeof copy, &copy.pub, ticket.get()), S_OK);
    }
    devmode.pub.dmCopies = 1;
    WalkRefusals("a ticket to a DEVMODE", [&] {
        const auto provider = IntoDriver([&] { return BoundProvider(&DllGetClassObject, printer.handle()); });
        if (!provider) return Outcome{false, {}};
        auto in = devmode;
        ULONG outSize = 0;
        DEVMODEW* out = nullptr;
        const HRESULT result = IntoDriver(
            [&] { return provider->ConvertPrintTicketToDevMode(ticket.get(), sizeof in, &in.pub, &outSize, &out); });
        const std::unique_ptr<DEVMODEW, decltype(&CoTaskMemFree)> owned(out, &CoTaskMemFree);
        std::string answer;
        if (out) answer.assign(reinterpret_cast<const char*>(out), outSize);
        if (FAILED(result)) {
            EXPECT_EQ(out, nullptr) << "a DEVMODE handed out with a failure";
            return Outcome{false, {}};
        }
        return Outcome{true, answer};
    });

    // Validation writes into the caller's document: each run gets a copy of the ticket.
    const Bstr text = [&] {
        Bstr xml;
        ticket->get_xml(xml.put());
        return xml;
    }();
    WalkRefusals("a ticket's validation", [&] {
        const auto copy = EmptyTicket();
        VARIANT_BOOL loaded = VARIANT_FALSE;
        if (!copy || copy->loadXML(text.get(), &loaded) != S_OK || !loaded) {
            ADD_FAILURE() << "the ticket could not be copied";
            return Outcome{false, {}};
        }
        const auto provider = IntoDriver([&] { return BoundProvider(&DllGetClassObject, printer.handle()); });
        if (!provider) return Outcome{false, {}};
        const HRESULT result = IntoDriver([&] { return provider->ValidatePrintTicket(copy.get()); });
        if (FAILED(result)) return Outcome{false, {}};
        EXPECT_EQ(result, kPtConflictResolved);
        return Outcome{true, TextOf(copy)};
    });
}

TEST_F(AllocationFailure, PrintCapabilitiesAnswerAFailedResult) {
    const ComScope com;
    const auto ticket = EmptyTicket();
    WalkRefusals("the print capabilities", [&] {
        const auto provider = IntoDriver([&] { return BoundProvider(&DllGetClassObject, printer.handle()); });
        if (!provider) return Outcome{false, {}};
        PTProvider::TicketDocument capabilities;
        const HRESULT result =
            IntoDriver([&] { return provider->GetPrintCapabilities(ticket.get(), capabilities.put()); });
        if (FAILED(result)) {
            EXPECT_FALSE(capabilities) << "a document handed out with a failure";
            return Outcome{false, {}};
        }
        if (!capabilities) {
            ADD_FAILURE() << "success without a document";
            return Outcome{false, {}};
        }
        return Outcome{true, TextOf(capabilities)};
    });
}

// The snapshot in a ticket brings the caller's whole DEVMODE back into the model. Lack of memory while it does must
// fail the request: answered as a refused DEVMODE, the keyword would be left out and the request would answer the
// other keywords' settings alone.
// Not a road of the walk, which `./dev refusals` shares out: a suite of its own.
using SnapshotAllocationFailure = AllocationFailure;

TEST_F(SnapshotAllocationFailure, ApplyingADevmodeSnapshotPassesLackOfMemoryOn) {
    DriverDevmode devmode{};
    LONG size = sizeof devmode;
    ASSERT_TRUE(DrvConvertDevMode(name.data(), nullptr, &devmode.pub, &size, CDM_DRIVER_DEFAULT));
    devmode.pub.dmCopies = 3;
    PTProvider::CPTDataManagerInk data;
    ASSERT_TRUE(data.Open(printer.handle(), {}, {}, PTProvider::kNamespaces));
    ASSERT_EQ(data.DevModeToModel(&devmode.pub), S_OK);
    size_t total = 0;
    {
        const CountedAllocations counting;
        ASSERT_EQ(data.DevModeToModel(&devmode.pub), S_OK);
        total = counting.calls();
    }
    ASSERT_GT(total, 0u);
    for (size_t n = 1; n <= total; ++n) {
        HRESULT result = S_OK;
        {
            const CountedAllocations counting(n);
            try {
                result = data.DevModeToModel(&devmode.pub);
            } catch (const std::bad_alloc&) {
                continue;
            }
        }
        EXPECT_EQ(result, S_OK) << "a refused DEVMODE after refusing allocation " << n << " of " << total;
    }
}

TEST(StoreModuleAllocationFailure, ALoadThatRunsOutOfMemoryAnswersItsFailure) {
    const harness::TestPrinter printer;
    for (size_t failAt = 1;; ++failAt) {
        CTRVSWrapper store;
        HRESULT result = S_OK;
        bool refused = false;
        {
            const robustness::CountedAllocations counted(failAt);
            result = store.Load(printer.iniPath());
            refused = counted.refused();
        }
        if (!refused) {
            EXPECT_EQ(result, S_OK);
            break;
        }
        EXPECT_TRUE(FAILED(result)) << "allocation " << failAt << " refused";
    }
}

}  // namespace
