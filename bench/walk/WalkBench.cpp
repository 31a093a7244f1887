#include <pathpicker/picker/PathListWalk.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace pathpicker;

namespace
{
// What a file dialog hands back for a selection in one folder. The old form
// separates with spaces, so its dialogs give short names.
const char kLongDirectory[] = "C:\\Documents and Settings\\user\\My Documents\\Reports";
const char kShortDirectory[] = "C:\\DOCUME~1\\user\\MYDOCU~1\\Reports";
const char kRootDirectory[] = "C:\\";

enum Directory
{
    LongDirectory,
    ShortDirectory,
    RootDirectory
};

const char* DirectoryText(Directory directory)
{
    switch (directory)
    {
    case LongDirectory:
        return kLongDirectory;
    case ShortDirectory:
        return kShortDirectory;
    case RootDirectory:
        break;
    }
    return kRootDirectory;
}

// A single-byte code page: the walk still asks about every byte.
bool NoLeadByte(unsigned char)
{
    return false;
}

// The same answer, counting the questions: the test is a plain function, so the count lives
// here.
long g_leadByteQuestions = 0;

bool CountedNoLeadByte(unsigned char)
{
    ++g_leadByteQuestions;
    return false;
}

std::string NameOf(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "report-%05d.txt", i);
    return name;
}

// Explorer form: directory NUL name NUL ... name NUL NUL. Old form: the same
// with spaces between the entries and one NUL at the end.
std::string MakeList(int names, bool explorer, Directory directory = LongDirectory)
{
    const char separator = explorer ? '\0' : ' ';
    std::string list = DirectoryText(directory);
    for (int i = 0; i < names; ++i)
    {
        list += separator;
        list += NameOf(i);
    }
    list += '\0';
    if (explorer)
        list += '\0';
    return list;
}

void SetNameRate(benchmark::State& state, int names)
{
    state.counters["names"] = names;
    // Shown in seconds with an SI prefix: 40n is 40 ns per name.
    state.counters["per_name"] = benchmark::Counter(
        names, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The least any walk must do: find where every name ends.
void Strlen(benchmark::State& state)
{
    const int names = int(state.range(0));
    const std::string list = MakeList(names, true);
    for (auto _ : state)
    {
        const char* p = list.c_str();
        std::size_t total = 0;
        for (std::size_t n = std::strlen(p); n != 0; n = std::strlen(p))
        {
            total += n;
            p += n + 1;
        }
        benchmark::DoNotOptimize(total);
    }
    SetNameRate(state, names);
}

// Strlen plus making every full path as a new string: what the walk's result
// costs by itself, to tell it apart from the walking.
void StrlenAndJoin(benchmark::State& state)
{
    const int names = int(state.range(0));
    const std::string list = MakeList(names, true);
    for (auto _ : state)
    {
        const char* directory = list.c_str();
        const std::size_t directoryLength = std::strlen(directory);
        const char* p = directory + directoryLength + 1;
        for (std::size_t n = std::strlen(p); n != 0; n = std::strlen(p))
        {
            std::string path(directory, directoryLength);
            path += '\\';
            path.append(p, n);
            benchmark::DoNotOptimize(path.data());
            p += n + 1;
        }
    }
    SetNameRate(state, names);
}

// What a walk with the same lead-byte test could come down to: the directory read once per
// list, every name's bytes tested once, one new string per path.
void SingleScan(benchmark::State& state)
{
    const int names = int(state.range(0));
    const std::string list = MakeList(names, true);
    const LeadByteTest isLeadByte = NoLeadByte;
    const auto end = [&](std::size_t i)
    {
        while (list[i] != '\0')
            i += isLeadByte(static_cast<unsigned char>(list[i])) && list[i + 1] != '\0' ? 2 : 1;
        return i;
    };
    for (auto _ : state)
    {
        const std::size_t directoryEnd = end(0);
        const bool separatorAtEnd = directoryEnd != 0 && list[directoryEnd - 1] == '\\';
        for (std::size_t p = directoryEnd + 1; list[p] != '\0';)
        {
            const std::size_t nameEnd = end(p);
            std::string path(list.data(), directoryEnd);
            if (!separatorAtEnd)
                path += '\\';
            path.append(list, p, nameEnd - p);
            benchmark::DoNotOptimize(path.data());
            p = nameEnd + 1;
        }
    }
    SetNameRate(state, names);
}

// The picker's loop: from the start position to the last path, finding each path's pieces
// and, when joining, making each path a string of its own as GetNextPathName does. Gives the
// number of paths.
int WalkList(const std::string& list, std::uint32_t flags, LeadByteTest isLeadByte, bool join)
{
    int walked = 0;
    std::optional<std::size_t> position = 0;
    while (position)
    {
        if (join)
        {
            const picker::PathStep step = picker::NextPathName(list, flags, *position, isLeadByte);
            benchmark::DoNotOptimize(step.path.data());
            position = step.next;
        }
        else
        {
            const picker::PathPieces pieces =
                picker::NextPathPieces(list, flags, *position, isLeadByte);
            benchmark::DoNotOptimize(pieces);
            position = pieces.next;
        }
        ++walked;
    }
    return walked;
}

void WalkCase(benchmark::State& state, bool join)
{
    const int names = int(state.range(0));
    const bool explorer = state.range(1) != 0;
    const auto directory = Directory(state.range(2));
    const std::string list = MakeList(names, explorer, directory);
    const std::uint32_t flags =
        picker::kAllowMultiSelectFlag | (explorer ? picker::kExplorerFlag : 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(WalkList(list, flags, NoLeadByte, join));

    // Outside the timing: how many bytes the walk looks at for each name.
    g_leadByteQuestions = 0;
    if (WalkList(list, flags, CountedNoLeadByte, join) != names)
        state.SkipWithError("the walk gave a different number of paths than the list holds");
    SetNameRate(state, names);
    state.counters["tests_per_name"] = double(g_leadByteQuestions) / names;
}

void Walk(benchmark::State& state)
{
    WalkCase(state, false);
}

void WalkAndJoin(benchmark::State& state)
{
    WalkCase(state, true);
}

// The same list in the wide form, which asks no lead-byte test at all.
void WalkWideAndJoin(benchmark::State& state)
{
    const int names = int(state.range(0));
    const std::string narrow = MakeList(names, true);
    const std::wstring list(narrow.begin(), narrow.end());
    const std::uint32_t flags = picker::kAllowMultiSelectFlag | picker::kExplorerFlag;
    for (auto _ : state)
    {
        int walked = 0;
        for (std::optional<std::size_t> position = 0; position; ++walked)
        {
            const picker::WidePathStep step = picker::NextPathName(list, flags, *position);
            benchmark::DoNotOptimize(step.path.data());
            position = step.next;
        }
        benchmark::DoNotOptimize(walked);
    }
    SetNameRate(state, names);
}

constexpr int kSizes[] = {100, 1000, 10000};

void NameCounts(benchmark::internal::Benchmark* b)
{
    b->ArgName("names");
    for (int names : kSizes)
        b->Arg(names);
}

void WalkCases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"names", "explorer", "dir"});
    for (int names : kSizes)
    {
        b->Args({names, 1, LongDirectory});
        b->Args({names, 1, RootDirectory});
    }
}

