// Identifiers of the window's resources, shared by quenlith.rc and the code.
#pragma once

#define IDI_QUENLITH 1
#define IDD_FORMMAIN 100

// The controls, in the order the form creates them (their tab order).
#define IDC_LBLN 1001
#define IDC_EDTN 1002
#define IDC_LBLC 1003
#define IDC_EDTC 1004
#define IDC_BTNCHANGE 1005
#define IDC_BTNEXIT 1006
#define IDC_STUBAR 1007
#define IDC_BTNCLEAR 1008
#define IDC_BTNCOPY 1009
