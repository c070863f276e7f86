#pragma once

#include <memory>
#include <string>
#include <string_view>

class CQuillmateDoc;
class CContTreeNode;
class CContTreeNodeManual;

// The user flows on a project's contents tree. The desktop application and the
// command line only gather input and show results; the flows live here.
// All of them write their log lines through the process-wide log operations.
class CContentsCommands
{
public:
    // Inserts a new chapter: as the last child of the root when bTopLevel is set or
    // nothing is selected, else as the last child of `selected`. Writes the parsing
    // banner, marks the project modified, imports the chapter's sources and writes
    // the completion line. Returns the inserted node (owned by the tree).
    static CContTreeNodeManual* InsertChapter(CQuillmateDoc& doc, CContTreeNode* selected,
                                              std::unique_ptr<CContTreeNodeManual> node,
                                              bool bTopLevel);

    // Copies an edited clone back into the chapter (children untouched), writes the
    // banner, re-imports, writes the completion line and marks the project modified.
    static void ApplyChapterProperties(CQuillmateDoc& doc, CContTreeNodeManual& node,
                                       const CContTreeNodeManual& edited);

    // Re-imports a chapter after its file list changed (file list window).
    static void ImportChapter(CQuillmateDoc& doc, CContTreeNodeManual& node);

    // Deletes a chapter with its subtree, closing its class window and the file
    // list windows of it and of every chapter below it (the nodes close their
    // class windows themselves). Other kinds and the root are left alone (false).
    // Does not mark the project modified.
    static bool DeleteChapter(CQuillmateDoc& doc, CContTreeNode& node);

    // Move one place among the siblings; clears the parent's sorted flag and marks
    // the project modified even when the node cannot move. False when it did not move.
    static bool MoveUp(CQuillmateDoc& doc, CContTreeNode& node);
    static bool MoveDown(CQuillmateDoc& doc, CContTreeNode& node);

    // The check mark of a chapter, class or function (the class lists' check
    // boxes, `quillmate-cli check`): a node without it is left out of the
    // pages and help files. Marks the project modified when the mark changes;
    // false when it was already so.
    static bool SetCheck(CQuillmateDoc& doc, CContTreeNode& node, bool bChecked);

    // Sorts the node's direct children, sets its sorted flag, marks modified.
    static void SortChildren(CQuillmateDoc& doc, CContTreeNode& node);

    // The generate command: clears and shows the Generate Doc pane, writes the
    // banner, generates the node's subtree, creates the folder part of the node's
    // document path, writes the completion line, marks the project modified.
    // With no node it writes the selection prompt and returns false.
    static bool GenerateDocuments(CQuillmateDoc* doc, CContTreeNode* node);

    // The duplicate-title rule of the node property dialog: true when `title` may
    // be used for `edited` (being inserted under `parent`, or replacing `existing`).
    static bool IsTitleAllowed(const CContTreeNode* parent, const CContTreeNode* existing,
                               std::string_view title);

    // The message for a refused title: 结点名重复，请重新编辑名字。 (caption 错误).
    static constexpr const char* DUPLICATE_TITLE_MESSAGE =
        "\xBD\xE1\xB5\xE3\xC3\xFB\xD6\xD8\xB8\xB4\xA3\xAC\xC7\xEB\xD6\xD8\xD0\xC2\xB1\xE0"
        "\xBC\xAD\xC3\xFB\xD7\xD6\xA1\xA3";
    static constexpr const char* DUPLICATE_TITLE_CAPTION = "\xB4\xED\xCE\xF3";
};
