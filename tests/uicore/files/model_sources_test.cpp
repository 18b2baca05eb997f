/*
 * Checks which source a model or style template is loaded from: the printer-data copy, the binary
 * cache, the customised file or the package. Each source gets a document with its own id and a
 * version stamp, so the id that comes back from a load tells which source was used. A test sets up
 * the sources with Arrange, loads with LoadModel or LoadStyle, then looks at the cache with
 * CacheStamp. A cache that a load makes keeps the id of the document it was made from, so the
 * order of loads within a test matters. Redirected system calls count, refuse or watch what a load
 * does.
 */
#include "uicore/files/model_sources.h"

#include <functional>
#include <new>
#include <utility>

#include "harness/redirect.h"
#include "platform/files/folder.h"
#include "platform/files/io/file_reads.h"
#include "platform/files/path.h"
#include "platform/spooler/printer_data.h"
#include "platform/system/driver_keys.h"
#include "platform/system/install_generation.h"
#include "platform/system/registry.h"
#include "tests/support/rights_stand_in.h"
#include "tests/uicore/files/model_files.h"
#include "uicore/files/ust_info.h"

namespace UICore {
namespace {

using enum DriverFileId;

// The numbers are written into the documents as ids and read back as the result of a load. No
// source is marked with 0, so kFails cannot be mistaken for a document.
enum Source : Fid { kFails, kCopy, kCache, kCustomized, kPackage };

/// A model and style template in one, whose only id tells where it came from.
std::string Marked(Source source, uint32_t stamp) {
    // The id is stored twice because the two loaders read different parts: LoadModel gets it from
    // the F entry, LoadStyle from the DG entry.
    const std::string id = std::to_string(source);
    return Document("c", "z=\"1\" pc=\"2\" ctmver=\"" + std::to_string(stamp) + "\"",
                    "<y><F f=\"" + id + "\"/></y><DI><DG DI=\"" + id + "\"/></DI>");
}

class ModelSourceChoice : public PrinterFiles {
protected:
    // An empty stamp means that the file is absent. For the copy it means stamp 0, which counts as
    // no copy offered, while its data is still written.
    struct Stamps {
        std::optional<uint32_t> copy, cache, customized, package;
    };

    // Replaces whatever an earlier call set up for the same kind of document. The other kind keeps
    // its state, so tests clear it with a separate call and empty stamps.
    void Arrange(const ModelSources& sources, const Stamps& stamps) {
        for (const auto id : {sources.cache, sources.customized, sources.package, sources.unpacked}) {
            DeleteFileW(Path(id).c_str());
        }
        // Windows removes only an empty folder, so the files have to go first. Loads that unpack
        // the copy or write a cache then start without this folder.
        RemoveDirectoryW(FolderOf(Path(sources.cache)).c_str());
        SetPrinterDataDword(printer_.handle(), sources.infoValue, stamps.copy.value_or(0));
        // Written even when the stamp is 0: a load that overlooked the zero stamp would answer
        // kCopy and show itself.
        SetPrinterDataBinary(printer_.handle(), sources.dataValue, BytesIn(Marked(kCopy, stamps.copy.value_or(0))));
        if (stamps.customized) Put(sources.customized, Marked(kCustomized, *stamps.customized));
        if (stamps.package) Put(sources.package, Marked(kPackage, *stamps.package));
        if (stamps.cache) {
            const ComScope com;
            CModelInfoXmlHandler xml;
            CModelInfoBinHandler binary;
            // This cache carries the id kCache, unlike one made by a load, so a test can tell a
            // cache it planted from a renewed one.
            xml.LoadDocument(BytesIn(Marked(kCache, *stamps.cache)));
            binary.LoadFromXml(xml);
            Put(sources.cache, "");
            ASSERT_TRUE(binary.Save(Path(sources.cache)));
        }
    }

