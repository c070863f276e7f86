#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CContTreeNode;

// What an engine that reads documentation comments learnt of a project's
// classes and functions (their comments, a class's base classes, each
// declaration's access), kept in a
// text file beside the project file ("NAME.qmcomments") so that generation
// in a later session still has it. The project file stays as it is; a project
// without such knowledge has no such file.
//
// File (CR LF line ends, GB2312 text):
//   Quillmate comments 1
//   Q <hash of the project file's bytes>
//   C <node> <declaration> <comment>     a function declaration's comment
//   C <node> - <comment>                 a class's comment
//   B <node> <base class>                one per base, in order
//   A <node> <declaration> <access>      a declaration whose access is not
//                                        its node's (an access value, decimal)
//   E <number of C, B and A lines> <hash of every byte before this line>
// <node> is the node's number in the tree's pre-order (the root is 0), which
// the project file of that hash fixes; texts escape '%' and every byte below
// 0x20 as '%' and two hex digits. A file that breaks any of this, or that
// belongs to other project file bytes, is passed over as a whole.
class CCommentRecord
{
public:
    static std::string PathFor(std::string_view projectFilePath);

    // Whether any node below `root` holds something the file keeps.
    static bool HasContent(const CContTreeNode& root);
    static std::string Format(const CContTreeNode& root, std::uint64_t nProjectHash);
    // Puts the file's knowledge into the tree; false (the tree untouched)
    // when the bytes are damaged or belong to another project file.
    static bool Apply(std::string_view bytes, CContTreeNode& root, std::uint64_t nProjectHash);
};
