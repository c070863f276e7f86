#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Web help: a static site made from a help book's folder (the pages, the
// contents and the keyword index, whoever wrote them), readable in any
// browser, from a web server or straight from the disk.
//
// Every file of the book (pages, pictures, style sheets; not the help
// project, contents, index or compiled book, nor hidden files) goes to the
// same relative path in the site. Pages are converted to UTF-8 from the
// charset they declare (GB2312/GBK when they declare none) and get the
// site's frame: title and search on top, the contents tree and the index on
// the left, breadcrumb and previous/next around the page. Nothing outside the
// book's folder is read (links are not followed), and every file is written
// whole and never through a link.
//
// A record in the site (CSiteRecord) makes a second writing of an unchanged
// book a look at the file stamps only, limits rewriting to the files whose
// bytes change, and removes a file the book lost only when the site wrote it
// and it is as the site left it; anything else in the folder is left and
// named in the Log.
//
// After writing, every contents and index target must be a file of the site
// (an error otherwise) and every relative link of a page should resolve (a
// warning otherwise). Log lines go to the log sink as they come.
class CSiteWriter
{
public:
    // How a caller follows a writing. Each member may be empty.
    struct SHooks
    {
        // Every Log line (GB2312, no line end); empty: the log sink. Called
        // on the thread that called Write.
        std::function<void(std::string_view)> log;
        // Files of the book published so far, of all; from any of the
        // writer's threads.
        std::function<void(std::size_t, std::size_t)> progress;
        // Asked between files, from any of the writer's threads: true stops
        // the writing. Every file written so far is whole and recorded; the
        // rest of the site stays as it was, and nothing is removed.
        std::function<bool()> cancelled;
    };

    struct SResult
    {
        bool bOk = false;
        bool bCancelled = false;
        bool bUnchanged = false; // nothing was looked at beyond the stamps
        int nWritten = 0;
        int nUnchanged = 0;
        int nRemoved = 0;
        // "PAGE: broken link to TARGET" (UTF-8), for standard error.
        std::vector<std::string> brokenLinks;
    };

    // Native paths: the book's folder ("DocFiles") and the site's folder,
    // which is created when missing and may not lie inside the book's.
    static SResult Write(const std::string& nativeBook, const std::string& nativeSite,
                         const SHooks& hooks = {});

    // The site's own files go to the folder "_site" inside it, and its home
    // page is "index.html"; a file of the book with one of those names is
    // left out (and named in the Log).
};