    Source LoadModel(uint32_t mode = 0) { return LoadModel(printer_.handle(), mode); }
    Source LoadModel(HANDLE printer, uint32_t mode = 0) {
        CModelInfo model;
        std::vector<Fid> order;
        // A model that loads but gives no priority list counts as a failure too. Otherwise the
        // first entry is the id that Marked put into the document.
        return model.Load(printer, &locator_, nullptr, mode) && model.GetPriorityFids(order) ? Source{order[0]}
                                                                                             : kFails;
    }

    Source LoadStyle() {
        CUSTInfo style;
        NodeList dialogs;
        if (!style.Initialize(printer_.handle(), &locator_) || !style.GetDialogs(dialogs)) return kFails;
        return Source{dialogs[0]->GetUIntAttribute(Attr::kDid).value()};
    }

    std::optional<uint32_t> CacheStamp(DriverFileId id) const {
        // A missing or unreadable file becomes empty bytes, for which no version is found, so the
        // result is empty rather than 0.
        return ReadModelFileVersion(ReadModelFileHead(Path(id)).value_or(Bytes{}), ModelFileForm::kBinary);
    }
};

TEST_F(ModelSourceChoice, FollowsTheStampsAndRenewsTheCache) {
    // The cache yields to a newer copy or customised file but not to a newer package, so cache 1
    // beats package 9. With a cache of 5, copy 7 wins although the customised file has 8; without
    // a cache, copy 7 is measured against 8 and loses. At equal stamps of 3 the model stays with
    // the package while the style template takes the copy. 3000000000 is above 2147483647, so a
    // signed comparison would take it for a negative number.
    const struct {
        const char* what;
        Stamps stamps;
        Source model, style;
        std::optional<uint32_t> cacheAfter;
    } cases[] = {
        {"package alone", {.package = 1}, kPackage, kPackage, 1},
        {"customised hides the package", {.customized = 1, .package = 9}, kCustomized, kCustomized, 1},
        {"cache hides the package", {.cache = 1, .package = 9}, kCache, kCache, 1},
        {"cache as new", {.copy = 5, .cache = 5, .customized = 5}, kCache, kCache, 5},
        {"customised newer", {.cache = 5, .customized = 3000000000}, kCustomized, kCustomized, 3000000000},
        {"copy newer than the cache", {.copy = 7, .cache = 5, .customized = 8}, kCopy, kCopy, 7},
        {"copy older than customised", {.copy = 7, .customized = 8}, kCustomized, kCustomized, 8},
        {"copy newer, no folder to unpack into", {.copy = 2, .package = 1}, kCopy, kCopy, 2},
        {"copy as old as the package", {.copy = 3, .package = 3}, kPackage, kCopy, 3},
        {"copy alone", {.copy = 3}, kFails, kFails, std::nullopt},
    };
    for (const auto& c : cases) {
        Arrange(kStyleTemplateSources, {});
        Arrange(kModelConfigurationSources, c.stamps);
        EXPECT_EQ(LoadModel(), c.model) << c.what;
        EXPECT_EQ(CacheStamp(kCfgbFile), c.cacheAfter) << c.what;
        Arrange(kModelConfigurationSources, {});
        Arrange(kStyleTemplateSources, c.stamps);
        EXPECT_EQ(LoadStyle(), c.style) << c.what;
        EXPECT_EQ(CacheStamp(kUstbFile), c.cacheAfter) << c.what;
        // The second load starts from the cache the first one left. With copy 7, cache 5 and
        // customised 8, the first load answers the copy and leaves a cache of 7; now 8 is newer
        // and the customised file wins. An empty optional compares lower than a number, so rows
        // without a customised file keep their first answer.
        EXPECT_EQ(LoadStyle(), c.stamps.customized > c.cacheAfter ? kCustomized : c.style) << c.what << ", again";
    }
}

TEST_F(ModelSourceChoice, LoadModeWithholdsSources) {
    using namespace load_mode;
    Arrange(kModelConfigurationSources, {.copy = 9, .cache = 5, .customized = 4});
    // The copy would win with 9 but is withheld, which leaves cache 5 against customised file 4.
    EXPECT_EQ(LoadModel(kNoPrinterDataCopy | kCacheOfCategory2), kCache);
    // Here the mode withholds the cache as well, so the customised file is taken although its
    // stamp is lower than both others.
    EXPECT_EQ(LoadModel(kNoPrinterDataCopy | kCacheOfCategory1 | kKeepCache), kCustomized);
    EXPECT_EQ(LoadModel(kKeepCache), kCopy);
    // The copy with stamp 9 was loaded just before, yet the cache still has 5: kKeepCache stops a
    // load from renewing it.
    EXPECT_EQ(CacheStamp(kCfgbFile), 5u);
}

TEST_F(ModelSourceChoice, CorruptCacheFailsOneLoadAtMost) {
    Arrange(kModelConfigurationSources, {.package = 1});
    Put(kCfgbFile, "cut");
    // The failing load also removes the cut cache, which is why the next one gets through to the
    // package.
    EXPECT_EQ(LoadModel(), kFails);
    EXPECT_EQ(LoadModel(), kPackage);

    Put(kCfgbFile, "cut");
    // Deleted through a handle only, never by its name.
    const auto denied =
        REDIRECT(SetFileInformationByHandle,
                 [](auto original, HANDLE file, FILE_INFO_BY_HANDLE_CLASS what, void* info, DWORD size) {
                     // Refuses only the request to delete; other uses of this call go through, so
                     // the rest of the load works as usual.
                     return what == FileDispositionInfo ? FALSE : original(file, what, info, size);
                 });
    const auto byName = REDIRECT(DeleteFileW, [](auto, auto) -> BOOL { throw std::logic_error("deleted by name"); });
    // A cut cache that cannot be deleted must not fail load after load, so this load goes on to
    // the package at once and writes a new cache over it.
    EXPECT_EQ(LoadModel(), kPackage);
    EXPECT_EQ(CacheStamp(kCfgbFile), 1u);
}

TEST_F(ModelSourceChoice, ACacheOfAWithdrawnCopyIsRebuiltFromTheLocalFile) {
    // What a refresh leaves in each user's own folder once the server no longer offers the model.
    Arrange(kStyleTemplateSources, {});
    Arrange(kModelConfigurationSources, {.copy = 7, .package = 4});
    ASSERT_EQ(LoadModel(), kCopy);
    ASSERT_EQ(CacheStamp(kCfgbFile), 7u);
    SetPrinterDataDword(printer_.handle(), kModelConfigurationSources.infoValue, 0);
    // The answer is kCopy although no printer is asked, because the cache was made from the copy
    // and keeps its id.
    EXPECT_EQ(LoadModel(nullptr), kCopy) << "without a queue to ask, the cache stands";
    // With a queue to ask, the stamp 0 shows that the copy is gone. The cache is dropped although
    // its 7 is greater than the package's 4.
    EXPECT_EQ(LoadModel(), kPackage);
    EXPECT_EQ(CacheStamp(kCfgbFile), 4u);
}

int g_views = 0;  // views of files mapped now
// Views mapped since the last reset; unlike g_views it does not go down when a view is unmapped.
int g_mappings = 0;
// Index of the file that a mapping was last created for, kept so that a deletion can be matched to
// it by handle.
uint64_t g_mappedFile = 0;

uint64_t FileIndex(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information)) return 0;
    // Windows gives the index in two halves. With high 1 and low 2 the result is 4294967298;
    // without widening first, the shift by 32 would be undefined.
    return uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow;
}

