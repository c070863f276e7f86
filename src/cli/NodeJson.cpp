#include "NodeJson.h"

#include "ClangImport/DocCommentParser.h"
#include "CliSupport.h"
#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeEntity.h"
#include "model/ContTreeNodeFunction.h"
#include "model/ContTreeNodeManual.h"
#include "project/QuillmateDoc.h"

namespace {

const char* GetKindName(int kind)
{
    switch (kind) {
    case NODE_KIND_MANUAL:
        return "chapter";
    case NODE_KIND_CLASS:
        return "class";
    // A kind without a case of its own is also named a function, though FromNode adds no function
    // fields for it.
    default:
        return "function";
    }
}

std::string BriefOf(const std::string& comment)
{
    return comment.empty() ? std::string() : ToUtf8(CDocCommentParser::Parse(comment).m_strBrief);
}

const char* AccessName(std::uint32_t access)
{
    switch (access) {
    case ACCESS_PROTECTED:
        return "protected";
    case ACCESS_PRIVATE:
        return "private";
    default:
        return "public";
    }
}

CNodeJson::Json EnumeratorsJson(const std::vector<SEnumeratorRow>& rows)
{
    CNodeJson::Json list = CNodeJson::Json::array();
    for (const SEnumeratorRow& row : rows)
        list.push_back({{"name", ToUtf8(row.m_strName)},
                        {"value", ToUtf8(row.m_strComputed)},
                        {"written", ToUtf8(row.m_strValue)},
                        {"brief", BriefOf(row.m_strComment)}});
    return list;
}

void AddEntityFields(CNodeJson::Json& json, const CContTreeNodeEntity& entity)
{
    json["kind"] = CContTreeNodeEntity::KindName(entity.GetEntityKind());
    json["qualifiedName"] = ToUtf8(entity.GetQualified());
    json["declaration"] = ToUtf8(entity.FormatDeclaration());
    json["access"] = AccessName(entity.GetAccess());
    json["brief"] = BriefOf(entity.GetComment());
    json["sourceFile"] = ToNativeForDisplay(entity.GetSourceFile());
    json["pageTimeRecorded"] = entity.IsPageTimeRecorded();
    if (entity.GetEntityKind() == ENTITY_ENUM)
        json["enumerators"] = EnumeratorsJson(entity.GetEnumerators());
}

void AddChapterFields(CNodeJson::Json& json, const CContTreeNodeManual& chapter)
{
    // Starts as an array, so a chapter without sources gives [] and not null.
    CNodeJson::Json files = CNodeJson::Json::array();
    for (const CSourceFileEntry& entry : chapter.GetSourceFiles())
        files.push_back(
            {{"path", ToNativeForDisplay(entry.m_strPath)}, {"include", entry.IsIncluded()}});
    json["sourceFiles"] = std::move(files);
}

void AddClassFields(CNodeJson::Json& json, const CContTreeNodeClass& cls)
{
    json["sourceFile"] = ToNativeForDisplay(cls.GetSourceFile());
    json["global"] = cls.IsGlobal();
    json["pageTimeRecorded"] = cls.IsPageTimeRecorded();
    // Only the clang engine records members: a compatible project's JSON
    // stays as it was.
    if (cls.HasMembers()) {
        CNodeJson::Json fields = CNodeJson::Json::array();
        for (const SFieldRow& field : cls.GetFields())
            fields.push_back({{"name", ToUtf8(field.m_strName)},
                              {"type", ToUtf8(field.m_strType)},
                              {"bits", ToUtf8(field.m_strBits)},
                              {"access", AccessName(field.m_nAccess)},
                              {"brief", BriefOf(field.m_strComment)}});
        json["fields"] = std::move(fields);
        json["enumerators"] = EnumeratorsJson(cls.GetConstants());
    }
}

void AddFunctionFields(CNodeJson::Json& json, const CContTreeNodeFunction& function)
{
    json["constructor"] = function.IsConstructor();
    json["destructor"] = function.IsDestructor();
    // The JSON names no access, or one the node cannot name, with "".
    const std::string access = function.GetAccessName();
    json["access"] = access == "#unknown" ? std::string() : access;
    json["pageTimeRecorded"] = function.IsPageTimeRecorded();
    CNodeJson::Json declarations = CNodeJson::Json::array();
    CNodeJson::Json signatures = CNodeJson::Json::array();
    for (const CFunctionDecl& decl : function.GetDeclarations()) {
        CNodeJson::Json params = CNodeJson::Json::array();
        for (const CFunctionParam& param : decl.m_params) {
            params.push_back({{"name", ToUtf8(param.m_strName)},
                              {"type", ToUtf8(param.m_strType)},
                              {"default", ToUtf8(param.m_strDefault)}});
        }
        CNodeJson::Json declaration = {{"returnType", ToUtf8(decl.m_strReturnType)},
                                       {"qualifiers", ToUtf8(decl.m_strQualifiers)},
                                       {"params", std::move(params)}};
        const std::string own =
            CContTreeNodeFunction::AccessName(function.GetDeclarationAccess(decl));
        declaration["access"] = own == "#unknown" ? std::string() : own;
        declarations.push_back(std::move(declaration));
        signatures.push_back(ToUtf8(function.FormatDeclaration(decl)));
    }
    json["declarations"] = std::move(declarations);
    json["signatures"] = std::move(signatures);
}

} // namespace

