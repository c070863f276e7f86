#pragma once

#include <nlohmann/json.hpp>

class CContTreeNode;
class CQuillmateDoc;

// The JSON form of a project and of its tree, all text as UTF-8, paths in the
// project's own (Windows) form:
//   {"project": {"name", "folder", "sourceRoot", "title", "defaultTopic",
//                "defaultWindow", "compatibility", "fontName", "charset",
//                "fontSize", "compilerFlags", "lcid"},
//    "root": NODE}
// NODE = {"kind": "chapter"|"class"|"function", "title", "name", "displayName",
//         "flags", "docFile", ... , "children": [NODE...]} with, by kind,
//   chapter:  "sourceFiles": [{"path", "include"}]
//   class:    "sourceFile", "global", "pageTimeRecorded"
//   function: "constructor", "destructor", "access" ("public", "protected",
//             "private" or ""), "pageTimeRecorded",
//             "declarations": [{"returnType", "qualifiers",
//                               "params": [{"name", "type", "default"}]}],
//             "signatures": [text of each declaration]
class CNodeJson
{
public:
    using Json = nlohmann::ordered_json;

    static Json FromNode(const CContTreeNode& node);
    static Json FromProject(const CQuillmateDoc& doc);
};