TEST_F(ModelSourceChoice, ACacheIsReadThroughOneMappingThatIsGoneBeforeItIsDeletedOrTheLoadEnds) {
    // Another program can neither delete nor replace a file while a view of it is mapped.
    const auto mapping = REDIRECT(CreateFileMappingW, [](auto original, HANDLE file, auto... rest) {
        g_mappedFile = FileIndex(file);
        return original(file, rest...);
    });
    const auto map = REDIRECT(MapViewOfFile, [](auto original, HANDLE mapping, auto... rest) {
        void* view = original(mapping, rest...);
        g_views += view != nullptr;
        g_mappings += view != nullptr;
        return view;
    });
    const auto unmap = REDIRECT(UnmapViewOfFile, [](auto original, const void* view) {
        const BOOL done = original(view);
        // Only a successful unmap lowers the count, so a failed one shows up as a view left over.
        g_views -= done != FALSE;
        return done;
    });
    const auto deleting =
        REDIRECT(SetFileInformationByHandle,
                 [](auto original, HANDLE file, FILE_INFO_BY_HANDLE_CLASS what, void* info, DWORD size) {
                     // Deleting some other file while a view is open is allowed; only the mapped
                     // file itself must be unmapped first.
                     if (what == FileDispositionInfo && g_views > 0) {
                         EXPECT_NE(FileIndex(file), g_mappedFile) << "deleted while mapped";
                     }
                     return original(file, what, info, size);
                 });
    const struct {
        const char* what;
        std::function<void()> arrange;
        Source loaded;
        int mappings;
    } cases[] = {
        {"a sound cache", [this] { Arrange(kModelConfigurationSources, {.cache = 5, .package = 1}); }, kCache, 1},
        {"a cut cache, which goes",
         [this] {
             Arrange(kModelConfigurationSources, {.package = 1});
             Put(kCfgbFile, "cut");
         },
         kFails, 1},
        {"the cache of a withdrawn copy, which goes",
         [this] {
             Arrange(kModelConfigurationSources, {.copy = 7, .package = 4});
             ASSERT_EQ(LoadModel(), kCopy);
             SetPrinterDataDword(printer_.handle(), kModelConfigurationSources.infoValue, 0);
         },
         kPackage, 1},
    };
    Arrange(kStyleTemplateSources, {});
    for (const auto& c : cases) {
        c.arrange();
        // Reset after the arrangement, because the last case runs a load of its own there, whose
        // mappings must not count.
        g_mappings = 0;
        EXPECT_EQ(LoadModel(load_mode::kKeepCache), c.loaded) << c.what;
        // In the last case both the cache and the package are read, yet one mapping is expected: a
        // second would mean that the cache was mapped twice or the package was mapped too.
        EXPECT_EQ(g_mappings, c.mappings) << c.what;
        EXPECT_EQ(g_views, 0) << c.what;
    }
    // It stays away because kKeepCache keeps the load of the package from making a new one.
    EXPECT_FALSE(PathExists(Path(kCfgbFile))) << "the last cache went";
}

