#pragma once

#include <windows.h>

// An opaque cursor into a collection, as the list-walking interfaces hand out.
struct __POSITION
{
};
using POSITION = __POSITION*;

// Standard command and string identifiers of the class library.
constexpr UINT ID_HELP = 0xE146;
constexpr UINT AFX_IDS_APP_TITLE = 0xE000;

// Marks a message handler in a class declaration; expands to nothing.
#define afx_msg