// Apart and smaller: an old-form walk of 10,000 names takes seconds.
constexpr int kOldFormMost = 1000;

void OldFormCases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"names", "explorer", "dir"});
    for (int names : {100, kOldFormMost})
        b->Args({names, 0, ShortDirectory});
}

BENCHMARK(Strlen)->Apply(NameCounts);
BENCHMARK(StrlenAndJoin)->Apply(NameCounts);
BENCHMARK(SingleScan)->Apply(NameCounts);
BENCHMARK(Walk)->Apply(WalkCases);
BENCHMARK(WalkAndJoin)->Apply(WalkCases);
BENCHMARK(WalkWideAndJoin)->Apply(NameCounts);
BENCHMARK(WalkAndJoin)->Name("WalkOldForm")->Apply(OldFormCases)->Repetitions(3);

// Keeps the medians of the interleaved repetitions for the summary.
class MedianReporter : public benchmark::ConsoleReporter
{
public:
    // Plain text: the figures go into a log or a note.
    MedianReporter() : ConsoleReporter(OO_Tabular) {}

    struct Figures
    {
        double nsPerName = 0;
        double testsPerName = 0;
    };

    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports)
        {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
                continue;
            const auto names = run.counters.find("names");
            if (names == run.counters.end())
                continue;
            std::string side = run.run_name.function_name;
            if (run.run_name.args.find("dir:" + std::to_string(RootDirectory)) != std::string::npos)
                side += "Root";
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            Figures& figures = m_figures[side][int(names->second.value)];
            figures.nsPerName = seconds * 1e9 / names->second.value;
            const auto tests = run.counters.find("tests_per_name");
            if (tests != run.counters.end())
                figures.testsPerName = tests->second.value;
        }
    }

    Figures Of(const std::string& side, int names) const
    {
        const auto s = m_figures.find(side);
        if (s == m_figures.end())
            return {};
        const auto n = s->second.find(names);
        return n == s->second.end() ? Figures{} : n->second;
    }

    double NsPerName(const std::string& side, int names) const { return Of(side, names).nsPerName; }

