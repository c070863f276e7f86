// The desktop program against the command line on the same chapter (every
// header of a tree, by default the wxWidgets 3.2 headers):
//
//   BM_DesktopImport    Node properties on the chapter, confirmed as it is:
//                       the import with the Log pane, the Cancel button and
//                       the contents tree rebuilt, in the main window
//   BM_CliImport        the same import with the command line's log output
//   BM_DesktopGenerate  Generate documents on the selected chapter
//   BM_CliGenerate      the same generation with the command line's output
//
// Each side has its own copy of the project, so that the page times one
// side records never make the other refuse a page. The main window runs on
// the offscreen platform unless QT_QPA_PLATFORM says otherwise; the command
// line's output goes to /dev/null.
//
//   bench_desktop [--tree=DIR] [benchmark options]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QTimer>
#include <QTreeWidget>

#include "AppText.h"
#include "BenchWorkFolder.h"
#include "CliLogSink.h"
#include "CommandIds.h"
#include "ContentsTreeView.h"
#include "CurrentProject.h"
#include "GbText.h"
#include "MainFrm.h"
#include "NodePropertyDlg.h"
#include "Quillmate.h"
#include "model/ContTreeNodeManual.h"
#include "platform/PlatformPath.h"
#include "project/ContentsCommands.h"
#include "project/QuillmateDoc.h"

namespace {

std::string g_strTree = "/usr/include/wx-3.2";
std::string g_strWork;
CQuillmateApp* g_pApp = nullptr;
CQuillmateDoc* g_pDesktopDoc = nullptr;
std::unique_ptr<CQuillmateDoc> g_pCliDoc;

std::string ToModel(const std::string& native)
{
    std::string model;
    FromNativePath(native, model);
    return model;
}

// A saved project "Bench" below `location` whose chapter "Headers" lists every
// header of the tree; the native path of its project file.
std::string MakeProject(const std::string& location)
{
    std::vector<std::string> headers;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(g_strTree, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".h")
            headers.push_back(it->path().string().substr(g_strTree.size() + 1));
    }
    std::sort(headers.begin(), headers.end());
    std::filesystem::create_directories(location, ec);
    CQuillmateDoc doc;
    std::string error;
    if (headers.empty() ||
        !doc.OnNewDocument(ToModel(location), "Bench", ToModel(g_strTree), error))
        return {};
    auto chapter = std::make_unique<CContTreeNodeManual>();
    chapter->SetTitle("Headers");
    for (const std::string& header : headers)
        chapter->GetSourceFiles().push_back({1, ToModel(header)});
    chapter->SetParent(doc.GetRoot());
    doc.GetRoot()->AddChild(std::move(chapter));
    if (!doc.DoFileSave(error))
        return {};
    return location + "/Bench/Bench.qmp";
}

CContTreeNodeManual* Chapter(CQuillmateDoc& doc)
{
    return static_cast<CContTreeNodeManual*>(doc.GetRoot()->GetChild(0));
}

void SelectChapter()
{
    QTreeWidget* tree = g_pApp->GetMainFrame()->GetContentsView();
    QTreeWidgetItem* item = tree->topLevelItem(0);
    tree->clearSelection();
    tree->setCurrentItem(item);
    item->setSelected(true);
}

void Trigger(int nId)
{
    g_pApp->GetMainFrame()->UpdateCommandUI();
    g_pApp->GetMainFrame()->GetAction(nId)->trigger();
}

// Confirms the node property dialog as soon as it shows.
void ConfirmNextPropertyDialog()
{
    auto* timer = new QTimer;
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        auto* dialog = qobject_cast<CNodePropertyDlg*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (button->text() == FromGb(TXT_BTN_OK) && button->isVisible()) {
                button->click();
                return;
            }
        }
        dialog->accept();
    });
    timer->start();
}

// What the program does in answer to a command once its handler returned
// (the page status and the panes refresh on zero-time timers) is part of it.
void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void DesktopImport()
{
    MakeCurrentDoc(g_pDesktopDoc);
    SelectChapter();
    ConfirmNextPropertyDialog();
    Trigger(ID_NODE_PROPERTY);
    Settle();
}

