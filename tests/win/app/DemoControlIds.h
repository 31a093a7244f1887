#pragma once

#include <windows.h>

// The demo's controls, by the ids its template gives them.
inline constexpr int kOpen = 1000;
inline constexpr int kSave = 1001;
inline constexpr int kBrowse = 1004;
inline constexpr int kClose = IDOK;
inline constexpr int kEmailLink = 1012;
inline constexpr int kHomePageLink = 1013;
