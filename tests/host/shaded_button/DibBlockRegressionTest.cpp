#include "controls/shaded_button/DibBlock.h"
#include "tests/host/support/HostTest.h"

#include <gtest/gtest.h>

#include <new>

using shade::DibBlock;

// Found by fuzzing: widths whose row length in bits passes 32 bits while the byte count still
// fits wrapped the row bytes to a few, so the block was far shorter than its header's rows and
// a pixel write inside the width landed beyond it.
TEST(DibCreateRegression, RowsWhoseBitLengthWrapsAreRefusedNotShortened)
{
    const struct
    {
        const char* label;
        int w, h;
        std::uint16_t bits;
    } cases[] = {
        {"8-bit, 2^29 + 1 wide", (1 << 29) + 1, 1, 8},
        {"4-bit, 2^30 + 1 wide", (1 << 30) + 1, 1, 4},
        {"24-bit, 178956971 wide", 178956971, 2, 24},
        {"24-bit, 2^29 + 1 wide, no rows", (1 << 29) + 1, 0, 24},
    };
    ForEachRow(cases,
               [&](const auto& c)
               {
                   DibBlock dib;
                   EXPECT_THROW(dib.Create(c.w, c.h, c.bits), std::bad_alloc);
                   EXPECT_EQ(dib.GetBlock(), nullptr);
                   dib.SetPixelValue(1000, 0, 1);
                   dib.FillPixels(1);
               });
}
