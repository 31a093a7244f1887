/*
 * Checks that OpenFileNameSizeFor picks the record size from the major version alone, in both the
 * 32-bit and the 64-bit size table: the smaller size for major version 4, the larger for 5, 6 and
 * 10.
 */
#include <pathpicker/picker/FileDialogVersion.h>

#include <gtest/gtest.h>

using namespace pathpicker;

namespace
{
TEST(OpenFileNameSizeFor, MajorVersionInTheLowByteChoosesTheRecordSize)
{
    struct Case
    {
        const char* label;
        // The lowest byte is the major version and the next one the minor, so 0x1DB10106 reads as
        // 6.1 and 0x00000504 as 4.5.
        std::uint32_t version;
        std::uint32_t expected32;
        std::uint32_t expected64;
    } cases[] = {
        {"Windows 98 (4.10, high bit set)", 0xC0000A04, 76, 136},
        {"NT 4.0 build 1381", 0x05650004, 76, 136},
        {"Windows 95", 0xC3B60004, 76, 136},
        {"Windows 2000", 0x08930005, 88, 152},
        {"Windows 7 (6.1)", 0x1DB10106, 88, 152},
        {"Windows 10 (10.0)", 0x4A61000A, 88, 152},
        {"minor version 5 does not count", 0x00000504, 76, 136},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(picker::OpenFileNameSizeFor(c.version, picker::kOpenFileNameSizes32),
                  c.expected32);
        EXPECT_EQ(picker::OpenFileNameSizeFor(c.version, picker::kOpenFileNameSizes64),
                  c.expected64);
    }
}
} // namespace
