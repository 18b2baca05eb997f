#include "uicore/files/model_sources.h"

#include <new>

#include "platform/files/folder.h"
#include "platform/files/io/file_reads.h"
#include "platform/files/io/file_replacement.h"
#include "platform/files/machine_folders.h"
#include "platform/spooler/printer_data.h"
#include "platform/system/caller_rights.h"
#include "platform/system/install_generation.h"
#include "uicore/files/load_mode.h"
#include "uicore/files/model_bin_handler.h"
#include "uicore/files/xml/model_xml_handler.h"

namespace UICore {
namespace {

/// A local file that could be opened: all of a cache, mapped, or the head of an XML file.
struct LocalFile {
    DriverFileId id;
    std::wstring path;
    Bytes head;
    std::optional<MappedFile> mapped;
    std::optional<uint32_t> stamp;

    ByteView content() const { return mapped ? mapped->bytes() : ByteView(head); }
};

/// Only a file that nobody with fewer rights than the caller could have written or replaced: in the data folder the
/// machine's, in the user's own folder that user's. `caller` is who the caller was when this load began: the files of
/// one load are judged for one caller.
std::optional<LocalFile> OpenLocal(const ModelRequest& request, const Caller& caller, DriverFileId id,
                                   ModelFileForm form) {
    auto path = request.locator.GetFilePath(id);
    if (!path) return std::nullopt;
    // The package's own file lies beside the INI data file, where only the driver's installation writes.
    const OpenRequest reading{.access = GENERIC_READ, .share = FILE_SHARE_READ};
    const UniqueHandle file = id == request.sources.package
                                  ? OpenWithoutFollowing(*path, reading)
                                  : OpenTrusted(*path, reading, TrustedHere(false, caller), caller);
    if (!file) return std::nullopt;
    // A cache is read where it lies, through the handle that was judged; its records are copied once, into the model.
    if (form == ModelFileForm::kBinary) {
        auto mapped = MappedFile::Map(file.get());
        if (!mapped) return std::nullopt;
        const auto stamp = ReadModelFileVersion(mapped->bytes(), form);
        return LocalFile{id, std::move(*path), {}, std::move(mapped), stamp};
    }
    auto head = ReadModelFileHead(file.get());
    if (!head) return std::nullopt;
    const auto stamp = ReadModelFileVersion(*head, form);
    return LocalFile{id, std::move(*path), std::move(*head), std::nullopt, stamp};
}

/// The file beside a cache that names the install generation it was made in.
std::wstring GenerationFileOf(const std::wstring& cache) {
    return cache + L".GEN";
}

/// The generation that a cache must have been made in, when the installation set one.
std::optional<DWORD> CurrentGeneration(const ModelRequest& request) {
    const auto installName = request.locator.GetIniString(DriverFileId::kDriverNameForInstall);
    return installName ? InstallGeneration(*installName) : std::nullopt;
}

std::optional<LocalFile> OpenCache(const ModelRequest& request, const Caller& caller) {
    auto cache = OpenLocal(request, caller, request.sources.cache, ModelFileForm::kBinary);
    // A cache of another installation may outrank what this one unpacked: it goes, and is made again.
    if (const auto generation = cache ? CurrentGeneration(request) : std::nullopt) {
        const auto made = ReadTrustedFile(GenerationFileOf(cache->path), caller);
        if (!made || std::string(made->begin(), made->end()) != std::to_string(*generation)) {
            const std::wstring path = std::move(cache->path);
            cache.reset();  // a mapped file could not be deleted
            DeleteFileByHandle(path);
            return std::nullopt;
        }
    }
    const auto category = cache ? ReadModelFilePrinterCategory(cache->content()) : std::nullopt;
    if (category && (((request.mode & load_mode::kCacheOfCategory1) && *category != 1) ||
                     ((request.mode & load_mode::kCacheOfCategory2) && *category != 2))) {
        return std::nullopt;
    }
    return cache;
}

bool MayUseCopy(const ModelRequest& request) {
    return request.printer && !request.locator.IsPathModeSet() && !(request.mode & load_mode::kNoPrinterDataCopy);
}

/// The stamp of the queue's printer-data copy; 0 when there is none or it may not be used.
uint32_t CopyStamp(const ModelRequest& request) {
    if (!MayUseCopy(request)) return 0;
    return GetPrinterDataDword(request.printer, request.sources.infoValue).value_or(0);
}

/// Each user keeps a cache and an unpacked copy of their own, which the refresh of a connection cannot reach. While the
/// queue no longer offers a copy, one that is still unpacked here says that the cache may have been made from it: both
/// go, and the cache is made again from a local file, so that no withdrawn model lives on.
void DropWithdrawnCopy(const ModelRequest& request, uint32_t copyStamp, std::optional<LocalFile>& cache) {
    if (!MayUseCopy(request) || copyStamp != 0) return;
    const auto unpacked = request.locator.GetFilePath(request.sources.unpacked);
    if (!unpacked || !PathExists(*unpacked) || !DeleteFileByHandle(*unpacked)) return;
    cache.reset();  // a mapped file could not be deleted
    // Also when this load keeps its caches: without the copy nothing would say again that the cache is stale.
    if (const auto path = request.locator.GetFilePath(request.sources.cache)) DeleteFileByHandle(*path);
}

/// Writes the printer-data copy to its file, if there is one that is newer than the local stamp.
std::optional<LocalFile> UnpackNewerCopy(const ModelRequest& request, const Caller& caller, uint32_t stamp,
                                         std::optional<uint32_t> localStamp) {
    if (!MayUseCopy(request) || stamp <= localStamp.value_or(0)) return std::nullopt;
    const auto content = GetPrinterDataBinary(request.printer, request.sources.dataValue);
    const auto path = request.locator.GetFilePath(request.sources.unpacked);
    if (!content || content->empty() || !path || !CKXDirCtrl::CreateTree(*path)) return std::nullopt;
    // Written only into a folder that was judged and stays held: a link in its place could send it anywhere.
    const UniqueHandle folder = HoldFolderOf(*path, caller);
    if (!folder || !ReplaceFileContents(*path, *content)) {
        return std::nullopt;
    }
    return LocalFile{request.sources.unpacked, *path, {}, std::nullopt, stamp};
}

/// Which local XML files may be chosen.
enum class XmlFiles { kAll, kWithoutCustomized };

std::optional<LocalFile> ChooseSource(const ModelRequest& request, const Caller& caller, std::optional<LocalFile> cache,
                                      XmlFiles files = XmlFiles::kAll) {
    const ModelSources& sources = request.sources;
    const uint32_t copyStamp = CopyStamp(request);
    if (cache) DropWithdrawnCopy(request, copyStamp, cache);
    auto xml =
        files == XmlFiles::kAll ? OpenLocal(request, caller, sources.customized, ModelFileForm::kXml) : std::nullopt;
    if (!cache && !xml) {
        xml = OpenLocal(request, caller, sources.package, ModelFileForm::kXml);
        if (!xml) return std::nullopt;
        if (!sources.packageCanOutrankCopy) xml->stamp.reset();
    }

    std::optional<uint32_t> cacheStamp;
    std::optional<uint32_t> xmlStamp;
    if (cache) cacheStamp = cache->stamp;
    if (xml) xmlStamp = xml->stamp;
    if (auto copy = UnpackNewerCopy(request, caller, copyStamp, cacheStamp ? cacheStamp : xmlStamp)) return copy;
    if (!cache || (cacheStamp && xmlStamp && *cacheStamp < *xmlStamp)) return xml;
    return cache;
}

void RenewCache(const ModelRequest& request, const Caller& caller, CModelInfoBinHandler& binary,
                const CModelInfoXmlHandler& xml) {
    const auto path = request.locator.GetFilePath(request.sources.cache);
    if (!path || !CKXDirCtrl::CreateTree(*path)) return;
    const UniqueHandle folder = HoldFolderOf(*path, caller);
    if (!folder || binary.LoadFromXml(xml) != S_OK || !binary.Save(*path)) return;
    if (const auto generation = CurrentGeneration(request)) {
        const std::string made = std::to_string(*generation);
        ReplaceFileContents(GenerationFileOf(*path), Bytes(made.begin(), made.end()));
    }
}

std::optional<ModelFileForm> LoadNewest(const ModelRequest& request, CModelInfoBinHandler& binary,
                                        CModelInfoXmlHandler& xml, std::optional<ComScope>& com, XmlFiles files) {
    const Caller caller = AskCaller();
    auto source = ChooseSource(request, caller, OpenCache(request, caller), files);
    if (source && source->id == request.sources.cache) {
        if (binary.LoadBytes(source->content(), request.mode) == S_OK) return ModelFileForm::kBinary;
        source->mapped.reset();  // a mapped file could not be deleted
        if (DeleteFileByHandle(source->path)) return std::nullopt;
        // A cache that this caller cannot delete: unless it is renewed now, no load ever succeeds.
        source = ChooseSource(request, caller, std::nullopt, files);
    }
    if (!source || !EnsureCom(com)) return std::nullopt;
    // Loaded from what is read through a checked handle, so that the file that was judged is the one that is used.
    const auto content =
        source->id == request.sources.package ? ReadWholeFile(source->path) : ReadTrustedFile(source->path, caller);
    const HRESULT loaded = content ? xml.LoadBytes(*content) : E_FAIL;
    // A file that could not be read for lack of memory is not spoiled: an older source would answer in its place.
    if (loaded == E_OUTOFMEMORY) throw std::bad_alloc();
    if (loaded != S_OK) {
        // The copy keeps the newest stamp until the printer data is written again, and the customised file until it
        // is replaced: without these fallbacks one spoiled or refused document would stop every load of the model.
        if (source->id == request.sources.customized) {
            return LoadNewest(request, binary, xml, com, XmlFiles::kWithoutCustomized);
        }
        if (source->id != request.sources.unpacked) return std::nullopt;
        ModelRequest local = request;
        local.mode |= load_mode::kNoPrinterDataCopy;
        return LoadNewest(local, binary, xml, com, files);
    }

    if (source->id == request.sources.package && request.sources.packageDelta) {
        const auto delta = request.locator.GetFilePath(*request.sources.packageDelta);
        if (delta && PathExists(*delta)) xml.MergeDeltaFile(*delta);
    }
    if (!(request.mode & load_mode::kKeepCache)) RenewCache(request, caller, binary, xml);
    return ModelFileForm::kXml;
}

}  // namespace

std::optional<ModelFileForm> LoadNewestModelFile(const ModelRequest& request, CModelInfoBinHandler& binary,
                                                 CModelInfoXmlHandler& xml, std::optional<ComScope>& com) {
    return LoadNewest(request, binary, xml, com, XmlFiles::kAll);
}

}  // namespace UICore
