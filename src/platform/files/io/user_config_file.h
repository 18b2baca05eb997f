// The user-configuration file: a file of the flag word, kept to its path limit and never truncated by it.
#pragma once

#include <memory>
#include <string>

#include "platform/files/io/file_ctrl.h"

namespace FileUtil {

/// The user-configuration file.
class CUCFileManager : public CKXFileCtrl {
public:
    /// Keeps the path and creates the file, empty, when it is missing. The file is left closed.
    bool Initialize(const std::wstring& path);
    std::unique_ptr<IFile> Clone() const override;
    /// As the base's, but the path has 1 to 520 characters and the file is never truncated by kTruncateExisting.
    bool Open(const std::wstring& path, DWORD flags) override;
};

}  // namespace FileUtil
