#include "PictureCopy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "model/FolderPath.h"
#include "platform/FileSystem.h"
#include "platform/PlatformPath.h"
#include "platform/SystemText.h"

namespace {

// Far above any picture a help page shows.
constexpr std::size_t kMaxPictureBytes = std::size_t{256} << 20;
// Names tried before giving up on a folder full of same-named files.
constexpr int kMaxNameTries = 1000;

std::string_view LastComponent(std::string_view path)
{
    const std::size_t slash = path.rfind('\\');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string NumberedName(std::string_view name, int nNumber)
{
    if (nNumber == 1)
        return std::string(name);
    const std::size_t dot = name.rfind('.');
    const std::string_view stem =
        dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string_view ext = stem.size() == name.size() ? std::string_view() : name.substr(dot);
    return std::string(stem) + '-' + std::to_string(nNumber) + std::string(ext);
}

// Writes `bytes` into a file that must not exist yet. EEXIST when it does.
int WriteNewFile(const std::string& nativePath, std::string_view bytes)
{
    const int fd =
        ::open(nativePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    std::size_t nDone = 0;
    int nError = 0;
    while (nDone < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + nDone, bytes.size() - nDone);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            nError = errno;
            break;
        }
        nDone += static_cast<std::size_t>(n);
    }
    if (nError == 0 && ::fsync(fd) != 0)
        nError = errno;
    if (::close(fd) != 0 && nError == 0)
        nError = errno;
    // A picture cut short must not stay behind under a name a page uses.
    if (nError != 0)
        ::unlink(nativePath.c_str());
    return nError;
}

} // namespace

bool CPictureCopy::IntoFolder(std::string_view sourcePath, std::string_view folder,
                              std::string& fileName, std::string& strError)
{
    std::string winFolder(folder);
    if (winFolder.empty() || winFolder.back() != '\\')
        winFolder += '\\';
    const std::string_view name = LastComponent(sourcePath);
    if (name.empty()) {
        strError = SystemErrorText(EISDIR);
        return false;
    }
    std::string bytes;
    EReadFailure failure = EReadFailure::none;
    if (!ReadBinaryFile(sourcePath, bytes, kMaxPictureBytes, &failure)) {
        strError = DescribeReadFailure(failure, kMaxPictureBytes);
        return false;
    }
    if (!IsFolder(winFolder.substr(0, winFolder.size() - 1)))
        MakeFolderPath(winFolder.substr(0, winFolder.size() - 1));

    for (int nNumber = 1; nNumber <= kMaxNameTries; ++nNumber) {
        const std::string candidate = NumberedName(name, nNumber);
        const std::string target = winFolder + candidate;
        std::string there;
        if (ReadBinaryFile(target, there, kMaxPictureBytes)) {
            if (there == bytes) {
                fileName = candidate;
                return true;
            }
            continue;
        }
        if (PathExists(target))
            continue;
        std::string nativePath;
        if (!ToNativePath(target, nativePath)) {
            strError = SystemErrorText(EINVAL);
            return false;
        }
        const int nError = WriteNewFile(nativePath, bytes);
        if (nError == EEXIST)
            continue;
        if (nError != 0) {
            strError = SystemErrorText(nError);
            return false;
        }
        fileName = candidate;
        return true;
    }
    strError = SystemErrorText(EEXIST);
    return false;
}
