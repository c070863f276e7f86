#include <gtest/gtest.h>

#include "ClangImport/IncludeGuard.h"

namespace {

struct SGuardCase
{
    const char* name;
    const char* text;
    bool bReadsNothingAgain;
};

const SGuardCase GUARD_CASES[] = {
    {"a forwarding header", "#include \"qstring.h\"\n", true},
    {"a companion included after the guard",
     "// (c)\n#ifndef QCHAR_H\n#define QCHAR_H\nclass QChar {};\n#endif // QCHAR_H\n\n"
     "#include <QtCore/qstringview.h> // for fromUcs4\n",
     true},
    {"an include before the guard",
     "#include <QtCore/qglobal.h>\n\n#ifndef QATOMIC_H\n"
     "#define QATOMIC_H\nstruct QAtomicInt {};\n#endif\n",
     true},
    {"a conditional include before the guard",
     "/* why */\n#ifdef __cplusplus\n#  ifdef _WINDOWS_\n#    include \"wx/msw/winundef.h\"\n"
     "#  endif\n#endif\n#ifndef _WX_DEFS_H_\n#define _WX_DEFS_H_\nint x;\n#endif\n",
     true},
    {"the guard as !defined, continued lines and nested conditionals",
     "#if !defined( GUARD_H )\n#define GUARD_H 1\n#if A\n#define LONG \\\n  1\n#else\nint b;\n"
     "#endif\n#endif\n#pragma once\n",
     true},
    {"a declaration outside the guard",
     "#ifndef A_H\n#define A_H\nstruct A {};\n#endif\nvoid after();\n", false},
    {"a macro defined outside the guard", "#define API\n#ifndef A_H\n#define A_H\n#endif\n", false},
    {"a guard with an else branch", "#ifndef A_H\n#define A_H\nint a;\n#else\nint b;\n#endif\n",
     false},
    {"a test not followed by its define", "#ifndef A_H\nint a;\n#endif\n", false},
    {"no guard at all", "void f();\n", false},
    {"a guard left open", "#ifndef A_H\n#define A_H\nint a;\n", false},
    {"an endif too many", "#include \"a.h\"\n#endif\n", false},
    {"a declaration after a comment that joins lines", "#include \"a.h\" /* one\n two */\nint x;\n",
     false},
    {"a comment marker in a string inside the guard",
     "#ifndef S_H\n#define S_H\nconst char* s = \"/*\";\n#endif\n#include \"t.h\"\n", true},
    {"an error outside the guard", "#error not here\n#ifndef A_H\n#define A_H\n#endif\n", false},
    {"names alone beside a forwarding include, left for the caller to check",
     "#include <QtGui/QAction>\n\nQT_BEGIN_NAMESPACE\nQT_END_NAMESPACE\n", true},
    {"a name followed by more", "#include \"a.h\"\nQT_BEGIN_NAMESPACE int x;\n", false},
};

} // namespace

TEST(IncludeGuardTest, WhatAHeaderHoldsBesideItsGuard)
{
    for (const SGuardCase& test : GUARD_CASES) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(CIncludeGuard::ReadsNothingAgain(test.text), test.bReadsNothingAgain);
    }
    const CIncludeGuard::SVerdict lone =
        CIncludeGuard::Check("// (c)\n#include <x>\n\n  BEGIN_NS\nEND_NS\n");
    EXPECT_EQ(lone.loneNames, (std::vector<std::pair<unsigned, unsigned>>{{4, 3}, {5, 1}}));
    const CIncludeGuard::SVerdict guarded =
        CIncludeGuard::Check("\n#ifndef G_H\n  #define  G_H\nint g;\n#endif\n");
    EXPECT_EQ(guarded.nDefineLine, 3U);
    EXPECT_EQ(guarded.nDefineColumn, 12U);
}
