#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes a whole compiled help book from a help project's parts: the pages
// byte for byte under their UTF-8 names, the contents and index files, and
// the internal files the readers look for (#SYSTEM, #WINDOWS, #STRINGS,
// #TOPICS, #URLTBL, #URLSTR, #IDXHDR), through CChmWriter.
//
// Texts of the project (title, sitemaps, page titles) are GB2312 bytes, the
// book's code page; page paths in the topic tables are the directory's own
// UTF-8 names, so a reader that looks a page's title up by its name finds it.
class CChmBookWriter
{
public:
    struct SProject
    {
        std::string strTitle;        // GB2312
        std::string strDefaultTopic; // as the help project names it (GB2312, "\" or "/")
        std::string strContentsFile; // name of the contents file in the book
        std::string strIndexFile;    // name of the index file in the book
        std::string strCompiledFile; // the book's file name without ".chm"
        std::string strWindow = "MainWindow";
        std::uint32_t nLanguage = 0x0804;
        std::uint32_t nNavigationStyle = 0x23520;
        std::uint32_t nButtons = 0x387E;
        std::int32_t nNavigationWidth = 250;
    };

    explicit CChmBookWriter(SProject project) : m_project(std::move(project)) {}

    // The contents and index texts (GB2312); stored under the project's
    // names for them.
    void SetSitemaps(std::string contents, std::string index);
    // A file of the book: `path` relative to the book's root ("/", UTF-8).
    void AddFile(std::string path, std::string bytes);
    void SetThreads(unsigned nThreads) { m_nThreads = nThreads; }

    // The book's bytes; false with `strError` when it cannot be written.
    bool Write(std::string& out, std::string& strError);

    // A page path of a sitemap or help project (GB2312, "\" or "/", maybe an
    // anchor) as the book stores it: UTF-8, "/", no anchor, no leading "/".
    static std::string BookPath(const std::string& local);

private:
    SProject m_project;
    std::string m_strContents;
    std::string m_strIndex;
    struct SFile
    {
        std::string strPath;
        std::string bytes;
    };
    std::vector<SFile> m_files;
    unsigned m_nThreads = 0;
};
