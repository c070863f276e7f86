// The whole build of a project whose one chapter lists every header of a tree,
// and the import of a large tree in shares, through the same core operations
// as `quillmate-cli build` and `quillmate-cli import`:
//
//   BM_FirstBuild     new project, import, every page, help files, save
//   BM_NoopRebuild    the same again on the built project, nothing changed
//   BM_ImportAlone    the import of that project alone
//   BM_ImportShare/N  every N-th header of the big tree in one chapter, import
//
//   bench_build [--tree=DIR] [--big-tree=DIR] [--work=DIR] [benchmark options]
//
// --tree defaults to the wxWidgets 3.2 headers, --big-tree to /usr/include. Run with
// --benchmark_repetitions=N --benchmark_enable_random_interleaving=true so
// that each benchmark's runs alternate with its peers' (bench/run.sh does).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "helpfiles/HelpFiles.h"
#include "model/ContTreeNodeManual.h"
#include "model/PagePrestat.h"
#include "platform/FileSystem.h"
#include "platform/PlatformPath.h"
#include "project/ContentsCommands.h"
#include "project/QuillmateDoc.h"

namespace {

std::string g_strTree = "/usr/include/wx-3.2";
std::string g_strBigTree = "/usr/include";
std::string g_strWork;

struct CHeaderList
{
    std::vector<std::string> m_native;
    std::int64_t m_nBytes = 0;
};

// Every ".h" file below `root`, sorted by path.
CHeaderList FindHeaders(const std::string& root)
{
    CHeaderList list;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".h")
            list.m_native.push_back(it->path().string());
    }
    std::sort(list.m_native.begin(), list.m_native.end());
    for (const std::string& path : list.m_native)
        list.m_nBytes += static_cast<std::int64_t>(std::filesystem::file_size(path, ec));
    return list;
}

const CHeaderList& GetTreeHeaders()
{
    static const CHeaderList list = FindHeaders(g_strTree);
    return list;
}

const CHeaderList& GetBigTreeHeaders()
{
    static const CHeaderList list = FindHeaders(g_strBigTree);
    return list;
}

std::string ToModel(const std::string& native)
{
    std::string model;
    FromNativePath(native, model);
    return model;
}

