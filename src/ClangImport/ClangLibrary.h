#pragma once

#include <clang-c/Index.h>

#include <string>

// The functions of libclang this program calls. The library is opened when
// first needed, not linked: without it the program still runs, and only the
// clang engine reports that it is missing.
#define QUILLMATE_CLANG_FUNCTIONS(X)                                                               \
    X(clang_createIndex)                                                                           \
    X(clang_disposeIndex)                                                                          \
    X(clang_parseTranslationUnit2)                                                                 \
    X(clang_disposeTranslationUnit)                                                                \
    X(clang_getTranslationUnitCursor)                                                              \
    X(clang_visitChildren)                                                                         \
    X(clang_getCursorKind)                                                                         \
    X(clang_getCursorSpelling)                                                                     \
    X(clang_getCursorDisplayName)                                                                  \
    X(clang_getCString)                                                                            \
    X(clang_disposeString)                                                                         \
    X(clang_getCursorLocation)                                                                     \
    X(clang_getCursorExtent)                                                                       \
    X(clang_getSpellingLocation)                                                                   \
    X(clang_getExpansionLocation)                                                                  \
    X(clang_getFile)                                                                               \
    X(clang_File_isEqual)                                                                          \
    X(clang_getFileName)                                                                           \
    X(clang_getCursorSemanticParent)                                                               \
    X(clang_getCursorLexicalParent)                                                                \
    X(clang_getCXXAccessSpecifier)                                                                 \
    X(clang_CXXMethod_isStatic)                                                                    \
    X(clang_CXXMethod_isVirtual)                                                                   \
    X(clang_CXXMethod_isConst)                                                                     \
    X(clang_CXXMethod_isPureVirtual)                                                               \
    X(clang_CXXMethod_isDefaulted)                                                                 \
    X(clang_Cursor_getNumArguments)                                                                \
    X(clang_Cursor_getArgument)                                                                    \
    X(clang_Cursor_isVariadic)                                                                     \
    X(clang_isFunctionTypeVariadic)                                                                \
    X(clang_Cursor_getStorageClass)                                                                \
    X(clang_getCursorType)                                                                         \
    X(clang_getCursorResultType)                                                                   \
    X(clang_getTypeSpelling)                                                                       \
    X(clang_Type_getCXXRefQualifier)                                                               \
    X(clang_isCursorDefinition)                                                                    \
    X(clang_isExpression)                                                                          \
    X(clang_isDeclaration)                                                                         \
    X(clang_Cursor_isNull)                                                                         \
    X(clang_equalCursors)                                                                          \
    X(clang_getSpecializedCursorTemplate)                                                          \
    X(clang_Cursor_isAnonymous)                                                                    \
    X(clang_tokenize)                                                                              \
    X(clang_getTokenSpelling)                                                                      \
    X(clang_getTokenKind)                                                                          \
    X(clang_disposeTokens)                                                                         \
    X(clang_getNumDiagnostics)                                                                     \
    X(clang_getDiagnostic)                                                                         \
    X(clang_getDiagnosticSeverity)                                                                 \
    X(clang_getDiagnosticSpelling)                                                                 \
    X(clang_getDiagnosticLocation)                                                                 \
    X(clang_disposeDiagnostic)                                                                     \
    X(clang_getChildDiagnostics)                                                                   \
    X(clang_getNumDiagnosticsInSet)                                                                \
    X(clang_getDiagnosticInSet)                                                                    \
    X(clang_getAllSkippedRanges)                                                                   \
    X(clang_disposeSourceRangeList)                                                                \
    X(clang_getFileContents)                                                                       \
    X(clang_getLocation)                                                                           \
    X(clang_getCursor)                                                                             \
    X(clang_Cursor_isInlineNamespace)                                                              \
    X(clang_getTemplateCursorKind)                                                                 \
    X(clang_getCursorAvailability)                                                                 \
    X(clang_Cursor_getRawCommentText)                                                              \
    X(clang_getTypeDeclaration)                                                                    \
    X(clang_getRangeEnd)                                                                           \
    X(clang_getInclusions)                                                                         \
    X(clang_isFileMultipleIncludeGuarded)                                                          \
    X(clang_getEnumConstantDeclValue)                                                              \
    X(clang_getEnumConstantDeclUnsignedValue)                                                      \
    X(clang_getEnumDeclIntegerType)                                                                \
    X(clang_EnumDecl_isScoped)                                                                     \
    X(clang_getTypedefDeclUnderlyingType)                                                          \
    X(clang_getCanonicalType)                                                                      \
    X(clang_Cursor_isMacroFunctionLike)                                                            \
    X(clang_Cursor_isMacroBuiltin)                                                                 \
    X(clang_Cursor_isBitField)                                                                     \
    X(clang_getCursorReferenced)                                                                   \
    X(clang_getCXTUResourceUsage)                                                                  \
    X(clang_disposeCXTUResourceUsage)                                                              \
    X(clang_Cursor_isAnonymousRecordDecl)                                                          \
    X(clang_getRangeStart)                                                                         \
    X(clang_Cursor_getCommentRange)                                                                \
    X(clang_getClangVersion)

// An instance made directly holds only null pointers; the filled one comes from Get, which hands
// out the same const object to every caller. It lives in static storage, so a reference to it,
// such as the one CClangUnitReader keeps, stays valid while the program runs normally. Members are
// called like the functions they stand for, as in m_lib.clang_getCursorKind(cursor).
class CClangLibrary
{
public:
// For clang_getFile this gives `decltype(&::clang_getFile) clang_getFile = nullptr;`. The leading
// :: picks the global function declared in Index.h and not the member of the same name. decltype
// does not evaluate its operand, so naming the function here creates no need to link to libclang.
// A listed name must be declared by the Index.h used for the build, or this does not compile.
#define QUILLMATE_CLANG_POINTER(name) decltype(&::name) name = nullptr;
    // Each pointer stays null until the loader has resolved it, and calling a null one is
    // undefined behaviour. That is why Get withholds the whole table when a single entry is
    // missing: callers test one pointer, not one for each function.
    QUILLMATE_CLANG_FUNCTIONS(QUILLMATE_CLANG_POINTER)
#undef QUILLMATE_CLANG_POINTER

    // The kind of a function's exception clause (libclang's exception kind
    // enumeration: 1 is `throw()`, 4 a plain `noexcept`); negative for a
    // cursor that is not a function.
    int (*GetExceptionKind)(CXCursor) = nullptr;
    // GetExceptionKind returns a plain int, so its result is compared with these two constants.
    // This one makes AddFunction write " throw()" after the function.
    static constexpr int EXCEPTION_THROW_NONE = 1;
    // This kind alone does not prove that the source says noexcept. For destructors, defaulted
    // members and operator delete, AddFunction writes " noexcept" only if WritesNoexcept finds it
    // among the tokens. Kinds other than these two add no exception clause to the record.
    static constexpr int EXCEPTION_NOEXCEPT = 4;

    // The library, opened on the first call; null when it cannot be had
    // (GetLoadError then says why, in English, for the Log and stderr).
    static const CClangLibrary* Get();
    // Loads the library if nothing has done so yet, so it need not follow a call to Get. The text
    // is empty after a successful load; otherwise it says that no library could be opened, or
    // names the first function that was not found. The outcome stays fixed for the life of the
    // process, so a libclang installed meanwhile is noticed only after a restart.
    static const std::string& GetLoadError();

    // The text of a libclang string, which it disposes of.
    std::string Take(CXString text) const;
};
