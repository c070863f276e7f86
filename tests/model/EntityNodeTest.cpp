#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ContTreeNodeEntity.h"

namespace {

// The declaration line a page shows for each kind, as a reader writes it.
TEST(EntityNode, DeclarationsReadAsWritten)
{
    struct SCase
    {
        std::uint32_t m_nFlags;
        const char* m_pszTitle;
        const char* m_pszType;
        const char* m_pszValue;
        const char* m_pszSpecifiers;
        std::vector<std::string> m_params;
        const char* m_pszExpected;
    } cases[] = {
        {ENTITY_ENUM, "Status", "", "", "", {}, "enum Status"},
        {ENTITY_ENUM | ENTITY_SCOPED,
         "Mode",
         "unsigned char",
         "",
         "",
         {},
         "enum class Mode : unsigned char"},
        {ENTITY_TYPEDEF, "count_t", "unsigned long", "", "", {}, "typedef unsigned long count_t"},
        {ENTITY_TYPEDEF | ENTITY_ALIAS,
         "byte",
         "unsigned char",
         "",
         "",
         {},
         "using byte = unsigned char"},
        {ENTITY_TYPEDEF,
         "in_func",
         "unsigned int (*)(void *, unsigned char **)",
         "",
         "",
         {},
         "typedef unsigned int (*in_func)(void *, unsigned char **)"},
        {ENTITY_TYPEDEF, "Buffer", "char [16]", "", "", {}, "typedef char Buffer[16]"},
        {ENTITY_MACRO, "MAX", "", "64", "", {}, "#define MAX 64"},
        {ENTITY_MACRO, "EMPTY", "", "", "", {}, "#define EMPTY"},
        {ENTITY_MACRO | ENTITY_FUNCTION_LIKE,
         "MIN",
         "",
         "((a) < (b))",
         "",
         {"a", "b"},
         "#define MIN(a, b) ((a) < (b))"},
        {ENTITY_MACRO | ENTITY_FUNCTION_LIKE,
         "LOG",
         "",
         "log(__VA_ARGS__)",
         "",
         {"..."},
         "#define LOG(...) log(__VA_ARGS__)"},
        {ENTITY_VARIABLE, "verbose", "int", "", "extern", {}, "extern int verbose"},
        {ENTITY_VARIABLE, "kSides", "const int", "4", "static", {}, "static const int kSides = 4"},
        {ENTITY_VARIABLE, "handler", "void (*)(int)", "", "", {}, "void (*handler)(int)"},
    };
    for (const SCase& c : cases) {
        CContTreeNodeEntity node;
        node.SetTitle(c.m_pszTitle);
        node.SetEntityFlags(c.m_nFlags);
        node.SetType(c.m_pszType);
        node.SetValue(c.m_pszValue);
        node.SetSpecifiers(c.m_pszSpecifiers);
        node.SetParams(c.m_params);
        EXPECT_EQ(node.FormatDeclaration(), c.m_pszExpected);
    }
}

} // namespace
