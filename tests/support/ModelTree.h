/*
 * Builds contents trees and function declarations in memory for tests. The Add functions fill a
 * node, set its parent and then hand it to that parent, returning a plain pointer so that calls
 * can be nested level by level. MakeParam results feed MakeDecl, and ChildNames flattens one level
 * of a tree into a string that is easy to compare.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeFunction.h"
#include "model/ContTreeNodeManual.h"

// Small builders for contents trees: each appends a new node below `parent`
// and links it the way the contents view and the import do.

inline CContTreeNodeManual* AddChapter(CContTreeNode& parent, std::string_view title,
                                       std::string_view docFile = {})
{
    auto node = std::make_unique<CContTreeNodeManual>();
    node->SetTitle(title);
    node->SetDocFile(docFile);
    node->SetParent(&parent);
    // The move gives up the unique_ptr, so the pointer for the caller has to come from AddChild;
    // it is not the caller's to delete.
    return static_cast<CContTreeNodeManual*>(parent.AddChild(std::move(node)));
}

inline CContTreeNodeClass* AddClass(CContTreeNode& parent, std::string_view title,
                                    std::string_view sourceFile = {})
{
    auto node = std::make_unique<CContTreeNodeClass>();
    node->SetTitle(title);
    node->SetSourceFile(sourceFile);
    node->SetParent(&parent);
    return static_cast<CContTreeNodeClass*>(parent.AddChild(std::move(node)));
}

enum class FuncRole
{
    Plain,
    Constructor,
    Destructor,
};

inline CContTreeNodeFunction* AddFunction(CContTreeNode& parent, std::string_view title,
                                          FuncRole role = FuncRole::Plain,
                                          std::uint32_t access = ACCESS_PUBLIC)
{
    auto node = std::make_unique<CContTreeNodeFunction>();
    node->SetTitle(title);
    // Plain sets neither flag, so the node keeps its defaults for both.
    if (role == FuncRole::Constructor)
        node->SetConstructor(true);
    if (role == FuncRole::Destructor)
        node->SetDestructor(true);
    node->SetAccess(access);
    node->SetParent(&parent);
    return static_cast<CContTreeNodeFunction*>(parent.AddChild(std::move(node)));
}

inline CFunctionParam MakeParam(std::string_view type, std::string_view name,
                                std::string_view defaultValue = {})
{
    CFunctionParam param;
    param.m_strType = type;
    param.m_strName = name;
    param.m_strDefault = defaultValue;
    return param;
}

inline CFunctionDecl MakeDecl(std::string_view returnType,
                              std::initializer_list<CFunctionParam> params = {},
                              std::string_view qualifiers = {})
{
    CFunctionDecl decl;
    decl.m_strReturnType = returnType;
    // Copies the parameters, since the list's own elements last only as long as the call.
    decl.m_params = params;
    decl.m_strQualifiers = qualifiers;
    return decl;
}

// Titles of the children, in order, joined by commas (a destructor with "~").
inline std::string ChildNames(const CContTreeNode& node)
{
    std::string names;
    for (const auto& child : node.GetChildren()) {
        // The comma goes before each name once there is text, so names A and B give "A,B" and a
        // node without children gives an empty string. Leading empty names leave no comma.
        if (!names.empty())
            names += ',';
        names += child->GetName();
    }
    return names;
}
