#pragma once

// Templates and controls of the framework tests' dialogs.
#define IDD_TEST_CENTRED 100
#define IDD_TEST_PLACED 101
#define IDD_TEST_HIDDEN 102
#define IDS_TEST_GREETING 200
#define IDS_TEST_LONG 201
#define IDC_TEST_BUTTON 1000
#define IDC_TEST_OWNERDRAW 1001
#define IDC_TEST_LABEL 1002
#define IDC_TEST_THROW 1003
