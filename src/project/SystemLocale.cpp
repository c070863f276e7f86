/*
 * Turns the process's POSIX locale into a Windows language identifier. GetSystemDefaultLCID picks
 * the environment variable and hands its value to LcidFromLocaleName, which strips the suffix and
 * asks FindLcid first for language with territory, then for the language alone. Both functions end
 * at the same fallback, so a caller gets a nonzero identifier for any input.
 */
#include "project/SystemLocale.h"

#include <cstdlib>

namespace {

struct CLocaleLcid
{
    std::string_view m_strName;
    std::int32_t m_lcid;
};

// Territory-specific entries first; a bare language entry is the fallback for
// its other territories.
constexpr CLocaleLcid s_localeTable[] = {
    {"zh_CN", 0x0804}, {"zh_SG", 0x1004}, {"zh_TW", 0x0404}, {"zh_HK", 0x0C04}, {"zh_MO", 0x1404},
    {"en_US", 0x0409}, {"en_GB", 0x0809}, {"en_AU", 0x0C09}, {"en_CA", 0x1009}, {"en_NZ", 0x1409},
    {"en_IE", 0x1809}, {"ja_JP", 0x0411}, {"ko_KR", 0x0412}, {"de_DE", 0x0407}, {"de_AT", 0x0C07},
    {"de_CH", 0x0807}, {"fr_FR", 0x040C}, {"fr_CA", 0x0C0C}, {"fr_BE", 0x080C}, {"fr_CH", 0x100C},
    {"it_IT", 0x0410}, {"es_ES", 0x0C0A}, {"es_MX", 0x080A}, {"pt_BR", 0x0416}, {"pt_PT", 0x0816},
    {"ru_RU", 0x0419}, {"nl_NL", 0x0413}, {"pl_PL", 0x0415}, {"zh", 0x0804},    {"en", 0x0409},
    {"ja", 0x0411},    {"ko", 0x0412},    {"de", 0x0407},    {"fr", 0x040C},    {"it", 0x0410},
    {"es", 0x0C0A},    {"pt", 0x0416},    {"ru", 0x0419},    {"nl", 0x0413},    {"pl", 0x0415},
};

constexpr std::int32_t s_lcidFallback = 0x0409;

std::int32_t FindLcid(std::string_view name)
{
    for (const CLocaleLcid& entry : s_localeTable) {
        if (entry.m_strName == name)
            return entry.m_lcid;
    }
    // Zero can mean "not found" because no table entry has it; the callers test the result as a
    // condition.
    return 0;
}

} // namespace

std::int32_t LcidFromLocaleName(std::string_view name)
{
    // "zh_CN.UTF-8@modifier": codeset and modifier do not change the language.
    std::size_t end = name.find_first_of(".@");
    if (end != std::string_view::npos)
        name = name.substr(0, end);
    if (std::int32_t lcid = FindLcid(name))
        return lcid;
    // "de_LU" is not in the table, so "de" is looked up and gives 0x0407.
    std::size_t underscore = name.find('_');
    if (underscore != std::string_view::npos) {
        if (std::int32_t lcid = FindLcid(name.substr(0, underscore)))
            return lcid;
    }
    return s_lcidFallback;
}

std::int32_t GetSystemDefaultLCID()
{
    // The first variable with a value decides alone: LC_ALL=C gives the fallback even when LANG
    // names a listed language.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return LcidFromLocaleName(value);
    }
    return s_lcidFallback;
}