TEST_F(ModelSourceChoice, OneLoadAsksWhoTheCallerIsOnceForAllTheFilesItJudges) {
    int asks = 0;
    const auto token = REDIRECT(OpenThreadToken, [&asks](auto original, auto... rest) {
        ++asks;
        return original(rest...);
    });
    const struct {
        const char* what;
        Stamps stamps;
        Source model;
    } cases[] = {
        {"the cache alone", {.cache = 5, .package = 1}, kCache},
        {"the cache before an older customised file", {.cache = 5, .customized = 4, .package = 1}, kCache},
    };
    Arrange(kStyleTemplateSources, {});
    for (const auto& c : cases) {
        Arrange(kModelConfigurationSources, c.stamps);
        asks = 0;
        EXPECT_EQ(LoadModel(nullptr, load_mode::kKeepCache), c.model) << c.what;
        // The second case has two files to judge, cache 5 and customised file 4, and still one
        // question about the caller is allowed.
        EXPECT_EQ(asks, 1) << c.what;
    }

    // The file that names the generation a cache was made in is judged for the same caller as the cache.
    const auto installName = locator_.GetIniString(DriverFileId::kDriverNameForInstall);
    ASSERT_TRUE(installName);
    ASSERT_TRUE(RenewInstallGeneration(*installName));
    // Arrange clears the cache so that the next load makes one under the generation just set. A
    // cache planted by Arrange belongs to no generation and would be dropped.
    Arrange(kModelConfigurationSources, {.package = 1});
    EXPECT_EQ(LoadModel(), kPackage) << "makes the cache of this generation";
    asks = 0;
    EXPECT_EQ(LoadModel(nullptr, load_mode::kKeepCache), kPackage) << "from that cache";
    EXPECT_EQ(asks, 1) << "a cache of this generation";
    CKXRegCtrl key;
    ASSERT_TRUE(key.Open(HKEY_LOCAL_MACHINE, DriverKeyPath(*installName), KEY_SET_VALUE));
    // The value lies in the machine's registry and outlives the test. Left there, it would make
    // later loads drop the caches that Arrange plants.
    key.DeleteValue(L"InstallGeneration");
}

