// soak.exe MODE [ARGS]: long use under Wine, not a test; scripts/soak runs each mode in a
// process of its own and prints the figures. The modes and their arguments: SoakModes.h.
#include "bench/soak/SoakModes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

long soak::Argument(int argc, char** argv, int index, long fallback)
{
    return argc > index ? std::strtol(argv[index], nullptr, 0) : fallback;
}

int main(int argc, char** argv)
{
    const struct
    {
        const char* name;
        int (*run)(int, char**);
    } modes[] = {{"demo", soak::RunDemoSoak},
                 {"shade", soak::RunShadeSoak},
                 {"pickers", soak::RunPickerSoak}};
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    for (const auto& mode : modes)
        if (argc > 1 && std::strcmp(argv[1], mode.name) == 0)
            return mode.run(argc - 1, argv + 1);
    std::fprintf(stderr, "usage: soak.exe demo|shade|pickers [ARGS]\n");
    return 2;
}
