#include "model/PageWords.h"

namespace {

constexpr CPageWords ENGLISH{
    .m_pszClassHome = "Class Home",
    .m_pszParameters = "Parameters",
    .m_pszDescriptionHere = "Description here",
    .m_pszTemplateParameters = "Template Parameters",
    .m_pszReturnValue = "Return Value",
    .m_pszReturnValueHint = "##Description of return value",
    .m_pszSuccessful = "successful",
    .m_pszFailed = "failed",
    .m_pszRemarks = "Remarks",
    .m_pszDeprecated = "Deprecated.",
    .m_pszNote = "Note:",
    .m_pszWarning = "Warning:",
    .m_pszSince = "Since:",
    .m_pszSeeAlso = "See Also",
    .m_pszGlobalFunctions = "Global Functions",
    .m_pszClassHint = "##Description of the class.",
    .m_pszFunctions = "Functions",
    .m_pszMemberFunctions = "Member Functions",
    .m_pszQuickInfo = "Quick Info",
    .m_pszHeaderFile = "Header File",
    .m_pszBaseClasses = "Base Classes",
    .m_pszImportLibrary = "Import Library",
    .m_pszDataMembers = "Data Members",
    .m_pszConstants = "Constants",
    .m_pszMemberEnumerations = "Member Enumerations",
    .m_pszEnumerations = "Enumerations",
    .m_pszMemberTypes = "Member Types",
    .m_pszTypes = "Types",
    .m_pszStaticDataMembers = "Static Data Members",
    .m_pszVariables = "Variables",
    .m_pszMacros = "Macros",
    .m_pszEnumerators = "Enumerators",
    .m_pszDerivedClasses = "Derived Classes",
};

constexpr CPageWords CHINESE{
    .m_pszClassHome = TXT_PAGE_CLASS_HOME,
    .m_pszParameters = TXT_PAGE_PARAMETERS,
    .m_pszDescriptionHere = TXT_PAGE_DESCRIPTION_HERE,
    .m_pszTemplateParameters = TXT_PAGE_TEMPLATE_PARAMETERS,
    .m_pszReturnValue = TXT_PAGE_RETURN_VALUE,
    .m_pszReturnValueHint = TXT_PAGE_RETURN_VALUE_HINT,
    .m_pszSuccessful = TXT_PAGE_SUCCESSFUL,
    .m_pszFailed = TXT_PAGE_FAILED,
    .m_pszRemarks = TXT_PAGE_REMARKS,
    .m_pszDeprecated = TXT_PAGE_DEPRECATED,
    .m_pszNote = TXT_PAGE_NOTE,
    .m_pszWarning = TXT_PAGE_WARNING,
    .m_pszSince = TXT_PAGE_SINCE,
    .m_pszSeeAlso = TXT_PAGE_SEE_ALSO,
    .m_pszGlobalFunctions = TXT_PAGE_GLOBAL_FUNCTIONS,
    .m_pszClassHint = TXT_PAGE_CLASS_HINT,
    .m_pszFunctions = TXT_PAGE_FUNCTIONS,
    .m_pszMemberFunctions = TXT_PAGE_MEMBER_FUNCTIONS,
    .m_pszQuickInfo = TXT_PAGE_QUICK_INFO,
    .m_pszHeaderFile = TXT_PAGE_HEADER_FILE,
    .m_pszBaseClasses = TXT_PAGE_BASE_CLASSES,
    .m_pszImportLibrary = TXT_PAGE_IMPORT_LIBRARY,
    .m_pszDataMembers = TXT_PAGE_DATA_MEMBERS,
    .m_pszConstants = TXT_PAGE_CONSTANTS,
    .m_pszMemberEnumerations = TXT_PAGE_MEMBER_ENUMERATIONS,
    .m_pszEnumerations = TXT_PAGE_ENUMERATIONS,
    .m_pszMemberTypes = TXT_PAGE_MEMBER_TYPES,
    .m_pszTypes = TXT_PAGE_TYPES,
    .m_pszStaticDataMembers = TXT_PAGE_STATIC_DATA_MEMBERS,
    .m_pszVariables = TXT_PAGE_VARIABLES,
    .m_pszMacros = TXT_PAGE_MACROS,
    .m_pszEnumerators = TXT_PAGE_ENUMERATORS,
    .m_pszDerivedClasses = TXT_PAGE_DERIVED_CLASSES,
};

} // namespace

const CPageWords& CPageWords::For(EPageLanguage language)
{
    return language == PAGE_LANGUAGE_CHINESE ? CHINESE : ENGLISH;
}
