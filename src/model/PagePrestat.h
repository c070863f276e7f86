#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class CContTreeNode;

// The pages of a tree, named now and looked at (one stat each) on a thread
// of their own while the caller goes on with work that leaves the
// documentation folder alone: a build's import. A generation of the same
// tree (its stamp unchanged, CContTreeNode::GetTreeStamp) takes each page's
// name and stat from here instead of making them again, so that a build of
// an unchanged project spends no time of its own on twenty thousand stats.
//
// A stat from here only ever keeps a page (CPageDecision::KeepsOnLook): a
// page that changed after it was looked at is at worst left as it is, never
// written over. A page found absent is made where nothing may be
// (CAtomicFile::CreateAt), which fails rather than replace what came since.
// Everything else goes the usual way, with a fresh look.
class CPagePrestat
{
public:
    struct SPage
    {
        const CContTreeNode* pNode;
        // A function's page name without ".htm" (PathNames.h); empty for a
        // class page (the class's GetFileName in its folder).
        std::string strName;
        std::uint32_t nFolder; // into m_folders
        bool bRegular = false; // a regular file, its time below
        std::int64_t nMtimeNs = 0;
        // Nothing there: neither the page nor (perhaps) its folder.
        bool bAbsent = false;
    };

    // Names the page of every checked function and every class of the tree
    // of `root` (its stamp taken), then starts their stats below the
    // documentation folder (its model path, ending with a backslash).
    CPagePrestat(const CContTreeNode& root, std::string_view docFilesFolder);
    // Waits for the stats.
    ~CPagePrestat();
    CPagePrestat(const CPagePrestat&) = delete;
    CPagePrestat& operator=(const CPagePrestat&) = delete;

    // Waits for the stats; then whether they still describe the tree of
    // `node` (the same tree stamp) in that documentation folder.
    bool Serves(const CContTreeNode& node, std::string_view docFilesFolder);
    // The page of `node`, or null. Only after Serves.
    const SPage* Find(const CContTreeNode& node) const;
    // The folders of pages (native, relative to the documentation folder)
    // that a generation of the whole tree makes, every chapter above them
    // checked, and that were not there when looked at; in the order of the
    // walk. Only after Serves.
    std::vector<std::string> GetFoldersToMake() const;

private:
    struct SFolder
    {
        std::string strModel;  // "Guide\CFoo\"
        std::string strNative; // "Guide/CFoo", empty for the documentation folder
        bool bNative = false;  // the native form could be made
        bool bWalked = false;  // every chapter above it checked
        bool bAbsent = false;  // not there when looked at
    };

    // bWalked: a generation of the root walks `node`.
    void Collect(const CContTreeNode& node, bool bWalked);
    std::uint32_t AddFolder(std::string model, bool bWalked);
    void StatPages(std::string nativeRoot);
    void Join();

    std::string m_strDocFiles;
    std::uint64_t m_nTreeStamp;
    std::string m_strClassPage; // a class page's file name, native
    std::vector<SFolder> m_folders;
    std::vector<SPage> m_pages;
    std::thread m_worker;
};
