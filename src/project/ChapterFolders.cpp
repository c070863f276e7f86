#include "project/ChapterFolders.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "model/ContTreeNode.h"
#include "model/ContTreeNodeManual.h"
#include "model/PageRecord.h"
#include "model/PathNames.h"
#include "platform/AtomicFile.h"
#include "platform/LogSink.h"
#include "platform/PlatformPath.h"
#include "project/ProjectTexts.h"
#include "project/QuillmateDoc.h"

namespace {

// The folder names the children of `parent` have with `chapter` titled
// `title`, worked out on copies of the children, so that the tree itself
// (and its stamp) stays as it is. Functions have pages, not folders: their
// entries stay empty.
std::vector<std::string> NamesWithTitle(const CContTreeNode& parent, const CContTreeNode& chapter,
                                        std::string_view title)
{
    // The copy of the parent stands where the parent does: below a chapter
    // (the help project's files are only beside the top-level folders), or
    // at the root with the book's name.
    CContTreeNodeManual above;
    above.SetShortPathNames(UsesShortPathNames(parent));
    CContTreeNode::NodePtr copy = parent.Clone(true);
    if (parent.GetParent() != nullptr)
        copy->SetParent(&above);
    else if (parent.GetKind() == NODE_KIND_MANUAL)
        static_cast<CContTreeNodeManual&>(*copy).SetBookName(
            static_cast<const CContTreeNodeManual&>(parent).GetBookName());
    std::vector<CContTreeNode*> children;
    for (const CContTreeNode::NodePtr& child : parent.GetChildren()) {
        CContTreeNode::NodePtr twin = child->Clone(true);
        if (child.get() == &chapter)
            twin->SetTitle(title);
        CContTreeNode* added = copy->AddChild(std::move(twin));
        added->SetParent(copy.get());
        children.push_back(added);
    }
    std::vector<std::string> names;
    for (const CContTreeNode* child : children)
        names.push_back(IsMemberPageKind(child->GetKind()) || child->GetTitle().empty()
                            ? std::string()
                            : GetDistinctPathName(*child));
    copy.reset();
    return names;
}

std::string NativeOf(const std::string& winPath)
{
    std::string native;
    ToNativePath(winPath, native);
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    return native;
}

bool Exists(const std::string& native)
{
    struct stat st;
    return lstat(native.c_str(), &st) == 0;
}

// rename that never replaces what is at `to` (an empty folder would be).
int MoveNoReplace(const std::string& from, const std::string& to)
{
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
    if (Exists(to))
        return EEXIST;
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

bool CChapterFolders::Plan(const CQuillmateDoc& doc, const CContTreeNode& chapter,
                           std::string_view newTitle, std::vector<SMove>& moves,
                           std::string& strError)
{
    moves.clear();
    const CContTreeNode* parent = chapter.GetParent();
    if (parent == nullptr || chapter.GetTitle() == newTitle)
        return true;
    const std::string parentFolder = parent->GetFolder();
    const std::string docFiles = doc.GetDocFilesFolder();
    const std::vector<std::string> after = NamesWithTitle(*parent, chapter, newTitle);

    std::vector<SMove> planned;
    for (int i = 0; i < parent->GetChildCount(); ++i) {
        const CContTreeNode* child = parent->GetChild(i);
        const std::string& name = after[static_cast<std::size_t>(i)];
        if (name.empty())
            continue;
        const std::string before = GetDistinctPathName(*child);
        if (before != name)
            planned.push_back({parentFolder + before + '\\', parentFolder + name + '\\'});
    }
    for (const SMove& move : planned) {
        const bool bFreed = [&] {
            for (const SMove& other : planned) {
                if (other.strFrom == move.strTo && Exists(NativeOf(docFiles + other.strFrom)))
                    return true;
            }
            return false;
        }();
        if (!bFreed && Exists(NativeOf(docFiles + move.strTo))) {
            moves.clear();
            strError = std::string(MSG_RENAME_FOLDER_EXISTS) +
                       ToNativePathText(docFiles + move.strTo) + MSG_RENAME_FOLDER_HINT;
            return false;
        }
        if (Exists(NativeOf(docFiles + move.strFrom)))
            moves.push_back(move);
    }
    return true;
}

bool CChapterFolders::Apply(const CQuillmateDoc& doc, const std::vector<SMove>& moves,
                            std::string& strError)
{
    if (moves.empty())
        return true;
    const std::string docFiles = doc.GetDocFilesFolder();
    // One move goes straight; several go through names of their own first,
    // since one may move onto the folder another leaves.
    std::vector<std::string> from, to, via;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        from.push_back(NativeOf(docFiles + moves[i].strFrom));
        to.push_back(NativeOf(docFiles + moves[i].strTo));
        via.push_back(moves.size() == 1 ? to.back()
                                        : from.back() + ".quillmate-move-" + std::to_string(i));
    }
    // Each step done, so that a failure puts everything back.
    std::vector<std::pair<std::string, std::string>> done;
    auto step = [&](const std::string& a, const std::string& b, std::size_t i) {
        const int nErrno = MoveNoReplace(a, b);
        if (nErrno == 0) {
            done.emplace_back(a, b);
            return true;
        }
        strError = std::string(MSG_RENAME_MOVE_FAILED) +
                   ToNativePathText(docFiles + moves[i].strFrom) + MSG_COLON +
                   CAtomicFile::DescribeError(nErrno);
        for (auto it = done.rbegin(); it != done.rend(); ++it)
            rename(it->second.c_str(), it->first.c_str());
        return false;
    };
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (!step(from[i], via[i], i))
            return false;
    }
    for (std::size_t i = 0; moves.size() > 1 && i < moves.size(); ++i) {
        if (!step(via[i], to[i], i))
            return false;
    }
    for (const SMove& move : moves) {
        LogText(std::string(MSG_CHAPTER_FOLDER_MOVED) + ToNativePathText(move.strFrom) + " -> " +
                ToNativePathText(move.strTo) + "\r\n");
    }

