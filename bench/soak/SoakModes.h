#pragma once

namespace soak
{
// Each mode takes its own arguments from argv[1] on (argv[0] is its name) and returns the
// process's exit code: 0 when every check passed.
//   demo [rounds [picker runs]]
int RunDemoSoak(int argc, char** argv);
//   shade [calls [parts: 1 SetShadeStyle + 2 SetIcons by id + 4 SetIcons by handle
//                 + 8 pointer passes + 16 the icon loads alone]]
int RunShadeSoak(int argc, char** argv);
//   pickers [runs of each dialog each way]
int RunPickerSoak(int argc, char** argv);

// The whole number at argv[index] (decimal, or hexadecimal after 0x), or the fallback when
// there is none.
long Argument(int argc, char** argv, int index, long fallback);
} // namespace soak
