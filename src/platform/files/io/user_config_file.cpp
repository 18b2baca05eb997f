#include "platform/files/io/user_config_file.h"

namespace {

constexpr size_t kMaxUserFilePath = 520;

}  // namespace

bool FileUtil::CUCFileManager::Initialize(const std::wstring& path) {
    return Open(path, file_flag::kOpenAlways) && Close();
}

std::unique_ptr<IFile> FileUtil::CUCFileManager::Clone() const {
    auto copy = std::make_unique<CUCFileManager>();
    return CopyInto(*copy) ? std::move(copy) : nullptr;
}

bool FileUtil::CUCFileManager::Open(const std::wstring& path, DWORD flags) {
    return !path.empty() && path.size() <= kMaxUserFilePath &&
           CKXFileCtrl::Open(path, flags & ~file_flag::kTruncateExisting);
}
