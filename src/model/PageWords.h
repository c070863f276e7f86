#pragma once

#include "platform/TextTwin.h"

// The languages a project's documented pages can be written in.
enum EPageLanguage
{
    PAGE_LANGUAGE_ENGLISH = 0,
    PAGE_LANGUAGE_CHINESE = 1,
};

// The Chinese headings and placeholders of the documented pages; the English
// ones are the pages' words as they have always been.
#define QUILLMATE_PAGE_WORDS(X)                                                                    \
    X(TXT_PAGE_CLASS_HOME, "\xC0\xE0\xD6\xF7\xD2\xB3", "类主页")                                   \
    X(TXT_PAGE_PARAMETERS, "\xB2\xCE\xCA\xFD", "参数")                                             \
    X(TXT_PAGE_DESCRIPTION_HERE, "\xD4\xDA\xB4\xCB\xCC\xEE\xD0\xB4\xCB\xB5\xC3\xF7",               \
      "在此填写说明")                                                                              \
    X(TXT_PAGE_TEMPLATE_PARAMETERS, "\xC4\xA3\xB0\xE5\xB2\xCE\xCA\xFD", "模板参数")                \
    X(TXT_PAGE_RETURN_VALUE, "\xB7\xB5\xBB\xD8\xD6\xB5", "返回值")                                 \
    X(TXT_PAGE_RETURN_VALUE_HINT, "##\xB7\xB5\xBB\xD8\xD6\xB5\xB5\xC4\xCB\xB5\xC3\xF7",            \
      "##返回值的说明")                                                                            \
    X(TXT_PAGE_SUCCESSFUL, "\xB3\xC9\xB9\xA6", "成功")                                             \
    X(TXT_PAGE_FAILED, "\xCA\xA7\xB0\xDC", "失败")                                                 \
    X(TXT_PAGE_REMARKS, "\xB1\xB8\xD7\xA2", "备注")                                                \
    X(TXT_PAGE_DEPRECATED, "\xD2\xD1\xC6\xFA\xD3\xC3\xA1\xA3", "已弃用。")                         \
    X(TXT_PAGE_NOTE, "\xD7\xA2\xD2\xE2\xA3\xBA", "注意：")                                         \
    X(TXT_PAGE_WARNING, "\xBE\xAF\xB8\xE6\xA3\xBA", "警告：")                                      \
    X(TXT_PAGE_SINCE, "\xCA\xBC\xD3\xDA\xA3\xBA", "始于：")                                        \
    X(TXT_PAGE_SEE_ALSO, "\xC1\xED\xC7\xEB\xB2\xCE\xD4\xC4", "另请参阅")                           \
    X(TXT_PAGE_GLOBAL_FUNCTIONS, "\xC8\xAB\xBE\xD6\xBA\xAF\xCA\xFD", "全局函数")                   \
    X(TXT_PAGE_CLASS_HINT, "##\xC0\xE0\xB5\xC4\xCB\xB5\xC3\xF7\xA1\xA3", "##类的说明。")           \
    X(TXT_PAGE_FUNCTIONS, "\xBA\xAF\xCA\xFD", "函数")                                              \
    X(TXT_PAGE_MEMBER_FUNCTIONS, "\xB3\xC9\xD4\xB1\xBA\xAF\xCA\xFD", "成员函数")                   \
    X(TXT_PAGE_QUICK_INFO, "\xBF\xEC\xCB\xD9\xD0\xC5\xCF\xA2", "快速信息")                         \
    X(TXT_PAGE_HEADER_FILE, "\xCD\xB7\xCE\xC4\xBC\xFE", "头文件")                                  \
    X(TXT_PAGE_BASE_CLASSES, "\xBB\xF9\xC0\xE0", "基类")                                           \
    X(TXT_PAGE_IMPORT_LIBRARY, "\xB5\xBC\xC8\xEB\xBF\xE2", "导入库")                               \
    X(TXT_PAGE_DATA_MEMBERS, "\xCA\xFD\xBE\xDD\xB3\xC9\xD4\xB1", "数据成员")                       \
    X(TXT_PAGE_CONSTANTS, "\xB3\xA3\xC1\xBF", "常量")                                              \
    X(TXT_PAGE_MEMBER_ENUMERATIONS, "\xB3\xC9\xD4\xB1\xC3\xB6\xBE\xD9", "成员枚举")                \
    X(TXT_PAGE_ENUMERATIONS, "\xC3\xB6\xBE\xD9", "枚举")                                           \
    X(TXT_PAGE_MEMBER_TYPES, "\xB3\xC9\xD4\xB1\xC0\xE0\xD0\xCD", "成员类型")                       \
    X(TXT_PAGE_TYPES, "\xC0\xE0\xD0\xCD", "类型")                                                  \
    X(TXT_PAGE_STATIC_DATA_MEMBERS, "\xBE\xB2\xCC\xAC\xCA\xFD\xBE\xDD\xB3\xC9\xD4\xB1",            \
      "静态数据成员")                                                                              \
    X(TXT_PAGE_VARIABLES, "\xB1\xE4\xC1\xBF", "变量")                                              \
    X(TXT_PAGE_MACROS, "\xBA\xEA", "宏")                                                           \
    X(TXT_PAGE_ENUMERATORS, "\xC3\xB6\xBE\xD9\xD6\xB5", "枚举值")                                  \
    X(TXT_PAGE_DERIVED_CLASSES, "\xC5\xC9\xC9\xFA\xC0\xE0", "派生类")

QUILLMATE_PAGE_WORDS(QUILLMATE_TEXT_CONSTANT)

// The texts above with their twins, for the test that the two agree.
inline constexpr CTextTwin PAGE_WORDS[] = {QUILLMATE_PAGE_WORDS(QUILLMATE_TEXT_ROW)};

// The words of a documented page in one language: its headings, the labels
// of its tables and the placeholders where a comment says nothing (GB2312,
// the code page the pages declare).
struct CPageWords
{
    const char* m_pszClassHome;
    const char* m_pszParameters;
    const char* m_pszDescriptionHere;
    const char* m_pszTemplateParameters;
    const char* m_pszReturnValue;
    const char* m_pszReturnValueHint;
    const char* m_pszSuccessful;
    const char* m_pszFailed;
    const char* m_pszRemarks;
    const char* m_pszDeprecated;
    const char* m_pszNote;
    const char* m_pszWarning;
    const char* m_pszSince;
    const char* m_pszSeeAlso;
    const char* m_pszGlobalFunctions;
    const char* m_pszClassHint;
    const char* m_pszFunctions;
    const char* m_pszMemberFunctions;
    const char* m_pszQuickInfo;
    const char* m_pszHeaderFile;
    const char* m_pszBaseClasses;
    const char* m_pszImportLibrary;
    // The sections of enums, typedefs, macros, variables and fields.
    const char* m_pszDataMembers;
    const char* m_pszConstants;
    const char* m_pszMemberEnumerations;
    const char* m_pszEnumerations;
    const char* m_pszMemberTypes;
    const char* m_pszTypes;
    const char* m_pszStaticDataMembers;
    const char* m_pszVariables;
    const char* m_pszMacros;
    const char* m_pszEnumerators;
    const char* m_pszDerivedClasses;

    static const CPageWords& For(EPageLanguage language);
};
