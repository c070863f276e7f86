#include "platform/FolderWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace {

constexpr std::uint32_t WATCH_MASK = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE |
                                     IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF | IN_MOVED_FROM |
                                     IN_MOVED_TO | IN_DONT_FOLLOW | IN_ONLYDIR;

} // namespace

CFolderWatch::~CFolderWatch()
{
    Stop();
}

void CFolderWatch::Stop()
{
    if (m_nFd >= 0)
        ::close(m_nFd);
    m_nFd = -1;
    m_nTopWatch = -1;
    m_bQuiet = false;
}

void CFolderWatch::Start(const std::string& nativePath, bool bIgnoreTopDotFiles)
{
    Stop();
    m_bIgnoreTopDotFiles = bIgnoreTopDotFiles;
    m_nFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_nFd < 0)
        return;
    // The folder itself may be a link the author made; the folders below
    // are watched as they are, never through a link.
    m_nTopWatch = ::inotify_add_watch(m_nFd, nativePath.c_str(), WATCH_MASK & ~IN_DONT_FOLLOW);
    bool bAll = m_nTopWatch >= 0;
    std::size_t nFolders = 1;
    std::error_code ec;
    namespace fs = std::filesystem;
    for (fs::recursive_directory_iterator it(nativePath, ec), end; bAll && !ec && it != end;
         it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_directory(typeEc) || it->is_symlink(typeEc))
            continue;
        bAll = ++nFolders <= MAX_FOLDERS &&
               ::inotify_add_watch(m_nFd, it->path().c_str(), WATCH_MASK) >= 0;
    }
    if (!bAll || ec) {
        Stop();
        return;
    }
    m_bQuiet = true;
}

bool CFolderWatch::IsQuiet()
{
    if (m_nFd < 0 || !m_bQuiet)
        return false;
    // Any event (an overflow and a dropped watch included) ends the quiet,
    // but for a dot file directly in the folder when those are ignored.
    alignas(struct inotify_event) char buffer[4096];
    ssize_t n;
    while (m_bQuiet && (n = ::read(m_nFd, buffer, sizeof buffer)) > 0) {
        for (ssize_t pos = 0; pos < n;) {
            const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + pos);
            pos += static_cast<ssize_t>(sizeof(struct inotify_event) + event->len);
            const bool bIgnored = m_bIgnoreTopDotFiles && event->wd == m_nTopWatch &&
                                  (event->mask & (IN_ISDIR | IN_Q_OVERFLOW | IN_IGNORED |
                                                  IN_DELETE_SELF | IN_MOVE_SELF)) == 0 &&
                                  event->len > 0 && event->name[0] == '.';
            if (!bIgnored)
                m_bQuiet = false;
        }
    }
    return m_bQuiet;
}
