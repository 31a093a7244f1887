#pragma once

#define IDD_SHADE_TEST 300
#define IDD_SHADE_STYLES 301
#define IDC_SHADED 1100
#define IDC_SHADED_BLANK 1101
// Nine buttons, one for each style, IDC_STYLE_FIRST + style.
#define IDC_STYLE_FIRST 1110