void CliImport()
{
    std::ofstream out("/dev/null");
    CCliLogSink log(out);
    CContentsCommands::ImportChapter(*g_pCliDoc, *Chapter(*g_pCliDoc));
}

void DesktopGenerate()
{
    MakeCurrentDoc(g_pDesktopDoc);
    SelectChapter();
    Trigger(ID_GENERATE_DOC);
    Settle();
}

void CliGenerate()
{
    std::ofstream out("/dev/null");
    CCliLogSink log(out);
    CContentsCommands::GenerateDocuments(g_pCliDoc.get(), Chapter(*g_pCliDoc));
}

// After each command-line run, outside its time, the desktop project is made
// current again and the window settles: the main window's pending work is
// neither side's, and only sharing one process makes it.
void RestoreDesktop()
{
    MakeCurrentDoc(g_pDesktopDoc);
    Settle();
}

template <void (*Run)(), bool bCli> void BM_Run(benchmark::State& state)
{
    if (g_pDesktopDoc == nullptr || !g_pCliDoc) {
        state.SkipWithError("the projects could not be made");
        return;
    }
    for (auto _ : state) {
        Run();
        if (bCli) {
            state.PauseTiming();
            RestoreDesktop();
            state.ResumeTiming();
        }
    }
    state.counters["pages_or_nodes"] = static_cast<double>(Chapter(*g_pCliDoc)->GetChildCount());
}

void BM_DesktopImport(benchmark::State& state)
{
    BM_Run<DesktopImport, false>(state);
}
void BM_CliImport(benchmark::State& state)
{
    BM_Run<CliImport, true>(state);
}
void BM_DesktopGenerate(benchmark::State& state)
{
    BM_Run<DesktopGenerate, false>(state);
}
void BM_CliGenerate(benchmark::State& state)
{
    BM_Run<CliGenerate, true>(state);
}
BENCHMARK(BM_DesktopImport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_CliImport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_DesktopGenerate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_CliGenerate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const char* prefix = "--tree=";
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0)
            g_strTree = argv[i] + std::strlen(prefix);
        else
            args.push_back(argv[i]);
    }
    while (g_strTree.size() > 1 && g_strTree.back() == '/')
        g_strTree.pop_back();
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;

    // The settings store and the last-used folders stay inside the work folder.
    g_strWork = MakeBenchWorkFolder("/tmp/quillmate-desktop-XXXXXX");
    if (g_strWork.empty())
        return 1;

    int qtArgc = 1;
    char name[] = "bench_desktop";
    char* qtArgv[] = {name, nullptr};
    int result = 0;
    {
        QApplication application(qtArgc, qtArgv);
        QApplication::setOrganizationName(QStringLiteral("Fernhollow"));
        QApplication::setApplicationName(QStringLiteral("QuillmateBench"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(g_strWork + "/settings"));

        const std::string desktopProject = MakeProject(g_strWork + "/desktop");
        const std::string cliProject = MakeProject(g_strWork + "/cli");
        auto app = std::make_unique<CQuillmateApp>();
        g_pApp = app.get();
        if (!desktopProject.empty() && !cliProject.empty() && app->InitInstance() &&
            app->OpenDocumentFile(QString::fromStdString(desktopProject), &g_pDesktopDoc) != 0) {
            g_pCliDoc = std::make_unique<CQuillmateDoc>();
            std::string error;
            if (!g_pCliDoc->OnOpenDocument(ToModel(cliProject), error))
                g_pCliDoc.reset();
        }
        if (g_pDesktopDoc != nullptr && g_pCliDoc) {
            // Both sides start from an imported chapter with its pages written.
            DesktopImport();
            CliImport();
            DesktopGenerate();
            CliGenerate();
        } else {
            std::fprintf(stderr, "the projects could not be made or opened\n");
            result = 1;
        }
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();

        g_pCliDoc.reset();
        for (const auto& doc : app->GetDocuments())
            doc->SetModifiedFlag(false);
        app->CloseAllDocuments();
        app.reset();
        g_pApp = nullptr;
    }
    std::error_code ec;
    std::filesystem::remove_all(g_strWork, ec);
    return result;
}
