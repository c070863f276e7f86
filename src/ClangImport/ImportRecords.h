#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What an import engine learns from one source file, as plain values: the
// contents model turns them into class and function nodes. Texts are bytes as
// the file holds them; paths are in the model's form.

// Access values, the same numbers the function node keeps.
enum : std::uint32_t
{
    RECORD_ACCESS_NONE = 0,
    RECORD_ACCESS_PUBLIC = 0x04,
    RECORD_ACCESS_PROTECTED = 0x08,
    RECORD_ACCESS_PRIVATE = 0x10,
};

struct SImportParam
{
    std::string m_strName;
    std::string m_strType;
    std::string m_strDefault; // as written, without the "="

    bool operator==(const SImportParam&) const = default;
};

// A declaration's documentation comment as its source has it, without the
// comment markers (CDocCommentParser::StripMarkers) and in model text; empty
// for none.
struct SImportComment
{
    std::string m_strText;

    bool operator==(const SImportComment&) const = default;
};

struct SImportClass
{
    std::string m_strName; // as written after the class key (a specialisation with its arguments)
    std::string m_strQualified; // with its namespaces and enclosing classes
    // The classes it derives from, qualified as m_strQualified is (as written
    // when the compiler does not know them).
    std::vector<std::string> m_bases;
    SImportComment m_comment;

    bool operator==(const SImportClass&) const = default;
};

struct SImportFunction
{
    std::string m_strClassQualified; // the qualified name of its class; empty for a free function
    std::string m_strName;           // bare: a destructor's without its "~"
    std::string m_strQualified;      // the name with its namespaces (free functions)
    bool m_bConstructor = false;
    bool m_bDestructor = false;
    std::uint32_t m_nAccess = RECORD_ACCESS_NONE;
    std::vector<SImportParam> m_params;
    std::string m_strQualifiers; // after the parameter list: " const", " noexcept", " = 0", ...
    std::string m_strReturnType; // before the name: "static int", "virtual ~" (a destructor), ...
    SImportComment m_comment;

    bool operator==(const SImportFunction&) const = default;
};

struct SImportEnumerator
{
    std::string m_strName;
    std::string m_strValue;    // the initializer as written, without the "="; empty for none
    std::string m_strComputed; // the value the compiler gives it, in decimal
    SImportComment m_comment;

    bool operator==(const SImportEnumerator&) const = default;
};

// An enumeration. An anonymous one has no name: its enumerators belong to
// the scope it stands in.
struct SImportEnum
{
    std::string m_strClassQualified; // the class it is a member of; empty outside classes
    std::string m_strName;
    std::string m_strQualified;
    bool m_bScoped = false;
    std::string m_strUnderlying; // as written after the ":"; empty for none
    std::uint32_t m_nAccess = RECORD_ACCESS_PUBLIC;
    std::vector<SImportEnumerator> m_enumerators;
    SImportComment m_comment;

    bool operator==(const SImportEnum&) const = default;
};

// A typedef or an alias declaration.
struct SImportTypedef
{
    std::string m_strClassQualified;
    std::string m_strName;
    std::string m_strQualified;
    std::string m_strType; // the type it names
    bool m_bAlias = false; // `using name = type;`
    std::uint32_t m_nAccess = RECORD_ACCESS_PUBLIC;
    SImportComment m_comment;

    bool operator==(const SImportTypedef&) const = default;
};

struct SImportMacro
{
    std::string m_strName;
    bool m_bFunctionLike = false;
    std::vector<std::string> m_params; // "..." for a variadic one
    std::string m_strReplacement;      // as written, continuation lines joined
    SImportComment m_comment;

    bool operator==(const SImportMacro&) const = default;
};

// A variable or constant at namespace scope, or a static data member.
struct SImportVariable
{
    std::string m_strClassQualified;
    std::string m_strName;
    std::string m_strQualified;
    std::string m_strType;
    std::string m_strSpecifiers; // "extern", "static", "constexpr", ... as written
    std::string m_strValue;      // the initializer as written, without the "="
    std::uint32_t m_nAccess = RECORD_ACCESS_PUBLIC;
    SImportComment m_comment;

    bool operator==(const SImportVariable&) const = default;
};

// A non-static data member; one of an anonymous struct or union counts as
// a member of the class around it.
struct SImportField
{
    std::string m_strClassQualified;
    std::string m_strName;
    std::string m_strType;
    std::string m_strBits; // a bit-field's width as written
    std::uint32_t m_nAccess = RECORD_ACCESS_PUBLIC;
    SImportComment m_comment;

    bool operator==(const SImportField&) const = default;
};

struct SFileRecords
{
    std::string m_strPath; // model form
    int m_nReadResult = 0; // a REGULAR_READ_ result: anything but 0, the file was not read
    int m_nReadErrno = 0;
    int m_nErrors = 0; // the compiler's errors in the file (and what it includes)
    std::string m_strFirstError;
    std::vector<SImportClass> m_classes;
    std::vector<SImportFunction> m_functions;
    std::vector<SImportEnum> m_enums;
    std::vector<SImportTypedef> m_typedefs;
    std::vector<SImportMacro> m_macros;
    std::vector<SImportVariable> m_variables;
    std::vector<SImportField> m_fields;

    bool operator==(const SFileRecords&) const = default;
};
