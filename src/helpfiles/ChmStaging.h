#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The folder the help compiler works in: every folder of DocFiles made again
// under its GB2312 name, and a link under its GB2312 name to every regular
// file of DocFiles that a book may hold, so that the GB2312 page paths of the
// contents and index files name them. The help project, contents and index
// are copies: the project lists every staged file, the sitemaps use "/" in
// their page paths (one reader of books takes "\" literally).
//
// Only regular files inside DocFiles are linked: a link in DocFiles is
// followed only when it ends at a regular file inside DocFiles, and the
// program's own records (names starting with ".") and other books and
// projects stay out. The folder goes with everything in it when the object
// goes, and a folder left by a process that no longer runs (killed before it
// could clean up) goes at the next compile.
class CChmStaging
{
public:
    CChmStaging() = default;
    ~CChmStaging();
    CChmStaging(const CChmStaging&) = delete;
    CChmStaging& operator=(const CChmStaging&) = delete;

    // Makes the folder, after Collect: in a memory folder with room for the
    // book when there is one (XDG_RUNTIME_DIR, /dev/shm) and TMPDIR is not
    // set, else in the system's temporary folder. False when it cannot be
    // made.
    bool Create();
    // The folders a staging folder may be made in, the temporary folder
    // first; and the one chosen for a book of about `bytesNeeded`.
    static std::vector<std::string> CandidateRoots();
    static std::string ChooseRoot(std::uint64_t bytesNeeded);
    const std::string& GetPath() const { return m_strPath; }

    // Looks at the files of the native folder `docFiles` that the book will
    // hold, leaving out the files `skip` names (native paths: the project's
    // own help files, staged as copies). Without `bStage` only what tells
    // whether they changed is taken (GetFilesHash, GetBytes, GetFilesSince):
    // enough to find a book current, not to Link. False when it cannot be
    // read.
    bool Collect(const std::string& docFiles, const std::vector<std::string>& skip,
                 bool bStage = true);
    bool IsStaged() const { return m_bStage; }
    // Files and folders of DocFiles that Collect left out because the
    // compiler cannot take their names (a "\\" or a line break in them):
    // paths relative to DocFiles ("/", UTF-8), in the order met.
    const std::vector<std::string>& GetUnlisted() const { return m_unlisted; }
    // Makes the folders and links of what Collect found. A folder of
    // DocFiles whose listed names all read the same in GB2312 is one link to
    // that folder instead of a folder of links: the compiler opens only the
    // files the project lists, so what else the folder holds stays out.
    // False when the staging folder cannot be written.
    bool Link();

    // Writes a sitemap copy under `name` (GB2312): "\" in every "Local"
    // value becomes "/". False when it cannot be written.
    bool WriteSitemap(const std::string& name, std::string_view text);
    // Writes the help project copy: `hhp` with a [FILES] section that lists
    // `defaultTopic` (when not empty) and every linked file, the files of the
    // fullest folders first. (The compiler looks up each file's folder among
    // the folders it has met, one by one in the order met, with a
    // locale-aware comparison: in this order those searches are shortest.)
    bool WriteProject(const std::string& name, std::string hhp, const std::string& defaultTopic);

    // Staged path ("/" separators, GB2312) -> path in DocFiles ("/", UTF-8),
    // for every listed file and folder whose staged path differs.
    const std::map<std::string, std::string>& GetNames() const { return m_names; }
    // Every listed file: its path in DocFiles ("/", UTF-8) and the native
    // path of the regular file it stands for.
    const std::vector<std::pair<std::string, std::string>>& GetSources() const { return m_sources; }
    // What a compile takes in: a hash of the relative path in DocFiles
    // (UTF-8, "/"), size and time in nanoseconds of every file linked, in the
    // order of their names (folder by folder, each sorted by bytes), so the
    // same files give the same hash whatever order the folders list them in;
    // their total size; the files (paths relative to DocFiles) whose time is
    // `nNs` nanoseconds since the epoch or later.
    std::uint64_t GetFilesHash() const { return m_nFilesHash; }
    std::uint64_t GetBytes() const { return m_nBytes; }
    std::vector<std::string> GetFilesSince(std::int64_t nNs) const;

    // The "Local" values of a sitemap's text with "\" turned into "/".
    static std::string SlashLocals(std::string_view text);
    // True when the page path (GB2312, "/" or "\", anchor allowed) stays
    // inside the folder it is relative to: not absolute, no drive, no ".."
    // above the root.
    static bool StaysInside(std::string_view local);

private:
    bool WriteFile(const std::string& name, std::string_view bytes);
    // Collects the folder open at `fd` (taken over); m_strRelative and
    // m_strStaged hold its relative and staged path with a trailing "/",
    // empty for DocFiles itself. True when every name listed below it stages
    // as itself.
    bool Walk(int fd, bool& bRead);
    // The file `name` of the folder open at `fd`, of type `type` (DT_REG or
    // DT_LNK): taken in when it is one the book holds.
    bool AddFile(int fd, const char* name, std::size_t nLength, unsigned char type, bool& bSame);

    struct SMade
    {
        std::string strStaged; // path in the staging folder
        std::string strTarget; // native path linked to; empty: a folder made
    };

    std::string m_strPath;
    std::string m_strRoot; // DocFiles, canonical native path
    // The files left out, as paths relative to m_strRoot.
    std::vector<std::string> m_skipped;
    std::vector<std::string> m_unlisted;
    bool m_bStage = true;
    std::string m_strRelative;
    std::string m_strStaged;
    // What Link makes, parents before children.
    std::vector<SMade> m_made;
    // Staged path of every listed file.
    std::vector<std::string> m_files;
    std::vector<std::pair<std::string, std::string>> m_sources;
    std::map<std::string, std::string> m_names;
    std::uint64_t m_nFilesHash = 0;
    std::uint64_t m_nBytes = 0;
    // Every file taken in: its path relative to DocFiles and its time.
    std::vector<std::pair<std::string, std::int64_t>> m_times;
};
