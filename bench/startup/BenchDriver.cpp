// pp_bench [startup|phases|probe|paint|memory|all] [--rounds N] [--phase-rounds N]
//          [--paint-rounds N] [--repaints N] [--hover-ms N]
//          [--demo PATH] [--plain-demo PATH] [--baseline PATH] [--probe PATH]
//          [--stripped-demo PATH --stripped-plain-demo PATH]
// Runs the demo and its two yardsticks alternately under the same conditions and prints
// medians and their ratios: plain-demo.exe does the demo's platform work without the
// class-library layer, baseline.exe shows only the template. Not a test: run it inside
// scripts/wine-session (scripts/bench does). --phase-rounds counts the runs of phases and of
// probe; the stripped programs (both or neither) are added to start-up and memory.
#include "bench/startup/BenchProcess.h"
#include "bench/startup/SampleSummary.h"
#include "bench/startup/Stopwatch.h"
#include "tests/win/support/WindowDriver.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace bench;

constexpr DWORD kReadyTimeoutMs = 30000;
constexpr UINT kFullRepaint = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW;

struct Options
{
    std::string mode = "all";
    int rounds = 21;
    int phaseRounds = 9;
    int paintRounds = 7;
    int repaints = 1000;
    int hoverMs = 700;
    std::string demo = PP_DEMO_EXE;
    std::string plainDemo = PP_PLAIN_DEMO_EXE;
    std::string baseline = PP_BASELINE_EXE;
    std::string probe = PP_INIT_PROBE_EXE;
    std::string strippedDemo;
    std::string strippedPlainDemo;
};

struct Side
{
    const char* name;
    std::string exe;
};

// The demo, the same platform work in plain Win32, the template alone; then both programs
// stripped of their debug information, as they would ship, when they are given.
enum SideIndex
{
    Demo,
    PlainDemo,
    Baseline,
    StrippedDemo,
    StrippedPlainDemo
};

using Sides = std::vector<Side>;
using Samples = std::vector<std::vector<double>>;

void PrintSummary(const char* name, const std::vector<double>& samples, const char* unit)
{
    const SampleSummary s = Summarise(samples);
    std::printf("  %-26s median %9.2f %s   lowest %9.2f   highest %9.2f   (%zu runs)\n", name,
                s.median, unit, s.lowest, s.highest, samples.size());
}

double MedianRatio(const std::vector<double>& a, const std::vector<double>& b)
{
    return Ratio(Summarise(a).median, Summarise(b).median);
}

// The order turns by one every round, so no side always runs just after another.
std::vector<int> RoundOrder(int round, int sides)
{
    std::vector<int> order;
    for (int i = 0; i < sides; ++i)
        order.push_back((i + round + sides) % sides);
    return order;
}

void ParkPointer()
{
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
}

// Makes the dialog the foreground window and waits until its thread has it active.
bool Activate(HWND hDialog)
{
    const DWORD threadId = GetWindowThreadProcessId(hDialog, nullptr);
    for (int attempt = 0; attempt < 20; ++attempt)
    {
        SetForegroundWindow(hDialog);
        Sleep(50);
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (GetForegroundWindow() == hDialog && GetGUIThreadInfo(threadId, &info) &&
            info.hwndActive == hDialog)
            return true;
    }
    return false;
}