private:
    std::map<std::string, std::map<int, Figures>> m_figures;
};

double Ratio(double a, double b)
{
    return b > 0 ? a / b : 0;
}

// A figure to two places, or "-" where the case was not run.
std::string Cell(double value)
{
    if (value <= 0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

void PrintSummary(const MedianReporter& medians)
{
    std::printf("\nmultiple-selection walk, explorer form unless named: medians of the "
                "interleaved repetitions, ns per name\n");
    std::printf("%8s %8s %8s %10s %12s %12s %10s %10s %12s %11s\n", "names", "strlen", "walk",
                "walk(C:\\)", "strlen+join", "single-scan", "walk+join", "walk(old)", "walk/strlen",
                "tests/name");
    for (int names : kSizes)
    {
        const double strlenNs = medians.NsPerName("Strlen", names);
        const MedianReporter::Figures walk = medians.Of("Walk", names);
        std::printf("%8d %8s %8s %10s %12s %12s %10s %10s %12s %11s\n", names,
                    Cell(strlenNs).c_str(), Cell(walk.nsPerName).c_str(),
                    Cell(medians.NsPerName("WalkRoot", names)).c_str(),
                    Cell(medians.NsPerName("StrlenAndJoin", names)).c_str(),
                    Cell(medians.NsPerName("SingleScan", names)).c_str(),
                    Cell(medians.NsPerName("WalkAndJoin", names)).c_str(),
                    Cell(medians.NsPerName("WalkOldForm", names)).c_str(),
                    Cell(Ratio(walk.nsPerName, strlenNs)).c_str(), Cell(walk.testsPerName).c_str());
    }
    const int most = kSizes[std::size(kSizes) - 1];
    const int fewest = kSizes[0];
    const double ratio = Ratio(medians.NsPerName("Walk", most), medians.NsPerName("Strlen", most));
    std::printf("ratio walk/strlen at %d names: %.2f (goal at most 3: %s)\n", most, ratio,
                ratio <= 3 ? "met" : "missed");
    // Making each path a string costs the same on both sides; the join baseline shows it.
    std::printf(
        "ratio walk+join/(strlen+join) at %d names: %.2f\n", most,
        Ratio(medians.NsPerName("WalkAndJoin", most), medians.NsPerName("StrlenAndJoin", most)));
    std::printf("ratios to strlen at %d names: strlen+join %.2f, single-scan %.2f, "
                "walk+join %.2f\n",
                most,
                Ratio(medians.NsPerName("StrlenAndJoin", most), medians.NsPerName("Strlen", most)),
                Ratio(medians.NsPerName("SingleScan", most), medians.NsPerName("Strlen", most)),
                Ratio(medians.NsPerName("WalkAndJoin", most), medians.NsPerName("Strlen", most)));
    std::printf("wide form, walk+join at %d names: %s ns per name (8-bit form %s)\n", most,
                Cell(medians.NsPerName("WalkWideAndJoin", most)).c_str(),
                Cell(medians.NsPerName("WalkAndJoin", most)).c_str());
    std::printf("lead-byte tests per name: explorer form %.1f, directory C:\\ %.1f (%d names), "
                "old form %.1f (%d names)\n",
                medians.Of("Walk", most).testsPerName, medians.Of("WalkRoot", most).testsPerName,
                most, medians.Of("WalkOldForm", kOldFormMost).testsPerName, kOldFormMost);
    struct Growth
    {
        const char* side;
        int most;
    };
    for (const Growth& g : {Growth{"Walk", most}, Growth{"WalkRoot", most},
                            Growth{"WalkAndJoin", most}, Growth{"WalkOldForm", kOldFormMost}})
    {
        const double growth =
            Ratio(medians.NsPerName(g.side, g.most), medians.NsPerName(g.side, fewest));
        // A rescan from the start for every name makes this grow with the count of names.
        std::printf("cost per name, %d against %d names, %s: x%.2f (%s)\n", g.most, fewest, g.side,
                    growth, growth <= 1.5 ? "flat" : "grows");
    }
}
} // namespace

int main(int argc, char** argv)
{
    // Defaults first, so flags given on the command line win.
    std::vector<char*> args{argv[0]};
    std::string defaults[] = {
        "--benchmark_repetitions=9", "--benchmark_enable_random_interleaving=true",
        "--benchmark_report_aggregates_only=true", "--benchmark_min_time=0.1"};
    for (std::string& flag : defaults)
        args.push_back(flag.data());
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintSummary(reporter);
    return 0;
}
