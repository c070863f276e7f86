#pragma once

#include <cstddef>
#include <string>

// Whether anything below a folder changed since the watch started: a file
// written, touched, made, removed or renamed in the folder or in any folder
// below it (links are not followed). Built on inotify. A folder that cannot
// be watched (no watch left, too many folders) leaves the watch unable to
// tell, and it then says that something changed. A file system that does not
// report changes made from other machines (a network share) is not told
// about them either: the watch only spares looking again at what this
// machine left alone.
class CFolderWatch
{
public:
    // Folders watched at most: far above the documentation folder of any
    // real project, and well within the system's usual watch limit.
    static constexpr std::size_t MAX_FOLDERS = 65536;

    CFolderWatch() = default;
    ~CFolderWatch();
    CFolderWatch(const CFolderWatch&) = delete;
    CFolderWatch& operator=(const CFolderWatch&) = delete;

    // Forgets what went before and watches the folder at `nativePath` (this
    // system's form) and every folder below it. Start it before looking at
    // the files, so that a change made while looking counts.
    // bIgnoreTopDotFiles: files directly in the folder whose names start with
    // a dot do not count (a program's own caches and the temporaries it
    // writes them through); its folders always do.
    void Start(const std::string& nativePath, bool bIgnoreTopDotFiles = false);
    void Stop();
    // True while nothing changed since Start.
    bool IsQuiet();

private:
    int m_nFd = -1;
    int m_nTopWatch = -1;
    bool m_bIgnoreTopDotFiles = false;
    bool m_bQuiet = false;
};
