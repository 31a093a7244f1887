// Stands in for a program registered for a URL scheme: appends its argument,
// one line per start, to the file named by PP_RECORDER_OUT.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const char* out = std::getenv("PP_RECORDER_OUT");
    if (!out || argc < 2)
        return 2;
    std::FILE* f = std::fopen(out, "a");
    if (!f)
        return 3;
    std::fprintf(f, "%s\n", argv[1]);
    std::fclose(f);
    return 0;
}