    // The record keeps what each page held when it was generated; its
    // entries go where the pages went.
    const std::string recordPath = docFiles + CPageRecord::FILE_NAME;
    CPageRecord record;
    if (record.LoadFile(recordPath) != CPageRecord::RECORD_LOADED)
        return true;
    CPageRecord moved;
    bool bChanged = false;
    for (const auto& [path, entry] : record.GetEntries()) {
        const std::string target = MovedPath(moves, path);
        bChanged = bChanged || target != path;
        moved.Set(target, entry);
    }
    int nErrno = 0;
    if (bChanged && CAtomicFile::Write(recordPath, moved.Format(), false, nErrno) != ATOMIC_OK) {
        // The pages are where the tree wants them; without their record
        // lines the next generation takes them by their times or bytes.
        LogText(std::string("Warning: ") + ToNativePathText(recordPath) + MSG_COLON +
                CAtomicFile::DescribeError(nErrno) + "\r\n");
    }
    return true;
}

std::string CChapterFolders::MovedPath(const std::vector<SMove>& moves, const std::string& path)
{
    for (const SMove& move : moves) {
        if (StartsWith(path, move.strFrom))
            return move.strTo + path.substr(move.strFrom.size());
    }
    return path;
}

void CChapterFolders::FollowMoves(CContTreeNode& node, const std::vector<SMove>& moves)
{
    if (moves.empty())
        return;
    if (node.GetKind() == NODE_KIND_MANUAL) {
        const std::string moved = MovedPath(moves, node.GetDocFileField());
        if (moved != node.GetDocFileField())
            node.SetDocFile(moved);
        for (const CContTreeNode::NodePtr& child : node.GetChildren())
            FollowMoves(*child, moves);
    }
}