CNodeJson::Json CNodeJson::FromNode(const CContTreeNode& node)
{
    Json json;
    json["kind"] = GetKindName(node.GetKind());
    json["title"] = ToUtf8(node.GetTitle());
    json["name"] = ToUtf8(node.GetName());
    json["displayName"] = ToUtf8(node.GetDisplayName());
    json["flags"] = node.GetFlags();
    json["docFile"] = ToNativeForDisplay(node.GetDocFile());
    switch (node.GetKind()) {
    case NODE_KIND_MANUAL:
        AddChapterFields(json, static_cast<const CContTreeNodeManual&>(node));
        break;
    case NODE_KIND_CLASS:
        AddClassFields(json, static_cast<const CContTreeNodeClass&>(node));
        break;
    case NODE_KIND_FUNCTION:
        AddFunctionFields(json, static_cast<const CContTreeNodeFunction&>(node));
        break;
    case NODE_KIND_ENTITY:
        AddEntityFields(json, static_cast<const CContTreeNodeEntity&>(node));
        break;
    default:
        break;
    }
    Json children = Json::array();
    for (const auto& child : node.GetChildren())
        children.push_back(FromNode(*child));
    json["children"] = std::move(children);
    return json;
}

CNodeJson::Json CNodeJson::FromProject(const CQuillmateDoc& doc)
{
    Json project;
    project["name"] = ToUtf8(doc.m_strProjName);
    project["folder"] = ToNativeForDisplay(doc.m_projSetting.m_strProjectDir);
    project["sourceRoot"] = ToNativeForDisplay(doc.m_localOpt.m_strSourceRoot);
    project["title"] = ToUtf8(doc.m_strTitle);
    project["defaultTopic"] = ToNativeForDisplay(doc.m_strDefaultTopic);
    project["defaultWindow"] = ToUtf8(doc.m_strDefaultWindow);
    project["compatibility"] = ToUtf8(doc.m_strCompatibility);
    project["fontName"] = ToUtf8(doc.m_strFontName);
    // Stored as a number, like the font size, flags and lcid below, so it appears without quotes.
    project["charset"] = doc.m_nCharset;
    project["fontSize"] = doc.m_nFontSize;
    project["compilerFlags"] = doc.m_dwCompilerFlags;
    project["lcid"] = doc.m_lcid;

    Json json;
    json["project"] = std::move(project);
    // A default Json is null, so a project without a root still has the root key.
    json["root"] = doc.GetRoot() != nullptr ? FromNode(*doc.GetRoot()) : Json();
    return json;
}