// Lets the program's thread handle what is already queued or sent to it.
void Settle(HWND hDialog)
{
    DWORD_PTR result = 0;
    Sleep(50);
    SendMessageTimeoutA(hDialog, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
}

// The median over the rounds of a / b within each round: the two ran moments apart, so a
// load that comes and goes on the machine weighs less than in the ratio of the medians.
double MedianOfRoundRatios(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        ratios.push_back(Ratio(a[i], b[i]));
    return Summarise(ratios).median;
}

void PrintRatios(const char* what, const Samples& samples, int a, int b)
{
    std::printf("  %s: ratio of the medians %.3f, median of the rounds' ratios %.3f\n", what,
                MedianRatio(samples[a], samples[b]), MedianOfRoundRatios(samples[a], samples[b]));
}

int StartUp(const Sides& sides, int rounds)
{
    std::printf("start-up: process start to the dialog shown, painted and idle, %d runs each, "
                "alternating\n",
                rounds);
    ParkPointer();
    const int count = int(sides.size());
    Samples samples(count);
    std::vector<int> early(count);
    int failures = 0;
    // One unmeasured run of each first: the files come into the cache.
    for (int round = -1; round < rounds; ++round)
    {
        std::vector<double> times(count, -1);
        for (int index : RoundOrder(round, count))
        {
            // The last program's exit has rippled through the server and the desktop.
            Sleep(50);
            BenchProcess process(sides[index].exe);
            times[index] = process.WaitUntilReady(kReadyTimeoutMs);
            if (times[index] < 0)
                std::printf("  %s: not ready within %lu ms\n", sides[index].name, kReadyTimeoutMs);
            early[index] += round >= 0 && process.IdleCameEarly() ? 1 : 0;
        }
        // A round counts whole or not at all, so the rounds' ratios pair up.
        if (*std::min_element(times.begin(), times.end()) < 0)
        {
            ++failures;
            continue;
        }
        if (round >= 0)
            for (int index = 0; index < count; ++index)
                samples[index].push_back(times[index]);
    }
    for (int index = 0; index < count; ++index)
        PrintSummary(sides[index].name, samples[index], "ms");
    for (int index = 0; index < count; ++index)
        std::printf("  %s: %d runs went idle before the dialog had painted, and were waited "
                    "out\n",
                    sides[index].name, early[index]);
    // What the layer costs: the demo against the same platform work without it.
    const double ratio = MedianOfRoundRatios(samples[Demo], samples[PlainDemo]);
    PrintRatios("the class-library layer, demo/plain-demo", samples, Demo, PlainDemo);
    std::printf("  goal at most 1.05 (median of the rounds' ratios): %s\n",
                ratio <= 1.05 ? "met" : "missed");
    PrintRatios("the platform work the demo asks for, plain-demo/baseline", samples, PlainDemo,
                Baseline);
    PrintRatios("both, demo/baseline", samples, Demo, Baseline);
    // The program as shipped: without its debug information the file is a tenth the size.
    if (count > StrippedPlainDemo)
        PrintRatios("the layer, both stripped, demo/plain-demo", samples, StrippedDemo,
                    StrippedPlainDemo);
    return failures;
}

// Where the start-up time goes, watched from outside while it happens.
int StartPhasesOf(const Sides& sides, int rounds)
{
    std::printf("start-up phases (watched without pause, which itself takes a processor): "
                "medians in ms from the process start\n");
    std::printf("  %-26s %9s %9s %9s %9s %9s\n", "", "created", "shown", "painted", "idle",
                "active");
    ParkPointer();
    const int count = int(sides.size());
    std::vector<Samples> phases(count, Samples(5));
    int failures = 0;
    for (int round = 0; round < rounds; ++round)
    {
        for (int index : RoundOrder(round, count))
        {
            BenchProcess process(sides[index].exe);
            const StartPhases p = process.WatchPhases(kReadyTimeoutMs);
            const double values[5] = {p.created, p.shown, p.painted, p.idle, p.active};
            if (*std::min_element(std::begin(values), std::end(values)) < 0)
            {
                ++failures;
                continue;
            }
            for (int phase = 0; phase < 5; ++phase)
                phases[index][phase].push_back(values[phase]);
        }
    }
    for (int index = 0; index < count; ++index)
    {
        std::printf("  %-26s", sides[index].name);
        for (const std::vector<double>& phase : phases[index])
            std::printf(" %9.2f", Summarise(phase).median);
        std::printf("\n");
    }
    if (failures != 0)
        std::printf("  %d runs gave no complete set of phases\n", failures);
    return failures;
}

// One complete repaint, finished: RDW_UPDATENOW returns once every window with an update
// region has had its WM_PAINT, but the program may have taken one up itself and still be in
// it; the reply to a message sent after shows that its thread is back in its loop.
void RepaintAndWait(HWND hDialog, UINT flags)
{
    RedrawWindow(hDialog, nullptr, nullptr, flags);
    DWORD_PTR result = 0;
    SendMessageTimeoutA(hDialog, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
}

// Whether a full repaint from outside reaches every window: with the program's thread held,
// all of them get an update region, and none keeps one once the update has run.
bool CheckRepaintReaches(const char* name, const BenchProcess& process)
{
    HWND hDialog = process.Dialog();
    SuspendThread(process.Thread());
    RedrawWindow(hDialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    const int invalid = CountNeedingPaint(hDialog);
    ResumeThread(process.Thread());
    RepaintAndWait(hDialog, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const int left = CountNeedingPaint(hDialog);
    const int windows = int(WindowAndDescendants(hDialog).size());
    std::printf("  %s: %d of %d windows invalidated, %d left unpainted after the update\n", name,
                invalid, windows, left);
    return invalid == windows && left == 0;
}

// Milliseconds for the given number of repaints, or of calls that find nothing to paint.
double TimeRepaints(HWND hDialog, int repaints, UINT flags)
{
    Stopwatch clock;
    for (int i = 0; i < repaints; ++i)
        RepaintAndWait(hDialog, flags);
    return clock.ElapsedMs();
}

int Painting(const Sides& sides, int rounds, int repaints)
{
    std::printf("painting: %d complete repaints of the dialog, %d rounds each, alternating "
                "(RedrawWindow from this process, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | "
                "RDW_UPDATENOW, then a WM_NULL round trip)\n",
                repaints, rounds);
    constexpr int kSides = Baseline + 1;
    std::vector<std::unique_ptr<BenchProcess>> processes;
    for (int index = 0; index < kSides; ++index)
    {
        processes.push_back(std::make_unique<BenchProcess>(sides[index].exe));
        if (processes.back()->WaitUntilReady(kReadyTimeoutMs) < 0)
        {
            std::printf("  %s did not get ready\n", sides[index].name);
            return 1;
        }
        // One above the other, none covering another, all wholly on the screen.
        SetWindowPos(processes.back()->Dialog(), nullptr, 20, 20 + 200 * index, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER);
    }
    ParkPointer();
    int failures = 0;
    for (int index = 0; index < kSides; ++index)
    {
        Settle(processes[index]->Dialog());
        failures += CheckRepaintReaches(sides[index].name, *processes[index]) ? 0 : 1;
    }
    Samples samples(kSides);
    Samples idleCalls(kSides);
    for (int round = 0; round < rounds; ++round)
    {
        for (int index : RoundOrder(round, kSides))
        {
            HWND hDialog = processes[index]->Dialog();
            // Each side measured as the active window, as a user sees it.
            if (!Activate(hDialog))
                ++failures;
            Settle(hDialog);
            RepaintAndWait(hDialog, kFullRepaint);
            samples[index].push_back(TimeRepaints(hDialog, repaints, kFullRepaint));
            idleCalls[index].push_back(
                TimeRepaints(hDialog, repaints, RDW_UPDATENOW | RDW_ALLCHILDREN));
        }
    }
    for (int index = 0; index < kSides; ++index)
        PrintSummary(sides[index].name, samples[index], "ms");
    for (int index = 0; index < kSides; ++index)
        std::printf("  %s: %.3f ms a repaint, %.3f ms for the same calls with nothing to paint\n",
                    sides[index].name, Summarise(samples[index]).median / repaints,
                    Summarise(idleCalls[index]).median / repaints);
    PrintRatios("the class-library layer, demo/plain-demo", samples, Demo, PlainDemo);
    std::printf("  goal at most 1.05 (median of the rounds' ratios): %s\n",
                MedianOfRoundRatios(samples[Demo], samples[PlainDemo]) <= 1.05 ? "met" : "missed");
    PrintRatios("the owner-drawn painting, plain-demo/baseline", samples, PlainDemo, Baseline);
    PrintRatios("both, demo/baseline", samples, Demo, Baseline);
    return failures;
}

struct MemoryFigures
{
    double peakWorkingSetKb = 0;
    double workingSetKb = 0;
    double pagefileKb = 0;
};

bool ReadMemory(DWORD processId, MemoryFigures& figures)
{
    HANDLE hProcess = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (hProcess == nullptr)
        return false;
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    const BOOL ok = GetProcessMemoryInfo(
        hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
    CloseHandle(hProcess);
    if (!ok)
        return false;
    figures = {counters.PeakWorkingSetSize / 1024.0, counters.WorkingSetSize / 1024.0,
               counters.PagefileUsage / 1024.0};
    return true;
}

// The pointer rests on every control of the dialog in turn, long enough for a tooltip.
bool HoverEveryControl(HWND hDialog, DWORD hoverMs)
{
    if (!Activate(hDialog))
        return false;
    Settle(hDialog);
    for (HWND hControl : WindowAndDescendants(hDialog))
    {
        if (hControl == hDialog || GetParent(hControl) != hDialog || !IsWindowVisible(hControl))
            continue;
        const POINT centre = pp::test::CenterOf(hControl);
        SetCursorPos(centre.x, centre.y);
        Sleep(hoverMs);
    }
    ParkPointer();
    Settle(hDialog);
    return true;
}

int Memory(const Sides& sides, DWORD hoverMs)
{
    std::printf("memory: after the pointer has rested %lu ms on every control\n", hoverMs);
    int failures = 0;
    std::vector<MemoryFigures> figures(sides.size());
    for (int index = 0; index < int(sides.size()); ++index)
    {
        BenchProcess process(sides[index].exe);
        if (process.WaitUntilReady(kReadyTimeoutMs) < 0)
        {
            std::printf("  %s: not ready\n", sides[index].name);
            ++failures;
            continue;
        }
        if (!HoverEveryControl(process.Dialog(), hoverMs))
        {
            std::printf("  %s: its dialog would not become active\n", sides[index].name);
            ++failures;
            continue;
        }
        DWORD processId = 0;
        GetWindowThreadProcessId(process.Dialog(), &processId);
        if (!ReadMemory(processId, figures[index]))
        {
            std::printf("  %s: GetProcessMemoryInfo failed, error %lu\n", sides[index].name,
                        GetLastError());
            ++failures;
            continue;
        }
        std::printf("  %-26s peak working set %9.0f KiB   working set %9.0f KiB   commit "
                    "%9.0f KiB\n",
                    sides[index].name, figures[index].peakWorkingSetKb, figures[index].workingSetKb,
                    figures[index].pagefileKb);
    }
    const auto difference = [&](const char* what, int a, int b)
    {
        if (figures.size() > std::size_t(std::max(a, b)))
            std::printf("  peak working set %s: %.0f KiB (ratio %.3f)\n", what,
                        figures[a].peakWorkingSetKb - figures[b].peakWorkingSetKb,
                        Ratio(figures[a].peakWorkingSetKb, figures[b].peakWorkingSetKb));
    };
    difference("demo - plain-demo (the layer)", Demo, PlainDemo);
    difference("plain-demo - baseline (the platform work)", PlainDemo, Baseline);
    difference("demo - demo stripped (its debug information)", Demo, StrippedDemo);
    difference("both stripped, demo - plain-demo (the layer as shipped)", StrippedDemo,
               StrippedPlainDemo);
    return failures;
}

// Runs a program and gives what it wrote to its standard output.
std::string OutputOf(std::string commandLine)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE hRead = nullptr;
    HANDLE hWrite = nullptr;
    if (!CreatePipe(&hRead, &hWrite, &inherit, 0))
        return {};
    SetHandleInformation(hRead, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = hWrite;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION info{};
    const BOOL started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &info);
    CloseHandle(hWrite);
    std::string output;
    if (started)
    {
        char buffer[512];
        DWORD got = 0;
        while (ReadFile(hRead, buffer, sizeof buffer, &got, nullptr) && got != 0)
            output.append(buffer, got);
        if (WaitForSingleObject(info.hProcess, kReadyTimeoutMs) != WAIT_OBJECT_0)
            TerminateProcess(info.hProcess, 3);
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
    CloseHandle(hRead);
    return output;
}

// name=value pairs in the order they come.
std::vector<std::pair<std::string, double>> ParseFigures(const std::string& line)
{
    std::vector<std::pair<std::string, double>> figures;
    std::size_t p = 0;
    while (p < line.size())
    {
        const std::size_t equals = line.find('=', p);
        if (equals == std::string::npos)
            break;
        std::size_t end = line.find_first_of(" \r\n", equals);
        if (end == std::string::npos)
            end = line.size();
        figures.emplace_back(line.substr(p, equals - p),
                             std::atof(line.substr(equals + 1, end - equals - 1).c_str()));
        p = line.find_first_not_of(" \r\n", end);
        if (p == std::string::npos)
            break;
    }
    return figures;
}

// The demo's dialog class and the plain demo with their steps timed from inside
// (init_probe.exe, plain-demo.exe probe), run alternately.
int Probe(const std::string& demoProbe, const std::string& plainProbe, int rounds)
{
    std::printf("start-up steps timed inside (init_probe.exe: the demo's dialog class; "
                "plain-demo.exe probe: the same work in plain Win32), medians of %d runs in ms\n",
                rounds);
    const std::string probes[2] = {demoProbe, plainProbe};
    // The steps in the order the demo's probe gives them, then any only the plain demo's has.
    std::vector<std::string> names;
    std::vector<std::pair<std::string, std::vector<double>>> samples[2];
    const auto slot = [&](int side, const std::string& name) -> std::vector<double>&
    {
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
        for (auto& entry : samples[side])
            if (entry.first == name)
                return entry.second;
        samples[side].push_back({name, {}});
        return samples[side].back().second;
    };
    int failures = 0;
    for (int round = 0; round < rounds; ++round)
    {
        for (int index : RoundOrder(round, 2))
        {
            const auto figures = ParseFigures(OutputOf(probes[index]));
            failures += figures.empty() ? 1 : 0;
            for (const auto& figure : figures)
                slot(index, figure.first).push_back(figure.second);
        }
    }
    std::printf("  %-18s %10s %10s %10s\n", "step", "demo", "plain-demo", "difference");
    for (const std::string& name : names)
    {
        double medians[2] = {};
        std::string cells[2] = {"-", "-"};
        for (int side : {0, 1})
            for (const auto& entry : samples[side])
                if (entry.first == name)
                {
                    medians[side] = Summarise(entry.second).median;
                    char text[32];
                    std::snprintf(text, sizeof text, "%.2f", medians[side]);
                    cells[side] = text;
                }
        char difference[32] = "-";
        if (cells[0] != "-" && cells[1] != "-")
            std::snprintf(difference, sizeof difference, "%+.2f", medians[0] - medians[1]);
        std::printf("  %-18s %10s %10s %10s\n", name.c_str(), cells[0].c_str(), cells[1].c_str(),
                    difference);
    }
    if (failures != 0)
        std::printf("  %d runs printed nothing\n", failures);
    return failures;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    const std::pair<const char*, int*> counts[] = {{"--rounds", &options.rounds},
                                                   {"--phase-rounds", &options.phaseRounds},
                                                   {"--paint-rounds", &options.paintRounds},
                                                   {"--repaints", &options.repaints},
                                                   {"--hover-ms", &options.hoverMs}};
    const std::pair<const char*, std::string*> paths[] = {
        {"--demo", &options.demo},
        {"--plain-demo", &options.plainDemo},
        {"--baseline", &options.baseline},
        {"--probe", &options.probe},
        {"--stripped-demo", &options.strippedDemo},
        {"--stripped-plain-demo", &options.strippedPlainDemo}};
    const char* const modes[] = {"startup", "phases", "probe", "paint", "memory", "all"};
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        bool known = false;
        for (const auto& [name, value] : counts)
            if (arg == name && hasValue && !known)
            {
                // A hover may be 0 ms; a count of anything else is at least 1.
                *value = std::max(value == &options.hoverMs ? 0 : 1, std::atoi(argv[++i]));
                known = true;
            }
        for (const auto& [name, value] : paths)
            if (arg == name && hasValue && !known)
            {
                *value = argv[++i];
                known = true;
            }
        for (const char* mode : modes)
            if (arg == mode && !known)
            {
                options.mode = arg;
                known = true;
            }
        if (!known)
            return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
    {
        std::fprintf(stderr, "usage: pp_bench [startup|phases|probe|paint|memory|all] [--rounds N] "
                             "[--phase-rounds N] [--paint-rounds N] [--repaints N] "
                             "[--hover-ms N] [--demo PATH] [--plain-demo PATH] [--baseline PATH] "
                             "[--probe PATH] [--stripped-demo PATH --stripped-plain-demo PATH]\n");
        return 2;
    }
    using pp::test::WindowsPathOf;
    const Sides sides = {{"pathpicker.exe", WindowsPathOf(options.demo)},
                         {"plain-demo.exe", WindowsPathOf(options.plainDemo)},
                         {"baseline.exe", WindowsPathOf(options.baseline)}};
    const bool all = options.mode == "all";
    int failures = 0;
    // Both or neither: the sides' order gives their indexes.
    Sides withStripped = sides;
    if (!options.strippedDemo.empty() && !options.strippedPlainDemo.empty())
    {
        withStripped.push_back({"pathpicker.exe stripped", WindowsPathOf(options.strippedDemo)});
        withStripped.push_back(
            {"plain-demo.exe stripped", WindowsPathOf(options.strippedPlainDemo)});
    }
    if (all || options.mode == "startup")
        failures += StartUp(withStripped, options.rounds);
    if (all || options.mode == "phases")
        failures += StartPhasesOf(sides, options.phaseRounds);
    if (all || options.mode == "probe")
        failures +=
            Probe("\"" + WindowsPathOf(options.probe) + "\"",
                  "\"" + WindowsPathOf(options.plainDemo) + "\" probe", options.phaseRounds);
    if (all || options.mode == "paint")
        failures += Painting(sides, options.paintRounds, options.repaints);
    if (all || options.mode == "memory")
        failures += Memory(withStripped, DWORD(options.hoverMs));
    std::fflush(stdout);
    return failures == 0 ? 0 : 1;
}