TEST_F(ModelSourceChoice, TakesOnlyFilesThatNobodyWithFewerRightsCouldHaveWritten) {
    // In the last row the owner is the system, but the access list also has an entry for everyone
    // (WD), so a good owner alone is not enough.
    const struct {
        const char* what;
        const wchar_t* rights;
        Source model;
    } cases[] = {
        {"the machine's", testsupport::kMachineOwned, kCustomized},
        {"another user's", testsupport::kForeignOwned, kPackage},
        {"written by everyone", L"O:SYD:(A;;FA;;;SY)(A;;0x12019f;;;WD)", kPackage},
    };
    for (const auto& c : cases) {
        Arrange(kStyleTemplateSources, {});
        // The customised file has the far greater stamp, so kPackage can only mean that it was
        // turned down for its rights.
        Arrange(kModelConfigurationSources, {.customized = 9, .package = 1});
        const std::wstring customized = Path(kCfgxFile);
        const auto system = testsupport::ActAs(CallerKind::kSystem);
        // The other files are reported as the machine's own, so the rights of the customised file
        // are the one thing that differs between the rows.
        const auto rights = testsupport::ReportRights(
            [&](const std::wstring& path) { return path == customized ? c.rights : testsupport::kMachineOwned; });
        EXPECT_EQ(LoadModel(load_mode::kKeepCache), c.model) << c.what;
    }
}

TEST_F(ModelSourceChoice, NothingIsWrittenThroughAFolderOfCachesThatIsALink) {
    const ModelSources& sources = kModelConfigurationSources;
    Arrange(kStyleTemplateSources, {});
    Arrange(sources, {.copy = 7, .customized = 3});
    const std::wstring caches = WithoutTrailingBackslash(FolderOf(Path(sources.cache)));
    // Arrange tries to remove this folder, so it is made again here: the load has to find it in
    // place to see the link attribute reported for it.
    ASSERT_TRUE(CKXDirCtrl::CreateTree(Path(sources.cache)));
    const auto system = testsupport::ActAs(CallerKind::kSystem);
    const auto rights = testsupport::ReportRights([](const std::wstring&) { return testsupport::kMachineOwned; });
    const auto reported =
        testsupport::ReportFileInformation([&](const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info) {
            if (path == caches) info.dwFileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
        });
    // Copy 7 would beat customised file 3, but it has to be unpacked first and the link prevents
    // that.
    EXPECT_EQ(LoadModel(), kCustomized);
    EXPECT_FALSE(PathExists(Path(sources.unpacked)));
    EXPECT_FALSE(PathExists(Path(sources.cache)));
}

