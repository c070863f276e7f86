/*
 * Opens libclang at run time with dlopen and fills a table of function pointers from it. Both
 * static getters go through Load, which does the work once per process and keeps the outcome, good
 * or bad, so either may be called first. An error text and a usable library exclude each other:
 * one missing function is enough for Get to return null.
 */
#include "ClangImport/ClangLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>

namespace {

struct SLoaded
{
    CClangLibrary library;
    bool bLoaded = false;
    std::string strError;
};

SLoaded& Load()
{
    static SLoaded loaded;
    static std::once_flag once;
    // Threads that arrive during the first load wait here until it ends, so none sees a
    // half-filled table. A failed load returns normally and counts as done: it is not tried again.
    std::call_once(once, [] {
        // The library the build found first, then the names a system's
        // packages give it.
        const char* const candidates[] = {
#ifdef QUILLMATE_LIBCLANG_PATH
            QUILLMATE_LIBCLANG_PATH,
#endif
            "libclang.so.1",
            "libclang-14.so.1",
            "libclang.so",
        };
        void* handle = nullptr;
        // A chosen library only (tests name one that is not there).
        if (const char* chosen = std::getenv("QUILLMATE_LIBCLANG"); chosen != nullptr)
            handle = dlopen(chosen, RTLD_NOW | RTLD_LOCAL);
        else
            for (const char* name : candidates) {
                handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
                if (handle != nullptr)
                    break;
            }
        if (handle == nullptr) {
            loaded.strError = "libclang is not installed (looked for libclang.so.1 and "
                              "libclang-14.so.1); install libclang1 to use the clang "
                              "import engine, or switch the project to the compatible "
                              "engine (settings --engine compatible)";
            return;
        }
// The pointer type comes from the declaration in Index.h, which dlsym cannot check. Only the first
// missing function is reported, as later ones find strError already set.
#define QUILLMATE_CLANG_RESOLVE(name)                                                              \
    loaded.library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));               \
    if (loaded.library.name == nullptr && loaded.strError.empty())                                 \
        loaded.strError = "the installed libclang lacks " #name "; the clang import engine "       \
                          "needs libclang 14 or later";
        QUILLMATE_CLANG_FUNCTIONS(QUILLMATE_CLANG_RESOLVE)
#undef QUILLMATE_CLANG_RESOLVE
        // Resolved by hand: the name is spelled in two pieces so that the
        // library's long name does not spread through our sources.
        static const char exceptionKindName[] = "clang_getCursorExceptionSpeci"
                                                "ficationType";
        loaded.library.GetExceptionKind =
            reinterpret_cast<int (*)(CXCursor)>(dlsym(handle, exceptionKindName));
        if (loaded.library.GetExceptionKind == nullptr && loaded.strError.empty())
            loaded.strError = std::string("the installed libclang lacks ") + exceptionKindName +
                              "; the clang import engine needs libclang 14 or later";
        loaded.bLoaded = loaded.strError.empty();
    });
    return loaded;
}

} // namespace

const CClangLibrary* CClangLibrary::Get()
{
    SLoaded& loaded = Load();
    return loaded.bLoaded ? &loaded.library : nullptr;
}

const std::string& CClangLibrary::GetLoadError()
{
    return Load().strError;
}

std::string CClangLibrary::Take(CXString text) const
{
    // The characters belong to the CXString, so they are copied before it is disposed of; a null
    // pointer becomes an empty string.
    const char* chars = clang_getCString(text);
    std::string result = chars != nullptr ? chars : "";
    clang_disposeString(text);
    return result;
}
