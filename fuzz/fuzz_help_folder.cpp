// Arbitrary bytes as the help project file and contents of a help folder
// ("Book.hhp", then after the first NUL "Book.hhc"), opened as the viewer
// opens a project's uncompiled help: whatever the project file names (a
// contents file, an index, a default topic above the folder), the book reads
// only the folder's own files and every page it lists is looked up without
// a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzDefaults.h"
#include "book/FolderHelpBook.h"

namespace {

constexpr std::string_view HOME = "<html><title>Home</title><body>Home</body></html>";

// The folder is made once; each run writes its two files into it.
struct CScratchFolder
{
    std::string m_strNative;

    CScratchFolder()
    {
        char pattern[] = "/tmp/fuzz-help-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            std::abort();
        m_strNative = pattern;
        Write("index.htm", HOME);
    }
    ~CScratchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_strNative, ec);
    }

    void Write(const char* name, std::string_view bytes) const
    {
        std::FILE* file = std::fopen((m_strNative + "/" + name).c_str(), "wb");
        if (file == nullptr)
            std::abort();
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // A project file and a contents of a few lines each.
    SetDefaultMaxLen(argc, argv, 2048);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CScratchFolder folder;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t nSplit = input.find('\0');
    const std::string_view project = input.substr(0, nSplit);
    const std::string_view contents =
        nSplit == std::string_view::npos ? std::string_view() : input.substr(nSplit + 1);
    folder.Write("Book.hhp", project);
    folder.Write("Book.hhc", contents);

    CFolderHelpBook book;
    std::string error;
    if (!book.OpenFolder(folder.m_strNative, error))
        return 0;
    // Whatever is read is one of the folder's three files.
    auto read = [&](std::string_view path) {
        std::string bytes;
        if (book.ReadPage(path, bytes) && bytes != project && bytes != contents && bytes != HOME)
            __builtin_trap();
    };
    read(book.GetDefaultTopic());
    auto walk = [&read](const std::vector<CSitemapEntry>& entries, auto& self) -> void {
        for (const CSitemapEntry& entry : entries) {
            for (const std::string& local : entry.m_vecLocal)
                read(local);
            self(entry.m_children, self);
        }
    };
    walk(book.GetContents(), walk);
    walk(book.GetIndex(), walk);
    return 0;
}