TEST_F(ModelSourceChoice, ACacheOfAnEarlierInstallationIsDroppedEvenWhenItsStampIsGreater) {
    // After the driver is removed and installed again, the queue's copy holds the package's lower stamp again.
    const auto installName = locator_.GetIniString(DriverFileId::kDriverNameForInstall);
    ASSERT_TRUE(installName);
    Arrange(kStyleTemplateSources, {});
    Arrange(kModelConfigurationSources, {.copy = 3, .cache = 9, .package = 1});
    EXPECT_EQ(LoadModel(load_mode::kKeepCache), kCache) << "no installation set a generation";

    ASSERT_TRUE(RenewInstallGeneration(*installName));
    // The planted cache has the greatest stamp, 9, but no generation. Once one is set it is
    // dropped, and copy 3 wins over package 1.
    EXPECT_EQ(LoadModel(), kCopy);
    EXPECT_EQ(CacheStamp(kCfgbFile), 3u);
    // The copy changes under the same stamp: only a cache that is dropped would show it.
    SetPrinterDataBinary(printer_.handle(), kModelConfigurationSources.dataValue, BytesIn(Marked(kPackage, 3)));
    // The copy now carries the id kPackage, so kCopy can only come from the cache made two loads
    // of this test ago or renewed since from the old data.
    EXPECT_EQ(LoadModel(), kCopy) << "the cache made in this generation is kept";
    ASSERT_TRUE(RenewInstallGeneration(*installName));
    // The id is that of the altered copy, not of the package file, whose stamp 1 still loses to 3.
    EXPECT_EQ(LoadModel(), kPackage) << "and dropped in the next";

    CKXRegCtrl key;
    ASSERT_TRUE(key.Open(HKEY_LOCAL_MACHINE, DriverKeyPath(*installName), KEY_SET_VALUE));
    key.DeleteValue(L"InstallGeneration");
}

TEST_F(ModelSourceChoice, AnEmptyOrSpoiledCopyLeavesTheLocalFiles) {
    for (const std::string_view copy : {"", "<c z=\"1\" ctmver=\"5\">"}) {
        Arrange(kStyleTemplateSources, {});
        Arrange(kModelConfigurationSources, {.copy = 5, .package = 1});
        // Only the data is replaced. The stamp still says 5, so the load first prefers the copy
        // and finds out on reading it that it is of no use.
        SetPrinterDataBinary(printer_.handle(), kModelConfigurationSources.dataValue, BytesIn(copy));
        EXPECT_EQ(LoadModel(), kPackage) << copy;
        // The cache takes the stamp of the document that was used; with 5 it would pass for a
        // cache of the spoiled copy.
        EXPECT_EQ(CacheStamp(kCfgbFile), 1u) << copy;

        Arrange(kModelConfigurationSources, {});
        Arrange(kStyleTemplateSources, {.copy = 5, .package = 1});
        SetPrinterDataBinary(printer_.handle(), kStyleTemplateSources.dataValue, BytesIn(copy));
        EXPECT_EQ(LoadStyle(), kPackage) << copy;
    }
}

int g_streams = 0;  // documents handed to the parser

/// Nine levels of ten references each: a thousand million copies of one word once expanded.
std::string BillionLaughs(uint32_t stamp) {
    std::string entities = "<!ENTITY l0 \"lol\">";
    for (int level = 1; level < 10; ++level) {
        std::string value;
        // Level 1 stands for 10 words, level 2 for 100 and level 9 for 1000000000, while the text
        // itself grows by only ten short references a level.
        for (int copy = 0; copy < 10; ++copy) value += "&l" + std::to_string(level - 1) + ";";
        entities += "<!ENTITY l" + std::to_string(level) + " \"" + value + "\">";
    }
    // No case below expects kCustomized, so a spoiled document that did get loaded would give
    // itself away.
    const std::string model = Marked(kCustomized, stamp);
    const size_t root = model.find("<c ");
    // XML wants the DOCTYPE before the root element, so it goes in front of the root's start tag.
    // The reference to l9 follows that tag, as entities expand only where they are used.
    return model.substr(0, root) + "<!DOCTYPE c [" + entities + "]>" + model.substr(root, model.find("<y>") - root) +
           "<K>&l9;</K>" + model.substr(model.find("<y>"));
}

