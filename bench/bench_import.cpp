// Imports a header tree (by default the wxWidgets 3.2 headers of wx3.2-headers) as one
// chapter that lists every header, and scans+parses them from memory. Reports
// bytes per second, the classes and functions found and the peak resident
// size.
//
//   bench_import [--tree=/usr/include/wx-3.2] [benchmark options]
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "VortanParser/VortanParser.h"
#include "model/ContTreeNodeManual.h"
#include "platform/FileSystem.h"
#include "platform/PlatformPath.h"

namespace {

// Measures the import of a header tree in three ways: from disk into an empty chapter, again over
// a filled one, and scanning plus parsing from memory. All three use one header set, loaded on the
// first GetHeaders call and kept for the process, so main must store the tree option before a
// benchmark runs. Throughput comes from that set's byte count, so every iteration has to handle
// the whole set exactly once.
std::string g_strTree = "/usr/include/wx-3.2";

struct CHeaderSet
{
    // Parallel to m_texts: index i names the same file in both, which BM_ScanParse relies on.
    std::vector<std::string> m_modelPaths;
    std::vector<std::string> m_texts;
    std::int64_t m_nBytes = 0;
};

const CHeaderSet& GetHeaders()
{
    static const CHeaderSet headers = [] {
        CHeaderSet set;
        std::vector<std::string> native;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(g_strTree, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (ec)
                break;
            if (it->is_regular_file() && it->path().extension() == ".h")
                native.push_back(it->path().string());
        }
        // Directory iteration has no specified order; sorting gives the chapter the same file
        // order on each run.
        std::sort(native.begin(), native.end());
        for (const std::string& path : native) {
            std::string model;
            std::string text;
            // A file whose path does not convert or whose text cannot be read within the parser's
            // size limit is left out of paths, texts and byte count alike.
            if (!FromNativePath(path, model) ||
                !ReadTextFile(model, text, CVortanParser::MAX_SOURCE_BYTES))
                continue;
            // The size is added before the text is moved away, as a moved-from string no longer
            // has a dependable length.
            set.m_nBytes += static_cast<std::int64_t>(text.size());
            set.m_modelPaths.push_back(std::move(model));
            set.m_texts.push_back(std::move(text));
        }
        return set;
    }();
    return headers;
}

void CountNodes(const CContTreeNode& node, int& classes, int& functions)
{
    for (const auto& child : node.GetChildren()) {
        if (child->GetKind() == NODE_KIND_CLASS)
            ++classes;
        else if (child->GetKind() == NODE_KIND_FUNCTION)
            ++functions;
        // Descends into children of every kind, so nested classes and their functions count too;
        // the node first passed in is not counted itself.
        CountNodes(*child, classes, functions);
    }
}

void ReportCounters(benchmark::State& state, const CContTreeNodeManual& chapter)
{
    const CHeaderSet& headers = GetHeaders();
    int classes = 0;
    int functions = 0;
    CountNodes(chapter, classes, functions);
    struct rusage usage
    {
    };
    getrusage(RUSAGE_SELF, &usage);
    state.SetBytesProcessed(state.iterations() * headers.m_nBytes);
    state.counters["files"] = static_cast<double>(headers.m_modelPaths.size());
    state.counters["classes"] = classes;
    state.counters["functions"] = functions;
    // Linux gives ru_maxrss in kilobytes, so 204800 reads as 200 MB. It is the peak of the whole
    // process, so a benchmark also shows the peak of those run before it.
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::unique_ptr<CContTreeNodeManual> MakeChapter()
{
    auto chapter = std::make_unique<CContTreeNodeManual>();
    for (const std::string& path : GetHeaders().m_modelPaths)
        chapter->GetSourceFiles().push_back({1, path});
    return chapter;
}

// The whole import: read every file, scan, parse, sweep and sort.
void BM_Import(benchmark::State& state)
{
    if (GetHeaders().m_modelPaths.empty()) {
        state.SkipWithError("no headers found below the tree");
        return;
    }
    std::unique_ptr<CContTreeNodeManual> chapter;
    for (auto _ : state) {
        state.PauseTiming();
        // The assignment also frees the previous iteration's tree, which therefore stays outside
        // the measured time.
        chapter = MakeChapter();
        state.ResumeTiming();
        chapter->ImportSources({});
    }
    ReportCounters(state, *chapter);
}
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->UseRealTime();

// Importing again over the nodes of the last import, as after a file change.
void BM_Reimport(benchmark::State& state)
{
    if (GetHeaders().m_modelPaths.empty()) {
        state.SkipWithError("no headers found below the tree");
        return;
    }
    auto chapter = MakeChapter();
    // This untimed import fills the chapter, so even the first measured pass meets existing nodes.
    chapter->ImportSources({});
    for (auto _ : state)
        chapter->ImportSources({});
    ReportCounters(state, *chapter);
}
BENCHMARK(BM_Reimport)->Unit(benchmark::kMillisecond)->UseRealTime();

// Scanning and parsing alone: the texts are in memory already.
void BM_ScanParse(benchmark::State& state)
{
    const CHeaderSet& headers = GetHeaders();
    if (headers.m_modelPaths.empty()) {
        state.SkipWithError("no headers found below the tree");
        return;
    }
    std::unique_ptr<CContTreeNodeManual> chapter;
    for (auto _ : state) {
        state.PauseTiming();
        // The chapter gets no source file list here, because ParseBuffer is handed each text and
        // path directly.
        chapter = std::make_unique<CContTreeNodeManual>();
        state.ResumeTiming();
        for (std::size_t i = 0; i < headers.m_texts.size(); ++i) {
            // Each file gets its own parser, while all of them share the one chapter.
            CVortanParser parser(*chapter);
            parser.ParseBuffer(headers.m_texts[i], headers.m_modelPaths[i]);
        }
    }
    ReportCounters(state, *chapter);
}
BENCHMARK(BM_ScanParse)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Our own option goes before benchmark's parsing, which rejects unknown ones.
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const char* prefix = "--tree=";
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0)
            g_strTree = argv[i] + std::strlen(prefix);
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    // Initialize has removed the options it knows and lowered count, so anything left beyond the
    // program name is an error.
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
