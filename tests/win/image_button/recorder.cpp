// Stands in for a program registered for a URL scheme: appends its arguments as its C runtime
// split them (joined by " | "), one line per start, to the file named by PP_RECORDER_OUT.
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
    for (int i = 1; i < argc; ++i)
        std::fprintf(f, "%s%s", i > 1 ? " | " : "", argv[i]);
    std::fputc('\n', f);
    std::fclose(f);
    return 0;
}
