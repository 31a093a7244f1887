#pragma once

#define IDD_MINE 100
#define IDC_OPEN 1000
#define IDC_FOLDER 1001
#define IDC_HOME 1002
