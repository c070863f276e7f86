#pragma once

#include <cstdint>
#include <optional>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/ImportFailure.h"

#include "model/PageWriter.h"

class CQuillmateDoc;
class CContTreeNode;
class CContTreeNodeManual;
class CPagePrestat;

// The user flows on a project's contents tree. The desktop application and the
// command line only gather input and show results; the flows live here.
// All of them write their log lines through the process-wide log operations,
// and tell the project's contents observer what they changed.
class CContentsCommands
{
public:
    // Inserts a new chapter: as the last child of the root when bTopLevel is set or
    // nothing is selected, else as the last child of `selected` (of the chapter that
    // holds it when `selected` is a class or function). Writes the parsing
    // banner, marks the project modified, imports the chapter's sources and writes
    // the completion line. Returns the inserted node (owned by the tree), or null
    // when the chapter would nest deeper than IsDepthAllowed lets it; the files
    // the import could not read go to pFailures when given.
    static CContTreeNodeManual* InsertChapter(CQuillmateDoc& doc, CContTreeNode* selected,
                                              std::unique_ptr<CContTreeNodeManual> node,
                                              bool bTopLevel,
                                              std::vector<CImportFailure>* pFailures = nullptr);

    // Whether the chapter may take the edited properties: false, with the
    // message for the person, when its new title would move its pages onto a
    // folder that exists (CChapterFolders).
    static bool CheckChapterProperties(const CQuillmateDoc& doc, const CContTreeNodeManual& node,
                                       const CContTreeNodeManual& edited, std::string& strError);
    // Copies an edited clone back into the chapter (children untouched),
    // moving the folders of its pages when the title changes them
    // (CChapterFolders; a move that fails keeps the old title, with a Log
    // line), writes the banner, re-imports, writes the completion line and
    // marks the project modified. Returns the files the import could not read.
    static std::vector<CImportFailure> ApplyChapterProperties(CQuillmateDoc& doc,
                                                              CContTreeNodeManual& node,
                                                              const CContTreeNodeManual& edited);

    // Re-imports a chapter (after its file list changed, or for the command
    // line's import). Returns the files the import could not read.
    static std::vector<CImportFailure> ImportChapter(CQuillmateDoc& doc, CContTreeNodeManual& node);

    // The message for the user after imports that could not read every file:
    // a headline, then one line per file with its path in this system's form
    // and the reason. Empty when there were no failures.
    static std::string FormatImportFailures(const std::vector<CImportFailure>& failures);

    // Deletes a chapter with its subtree, closing its class window and the file
    // list windows of it and of every chapter below it (the nodes close their
    // class windows themselves), and marks the project modified. Other kinds and
    // the root are left alone (false).
    static bool DeleteChapter(CQuillmateDoc& doc, CContTreeNode& node);
    // DeleteChapter that hands the chapter over instead of deleting it (null
    // for other kinds and the root), for PutChapter to put back.
    static std::unique_ptr<CContTreeNode> TakeChapter(CQuillmateDoc& doc, CContTreeNode& node);
    // Puts a chapter below `parent` at `nIndex` among its children (the end
    // when out of range), as it was taken: nothing is imported again. Marks
    // the project modified; returns the chapter, or null when `parent` is no
    // chapter.
    static CContTreeNode* PutChapter(CQuillmateDoc& doc, CContTreeNode& parent, int nIndex,
                                     std::unique_ptr<CContTreeNode> node);

    // Move one place among the siblings; clears the parent's sorted flag and marks
    // the project modified even when the node cannot move. False when it did not move.
    static bool MoveUp(CQuillmateDoc& doc, CContTreeNode& node);
    static bool MoveDown(CQuillmateDoc& doc, CContTreeNode& node);
    // Moves the node to `nIndex` among its siblings (drag and drop, paste),
    // as MoveUp does one place. False when it did not move.
    static bool MoveTo(CQuillmateDoc& doc, CContTreeNode& node, int nIndex);
    // Puts the node's children into `order` (the same children in another
    // order) with the given sorted flag, as a sort or move is undone. False,
    // and nothing changed, when `order` does not list exactly the children.
    static bool SetChildOrder(CQuillmateDoc& doc, CContTreeNode& node,
                              const std::vector<const CContTreeNode*>& order, bool bSorted);

    // The check mark of a chapter, class or function (the class lists' check
    // boxes, `quillmate-cli check`): a node without it is left out of the
    // pages and help files. Marks the project modified when the mark changes;
    // false when it was already so.
    static bool SetCheck(CQuillmateDoc& doc, CContTreeNode& node, bool bChecked);

    // Sorts the node's direct children, sets its sorted flag, marks modified.
    static void SortChildren(CQuillmateDoc& doc, CContTreeNode& node);

    // The generate command: clears and shows the Generate Doc pane, writes the
    // banner, generates the node's subtree, creates the folder part of the node's
    // document path, saves the content record of the pages, writes the completion
    // line, marks the project modified. The completion line counts the pages that
    // could not be written and those the tracking rule kept. False when a file
    // could not be written (the pages kept are no failure); with no node it
    // writes the selection prompt and returns false. `pCounts` (if given)
    // receives the counts, `pInputs` (if given) the input fingerprint the run
    // was made from (CQuillmateDoc::GetInputFingerprint), which the run does
    // not change. `pAhead` (if given) holds page names and stats made while
    // the tree was imported (a build): taken where they still describe it.
    // bThreads: new pages are made on other threads
    // (CPageGeneration::SetThreads).
    static bool GenerateDocuments(CQuillmateDoc* doc, CContTreeNode* node,
                                  CPageWriter::SCounts* pCounts = nullptr,
                                  std::optional<std::uint64_t>* pInputs = nullptr,
                                  CPagePrestat* pAhead = nullptr, bool bThreads = false);

    // The duplicate-title rule of the node property dialog: true when `title` may
    // be used for `edited` (being inserted under `parent`, or replacing `existing`).
    static bool IsTitleAllowed(const CContTreeNode* parent, const CContTreeNode* existing,
                               std::string_view title);

    // A title that is empty or only blanks (ASCII white space, the full-width
    // space) names nothing the author could find again; it is refused.
    static bool IsTitleBlank(std::string_view title);

    // The message for a blank title: 结点名不能为空，请输入名字。 (caption 错误).
    static const char* const EMPTY_TITLE_MESSAGE;

    // Whether a chapter may be inserted below `parent` (null or the root: at
    // the top level) without nesting deeper than MAX_CHAPTER_DEPTH.
    static bool IsDepthAllowed(const CContTreeNode* parent);

    // The message for a chapter that would nest too deep:
    // "无法插入：章节最多嵌套 " + MAX_CHAPTER_DEPTH + " 层".
    static std::string GetTooDeepMessage();

    // The message for a refused title: 结点名重复，请重新编辑名字。 (caption 错误).
    static const char* const DUPLICATE_TITLE_MESSAGE;
    static const char* const DUPLICATE_TITLE_CAPTION;
};