TEST_F(ModelSourceChoice, ABillionLaughsFileFailsItsLoadAtOnceAsAMissingFileWould) {
    const struct {
        const char* what;
        Stamps stamps;
        DriverFileId spoiled;
        Source expected;
    } cases[] = {
        {"package", {.package = 1}, kPackageCfgxFile, kFails},
        {"customised file", {.customized = 2, .package = 1}, kCfgxFile, kPackage},
        {"delta of the package", {.package = 1}, kPackageDeltaCfgxFile, kPackage},
        {"printer-data copy", {.copy = 5, .package = 1}, kUnpackedCfgxFile, kPackage},
    };
    for (const auto& c : cases) {
        Arrange(kStyleTemplateSources, {});
        Arrange(kModelConfigurationSources, c.stamps);
        if (c.spoiled == kUnpackedCfgxFile) {
            // The copy is spoiled in the printer data, not as a file, since the load itself
            // unpacks it. Its stamp matches the 5 set by Arrange, so it is tried before the
            // package.
            SetPrinterDataBinary(printer_.handle(), kModelConfigurationSources.dataValue, BytesIn(BillionLaughs(5)));
        } else {
            Put(c.spoiled, BillionLaughs(1));
        }
        g_streams = 0;
        {
            const auto counted =
                REDIRECT(CreateStreamOnHGlobal, [](auto original, HGLOBAL memory, BOOL free, IStream** out) {
                    ++g_streams;
                    return original(memory, free, out);
                });
            EXPECT_EQ(LoadModel(), c.expected) << c.what;
        }
        // Only the sound file reaches the parser; the spoiled one is refused before its entities could grow.
        EXPECT_EQ(g_streams, c.expected == kFails ? 0 : 1) << c.what;
        // Arrange does not delete the delta file, so it would otherwise spoil the case that
        // follows.
        DeleteFileW(Path(kPackageDeltaCfgxFile).c_str());
    }
}

bool g_refused = false;  // whether the one document stream has been refused

TEST_F(ModelSourceChoice, ACopyThatRanShortOfMemoryFailsTheLoadRatherThanAnswerAnOlderSource) {
    Arrange(kStyleTemplateSources, {});
    Arrange(kModelConfigurationSources, {.copy = 5, .package = 1});
    g_refused = false;
    {
        const auto noStream =
            REDIRECT(CreateStreamOnHGlobal, [](auto original, HGLOBAL memory, BOOL free, IStream** out) {
                // Refuses the first stream only. A load that went on to the package would get its
                // stream and answer kPackage instead of throwing.
                if (std::exchange(g_refused, true)) return original(memory, free, out);
                return E_OUTOFMEMORY;
            });
        // A spoiled copy stays spoiled, so falling back is right for it; a shortage of memory
        // passes, and the caller has to learn of it rather than get stamp 1 for 5.
        EXPECT_THROW(LoadModel(), std::bad_alloc);
    }
    EXPECT_TRUE(g_refused);
    EXPECT_FALSE(PathExists(Path(kCfgbFile)));
    // Nothing was left behind by the failed load, so the same sources now give the copy.
    EXPECT_EQ(LoadModel(), kCopy);
}

TEST_F(ModelSourceChoice, StyleTemplateGivesEachSectionItsEntries) {
    Put(kPackageUstxFile, Document("s", R"(z="1")", R"(<DO><PS DI="1"/></DO><DE><PS DI="2"/></DE>
        <DI><!-- main --><DG DI="3"><CL CL="4" LE="Copies"/></DG><K>note</K></DI>)"));
    // The first pass makes the cache that the second reads, so their order is fixed. The K element
    // shows up only when read from XML; the cache does not hold it.
    for (const wchar_t* others : {L" K\"note\"", L""}) {  // from XML, then from the cache
        CUSTInfo style;
        NodeList nodes;
        ASSERT_TRUE(style.Initialize(nullptr, &locator_));
        // The getters add to the same list, so their order here is the order in the description
        // below. The XML comment in DI yields no node.
        EXPECT_TRUE(style.GetDocumentPropertySheets(nodes) && style.GetDevicePropertySheets(nodes) &&
                    style.GetDialogs(nodes));
        EXPECT_FALSE(style.GetMessages(nodes));
        EXPECT_EQ(Describe(nodes), std::wstring(L"PS(DI=1) PS(DI=2) DG(DI=3){CL(CL=4 LE=Copies)}") + others);
    }
}

}  // namespace
}  // namespace UICore
