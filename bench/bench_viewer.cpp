// The help viewer on a large book: a generated help folder shaped like an API
// reference (classes of fifty members each, every member in the contents and
// the keyword index), opened as the desktop program opens a book.
//
//   BM_ViewerOpen/N     from the viewer's construction to its window shown
//                       and painted with the contents, index and home page
//                       of an N-entry book
//   BM_ViewerFindPage/N the contents following a page shown from the index
//                       (the page deepest in the tree)
//   BM_ViewerFilter/N   the index filtered by one typed keyword
//   BM_ViewerOpenBook   BM_ViewerOpen on the book given by --book=PATH (a
//                       .chm or a help folder), when one is given
//
// The window runs on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise.
//
//   bench_viewer [--book=PATH] [benchmark options]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QSettings>

#include "BenchWorkFolder.h"
#include "HelpViewerWnd.h"

namespace {

std::string g_strWork;
QString g_strBook;
constexpr int MEMBERS_PER_CLASS = 50;

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string SitemapItem(const std::string& name, const std::string& local)
{
    return "<LI> <OBJECT type=\"text/sitemap\">\n<param name=\"Name\" value=\"" + name +
           "\">\n<param name=\"Local\" value=\"" + local + "\">\n</OBJECT>\n";
}

// The folder of an N-entry book (made once per size).
QString MakeBook(int nEntries)
{
    namespace fs = std::filesystem;
    const fs::path folder = g_strWork + "/book" + std::to_string(nEntries);
    if (fs::exists(folder / "Book.hhp"))
        return QString::fromStdString(folder.string());
    fs::create_directories(folder / "classes");
    WriteFile(folder / "Book.hhp", "[OPTIONS]\nContents file=Book.hhc\nIndex file=Book.hhk\n"
                                   "Default topic=index.htm\nTitle=Bench\n");
    WriteFile(folder / "index.htm", "<html><head><title>Bench</title></head>"
                                    "<body><p>The reference.</p></body></html>");
    std::string contents = "<HTML><BODY><UL>\n";
    std::string index = "<HTML><BODY><UL>\n";
    const int nClasses = (nEntries + MEMBERS_PER_CLASS - 1) / MEMBERS_PER_CLASS;
    for (int c = 0; c < nClasses; ++c) {
        const std::string cls = "wxClass" + std::to_string(c);
        const std::string page = "classes\\" + cls + ".htm";
        contents += SitemapItem(cls, page) + "<UL>\n";
        for (int m = 1; m < MEMBERS_PER_CLASS; ++m) {
            const std::string member = "Member" + std::to_string(m);
            const std::string local = "classes\\" + cls + "\\" + member + ".htm";
            contents += SitemapItem(member, local);
            index += SitemapItem(member, local);
        }
        contents += "</UL>\n";
        if (c == nClasses - 1) {
            fs::create_directories(folder / "classes" / cls);
            for (int m = 1; m < MEMBERS_PER_CLASS; ++m)
                WriteFile(folder / "classes" / cls / ("Member" + std::to_string(m) + ".htm"),
                          "<html><body><p>A member.</p></body></html>");
        }
        index += SitemapItem(cls, page);
    }
    WriteFile(folder / "Book.hhc", contents + "</UL></BODY></HTML>\n");
    WriteFile(folder / "Book.hhk", index + "</UL></BODY></HTML>\n");
    return QString::fromStdString(folder.string());
}

void OpenAndShow(benchmark::State& state, const QString& book)
{
    for (auto _ : state) {
        auto* viewer = new CHelpViewerWnd;
        if (!viewer->OpenBook(book)) {
            delete viewer;
            state.SkipWithError("the book could not be opened");
            return;
        }
        viewer->show();
        viewer->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        delete viewer;
        state.ResumeTiming();
    }
}

void BM_ViewerOpen(benchmark::State& state)
{
    OpenAndShow(state, MakeBook(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ViewerOpen)->Arg(10000)->Arg(25000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ViewerFindPage(benchmark::State& state)
{
    const int nEntries = static_cast<int>(state.range(0));
    const QString book = MakeBook(nEntries);
    CHelpViewerWnd viewer;
    if (!viewer.OpenBook(book)) {
        state.SkipWithError("the book could not be opened");
        return;
    }
    viewer.show();
    QApplication::processEvents();
    const int nLast = (nEntries + MEMBERS_PER_CLASS - 1) / MEMBERS_PER_CLASS - 1;
    const std::string deepest = "classes\\wxClass" + std::to_string(nLast) + "\\Member" +
                                std::to_string(MEMBERS_PER_CLASS - 1) + ".htm";
    for (auto _ : state) {
        viewer.ShowPage(deepest);
        viewer.GoHome();
    }
}
BENCHMARK(BM_ViewerFindPage)->Arg(10000)->Arg(25000)->Unit(benchmark::kMillisecond);

void BM_ViewerFilter(benchmark::State& state)
{
    const QString book = MakeBook(static_cast<int>(state.range(0)));
    CHelpViewerWnd viewer;
    if (!viewer.OpenBook(book)) {
        state.SkipWithError("the book could not be opened");
        return;
    }
    viewer.show();
    QApplication::processEvents();
    for (auto _ : state) {
        viewer.FilterIndex(QStringLiteral("member4"));
        viewer.FilterIndex(QString());
    }
}
BENCHMARK(BM_ViewerFilter)->Arg(10000)->Arg(25000)->Unit(benchmark::kMillisecond);

void BM_ViewerOpenBook(benchmark::State& state)
{
    if (g_strBook.isEmpty()) {
        state.SkipWithError("no --book=PATH given");
        return;
    }
    OpenAndShow(state, g_strBook);
}
BENCHMARK(BM_ViewerOpenBook)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--book=", 7) == 0)
            g_strBook = QString::fromLocal8Bit(argv[i] + 7);
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;

    // The settings store and the last-used folders stay inside the work folder.
    g_strWork = MakeBenchWorkFolder("/tmp/quillmate-viewer-XXXXXX");
    if (g_strWork.empty())
        return 1;

    int qtArgc = 1;
    char name[] = "bench_viewer";
    char* qtArgv[] = {name, nullptr};
    {
        QApplication application(qtArgc, qtArgv);
        QApplication::setOrganizationName(QStringLiteral("Fernhollow"));
        QApplication::setApplicationName(QStringLiteral("QuillmateBench"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(g_strWork + "/settings"));
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    std::error_code ec;
    std::filesystem::remove_all(g_strWork, ec);
    return 0;
}
