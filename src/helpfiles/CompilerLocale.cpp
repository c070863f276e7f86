#include "helpfiles/CompilerLocale.h"

#include <locale.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* LOCALE_NAME = "zh_CN.GBK";

bool HasPrivateCopy(const std::string& folder)
{
    std::error_code ec;
    return fs::is_regular_file(fs::path(folder) / LOCALE_NAME / "LC_CTYPE", ec);
}

// localedef writes into a folder of its own first, so that two programs
// making the copy at once never see half of it.
bool MakePrivateCopy(const std::string& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path work = fs::path(folder) / (".making-" + std::to_string(getpid()));
    fs::remove_all(work, ec);
    fs::create_directory(work, ec);
    if (ec)
        return false;
    CChildProcess localedef;
    const bool bRan =
        localedef.Run({"localedef", "-i", "zh_CN", "-f", "GBK", (work / LOCALE_NAME).string()}, {},
                      [](std::string_view) {});
    if (bRan && fs::is_regular_file(work / LOCALE_NAME / "LC_CTYPE", ec))
        fs::rename(work / LOCALE_NAME, fs::path(folder) / LOCALE_NAME, ec);
    fs::remove_all(work, ec);
    return HasPrivateCopy(folder);
}

// GBK for everything but collation. The compiler looks up each page's
// folder among the folders it has met, comparing names through strcoll:
// under Chinese collation that is up to a tenth of its time on a book of
// thousands of folders. Under byte order only equal names compare equal, and
// the binary index is sorted by code point, as the compiler sorts it under a
// UTF-8 locale. An empty LC_ALL counts as unset, so the categories below hold
// whatever this process was given.
std::vector<std::string> CompilerCategories()
{
    return {"LC_ALL=", std::string("LANG=") + LOCALE_NAME, std::string("LC_CTYPE=") + LOCALE_NAME,
            "LC_COLLATE=C"};
}

} // namespace

std::string CCompilerLocale::PrivateFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/')
        return std::string(data) + "/quillmate/locale";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "/tmp") + "/.local/share/quillmate/locale";
}

std::vector<std::string> CCompilerLocale::Environment()
{
    std::vector<std::string> entries = CompilerCategories();
    if (locale_t system = newlocale(LC_CTYPE_MASK, LOCALE_NAME, static_cast<locale_t>(0))) {
        freelocale(system);
        return entries;
    }
    const std::string folder = PrivateFolder();
    if (HasPrivateCopy(folder) || MakePrivateCopy(folder)) {
        entries.insert(entries.begin(), "LOCPATH=" + folder);
        return entries;
    }
    return {};
}
