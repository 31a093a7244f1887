#pragma once

namespace pp::test
{
// Live GDI objects of this process, or -1 when they cannot be counted.
int GdiObjectCount();
// Windows of this thread, top-level ones and all their descendants.
int ThreadWindowCount();
} // namespace pp::test
