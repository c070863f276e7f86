/*
 * Holds two process-wide strings in function-local statics, each built on first use, so they are
 * ready even during static initialisation elsewhere. The getters return references that show later
 * sets.
 */
#include "project/AppState.h"

namespace {

std::string& LastProjectLocation()
{
    static std::string s_strLocation;
    return s_strLocation;
}

std::string& LastSourceRoot()
{
    static std::string s_strSourceRoot;
    return s_strSourceRoot;
}

} // namespace

const std::string& GetLastProjectLocation()
{
    return LastProjectLocation();
}

void SetLastProjectLocation(std::string_view location)
{
    LastProjectLocation() = location;
}

const std::string& GetLastSourceRoot()
{
    return LastSourceRoot();
}

void SetLastSourceRoot(std::string_view sourceRoot)
{
    LastSourceRoot() = sourceRoot;
}
