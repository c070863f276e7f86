#pragma once

#include <cstdint>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

// The sources the last import of a project read, read again on a thread of
// their own while the project itself is opened: a rebuild of unchanged
// chapters then spends no time of its own on reading and digesting them.
//
// Only ever a copy of what the import would read itself: each file is read
// as the import reads it (ReadRegularTextFile, the same bound), is taken by
// its path, and whatever is not here (not listed, not readable, taken
// already) the import reads the usual way. The list of files lies in the
// record cache folder and is written again when an import read others.
class CSourceReadAhead
{
public:
    static constexpr const char* LIST_NAME = "read-ahead";

    // Starts reading what the list in `nativeCacheFolder` names (nothing when
    // there is no list). The run it is made for hands it to its imports
    // (CClangImporter::SetReadAhead).
    explicit CSourceReadAhead(std::string nativeCacheFolder);
    ~CSourceReadAhead();
    CSourceReadAhead(const CSourceReadAhead&) = delete;
    CSourceReadAhead& operator=(const CSourceReadAhead&) = delete;

    // The bytes of the file at the model path `modelPath` and their digest
    // (CRecordCache::TextDigest), moved out; false when the file was not read
    // ahead. Waits for the reading to end.
    bool Take(const std::string& modelPath, std::string& text, std::uint64_t& digest);
    // The files a chapter's import read, in its order, and the key of them
    // all (CClangImporter::KeyFiles; 0 when one could not be read): the list
    // of the next run, and what a build mark records.
    void NoteChapter(const std::vector<std::string>& modelPaths, std::uint64_t filesKey);
    struct SChapter
    {
        std::vector<std::string> paths;
        std::uint64_t nFilesKey = 0;
    };
    const std::vector<SChapter>& GetChapters() const { return m_chapters; }
    // Writes the list of the noted files when it is not the one read, into a
    // cache folder that exists. Failing only costs the next run its reading
    // ahead.
    void Remember();

    // The list file's bytes for `paths`, and the paths back from them (false:
    // not such a list).
    static std::string EncodeList(const std::vector<std::string>& paths);
    static bool DecodeList(const std::string& bytes, std::vector<std::string>& paths);

private:
    struct SRead
    {
        std::string strText;
        std::uint64_t nDigest = 0;
    };

    void ReadAll();
    void Join();

    std::string m_strFolder;
    std::vector<std::string> m_listed;
    std::unordered_map<std::string, SRead> m_read;
    std::vector<std::string> m_noted;
    std::vector<SChapter> m_chapters;
    std::thread m_worker;
};