double PeakRssMb()
{
    struct rusage usage
    {
    };
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void CountNodes(const CContTreeNode& node, int& classes, int& functions)
{
    for (const auto& child : node.GetChildren()) {
        if (child->GetKind() == NODE_KIND_CLASS)
            ++classes;
        else if (child->GetKind() == NODE_KIND_FUNCTION)
            ++functions;
        CountNodes(*child, classes, functions);
    }
}

void ReportTree(benchmark::State& state, const CContTreeNode& chapter, std::size_t nFiles)
{
    int classes = 0;
    int functions = 0;
    CountNodes(chapter, classes, functions);
    state.counters["files"] = static_cast<double>(nFiles);
    state.counters["classes"] = classes;
    state.counters["functions"] = functions;
    state.counters["peak_rss_MB"] = PeakRssMb();
}

// A new project "Bench" in `folder` whose chapter "Headers" lists every header
// of the tree relative to the tree as source root, saved.
std::unique_ptr<CQuillmateDoc> NewProject(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    auto doc = std::make_unique<CQuillmateDoc>();
    std::string error;
    if (!doc->OnNewDocument(ToModel(folder), "Bench", ToModel(g_strTree), error)) {
        std::fprintf(stderr, "cannot create the project in %s: %s\n", folder.c_str(),
                     error.c_str());
        return nullptr;
    }
    auto chapter = std::make_unique<CContTreeNodeManual>();
    chapter->SetTitle("Headers");
    const std::size_t rootLength = g_strTree.size() + 1;
    for (const std::string& native : GetTreeHeaders().m_native)
        chapter->GetSourceFiles().push_back({1, ToModel(native.substr(rootLength))});
    chapter->SetParent(doc->GetRoot());
    doc->GetRoot()->AddChild(std::move(chapter));
    if (!doc->DoFileSave(error)) {
        std::fprintf(stderr, "cannot save the project: %s\n", error.c_str());
        return nullptr;
    }
    return doc;
}

// What `quillmate-cli build` does once the project is open.
bool Build(CQuillmateDoc& doc)
{
    // as `quillmate-cli build`: the pages are looked at during the import
    CPagePrestat ahead(*doc.GetRoot(), doc.GetDocFilesFolder());
    CContentsCommands::ImportChapter(
        doc, *static_cast<CContTreeNodeManual*>(doc.GetRoot()->GetChild(0)));
    std::optional<std::uint64_t> inputs;
    CContentsCommands::GenerateDocuments(&doc, doc.GetRoot(), nullptr, &inputs, &ahead);
    const bool bHelpFiles = CHelpFiles::Generate(doc, inputs);
    std::string error;
    return doc.DoFileSave(error) && bHelpFiles;
}

std::string WorkFolder(const char* name)
{
    return g_strWork + "/" + name;
}

bool CheckTree(benchmark::State& state, const CHeaderList& headers, const std::string& root)
{
    if (headers.m_native.empty()) {
        state.SkipWithError(("no headers below " + root).c_str());
        return false;
    }
    return true;
}

void BM_FirstBuild(benchmark::State& state)
{
    if (!CheckTree(state, GetTreeHeaders(), g_strTree))
        return;
    std::unique_ptr<CQuillmateDoc> doc;
    for (auto _ : state) {
        state.PauseTiming();
        doc.reset();
        doc = NewProject(WorkFolder("first"));
        state.ResumeTiming();
        if (!doc || !Build(*doc)) {
            state.SkipWithError("the build failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * GetTreeHeaders().m_nBytes);
    ReportTree(state, *doc->GetRoot(), GetTreeHeaders().m_native.size());
}
BENCHMARK(BM_FirstBuild)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The built project, opened once per process and shared by the two below.
CQuillmateDoc* GetBuiltProject()
{
    static std::unique_ptr<CQuillmateDoc> doc = [] {
        std::unique_ptr<CQuillmateDoc> built = NewProject(WorkFolder("rebuild"));
        if (built && !Build(*built))
            built.reset();
        return built;
    }();
    return doc.get();
}

void BM_NoopRebuild(benchmark::State& state)
{
    if (!CheckTree(state, GetTreeHeaders(), g_strTree))
        return;
    CQuillmateDoc* doc = GetBuiltProject();
    if (doc == nullptr) {
        state.SkipWithError("the first build failed");
        return;
    }
    for (auto _ : state) {
        if (!Build(*doc)) {
            state.SkipWithError("the build failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * GetTreeHeaders().m_nBytes);
    ReportTree(state, *doc->GetRoot(), GetTreeHeaders().m_native.size());
}
BENCHMARK(BM_NoopRebuild)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_ImportAlone(benchmark::State& state)
{
    if (!CheckTree(state, GetTreeHeaders(), g_strTree))
        return;
    CQuillmateDoc* doc = GetBuiltProject();
    if (doc == nullptr) {
        state.SkipWithError("the first build failed");
        return;
    }
    auto* chapter = static_cast<CContTreeNodeManual*>(doc->GetRoot()->GetChild(0));
    for (auto _ : state)
        CContentsCommands::ImportChapter(*doc, *chapter);
    state.SetBytesProcessed(state.iterations() * GetTreeHeaders().m_nBytes);
    ReportTree(state, *chapter, GetTreeHeaders().m_native.size());
}
BENCHMARK(BM_ImportAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Every N-th header in the order of their sizes, so that each share holds
// 1/N of the files and about 1/N of the bytes, with headers of every size.
void BM_ImportShare(benchmark::State& state)
{
    const CHeaderList& headers = GetBigTreeHeaders();
    if (!CheckTree(state, headers, g_strBigTree))
        return;
    const auto step = static_cast<std::size_t>(state.range(0));
    std::vector<std::pair<std::int64_t, std::string>> bySize;
    std::error_code ec;
    for (const std::string& native : headers.m_native)
        bySize.emplace_back(static_cast<std::int64_t>(std::filesystem::file_size(native, ec)),
                            native);
    std::sort(bySize.begin(), bySize.end());
    std::vector<std::string> paths;
    std::int64_t nBytes = 0;
    for (std::size_t i = 0; i < bySize.size(); i += step) {
        paths.push_back(ToModel(bySize[i].second));
        nBytes += bySize[i].first;
    }
    // The chapter lists them in path order, as a person would add them.
    std::sort(paths.begin(), paths.end());
    std::unique_ptr<CContTreeNodeManual> chapter;
    for (auto _ : state) {
        state.PauseTiming();
        chapter = std::make_unique<CContTreeNodeManual>();
        for (const std::string& path : paths)
            chapter->GetSourceFiles().push_back({1, path});
        state.ResumeTiming();
        chapter->ImportSources({});
        state.PauseTiming();
        chapter.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * nBytes);
    state.counters["files"] = static_cast<double>(paths.size());
    state.counters["MB"] = static_cast<double>(nBytes) / 1e6;
    state.counters["peak_rss_MB"] = PeakRssMb();
}
BENCHMARK(BM_ImportShare)
    ->Arg(4)
    ->Arg(2)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Our own options go before benchmark's parsing, which rejects unknown ones.
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const struct
        {
            const char* prefix;
            std::string* value;
        } options[] = {
            {"--tree=", &g_strTree}, {"--big-tree=", &g_strBigTree}, {"--work=", &g_strWork}};
        bool bOurs = false;
        for (const auto& option : options) {
            if (std::strncmp(argv[i], option.prefix, std::strlen(option.prefix)) == 0) {
                *option.value = argv[i] + std::strlen(option.prefix);
                bOurs = true;
            }
        }
        if (!bOurs)
            args.push_back(argv[i]);
    }
    while (g_strTree.size() > 1 && g_strTree.back() == '/')
        g_strTree.pop_back();
    std::error_code ec;
    bool bOwnWork = false;
    if (g_strWork.empty()) {
        char pattern[] = "/tmp/quillmate-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            std::perror("mkdtemp");
            return 1;
        }
        g_strWork = pattern;
        bOwnWork = true;
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (bOwnWork)
        std::filesystem::remove_all(g_strWork, ec);
    return 0;
}
