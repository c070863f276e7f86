#pragma once

#include <string>

class CContTreeNode;

// The name under which a node's own pages live: the folder name of a chapter
// or class node, the page name (without ".htm") of a function node. Page
// writers, the contents and index entries and the links between pages all
// take it from here, so that they always agree.
//
// Names are unique within their folder when letter case is ignored (the help
// file and Windows compare names that way):
// - the name is SafePathComponent of the node's name (a destructor's with its
//   "~"), unless another name of the same folder equals it ignoring case;
// - the names of one folder are the folder names of its chapter and class
//   children, or, in a class folder, the page names of its functions together
//   with the class page "index", which always stays the class page's;
// - within a group of names equal ignoring case, the members are ordered by
//   their names' bytes (then by position among the children); the first keeps
//   its name (unless the group holds "index" of a class folder), each later
//   one gets "-2", "-3"... appended: the smallest number not taken by an
//   earlier member and giving no name equal, ignoring case, to a name of the
//   folder. "Begin" and "begin" give "Begin.htm" and "begin-2.htm"; a
//   member function "index" gives "index-2.htm".
// - a folder name Windows takes for a device (CON, PRN, AUX, NUL, COM0 to
//   COM9, LPT0 to LPT9, alone or before a dot) is numbered even alone, the
//   number after the device's word: "aux" gives "aux-2", "Con.h" "Con-2.h";
// - so is a top-level chapter's folder name that a file of the help project
//   beside it has: "index.htm", "<book>.hhp", "<book>.chm" (the root's
//   GetBookName), "Table of Contents.hhc", "Index.hhk": "Index.hhk" gives
//   "Index.hhk-2". The files this program keeps there start with a dot,
//   which no folder name does (SafePathComponent).
// - a numbered name longer than ContTreeNode::MAX_PATH_COMPONENT is fitted
//   again (FitPathComponent), as a long plain name is.
// A node whose name collides with nothing keeps its plain name.
// In a tree whose root has short path names (clang-engine projects) the name
// found so is then shortened (ShortenedName) to at most 100 bytes for a
// folder, 96 for a page (100 with ".htm"); the title stays whole.
std::string GetDistinctPathName(const CContTreeNode& node);

// Whether the root of node's tree keeps names short.
bool UsesShortPathNames(const CContTreeNode& node);
