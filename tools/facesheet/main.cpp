/*
 * Command-line entry: parses the arguments, builds either a whole sheet or one face, and writes it
 * as a PNG. It exits with 2 for a bad command line, 1 for a failed write and 0 otherwise.
 */
#include "tools/facesheet/CrtRandom.h"
#include "tools/facesheet/FaceSheet.h"
#include "tools/facesheet/PngFile.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace facesheet;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    Command command;
    if (const std::string error = ParseCommandLine(args, command); !error.empty())
    {
        std::fprintf(stderr, "facesheet: %s\n%s", error.c_str(), Usage().c_str());
        return 2;
    }
    RgbImage image;
    if (command.kind == Command::Sheet)
        image = MakeSheet(command.settings);
    else
    {
        // The lambda captures the generator by reference, so all draws advance one sequence
        // started from the seed.
        CrtRandom random(command.settings.seed);
        FacePair faces = MakeFacePair(command.settings, command.settings.params.nStyle,
                                      [&] { return random.Next(); });
        image = command.hot ? std::move(faces.hot) : std::move(faces.normal);
    }
    if (const std::string error = WritePng(command.output, image); !error.empty())
    {
        std::fprintf(stderr, "facesheet: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
