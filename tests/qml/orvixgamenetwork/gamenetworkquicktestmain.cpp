// Entry of the game network's Qt Quick tests: the tst_*.qml files of QUICK_TEST_SOURCE_DIR on
// SDK engines with the game network service double and the log of QML warnings.
#include <gamenetworkquicktestsetup.h>

#include <QtQuickTest/quicktest.h>

QUICK_TEST_MAIN_WITH_SETUP(orvixgamenetwork, GameNetworkQuickTestSetup)
