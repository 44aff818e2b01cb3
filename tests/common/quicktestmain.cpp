// Entry of the Qt Quick Test programs: runs the tst_*.qml files of QUICK_TEST_SOURCE_DIR on
// SDK engines.
#include "zentoquicktestsetup.h"

#include <QtQuickTest/quicktest.h>

QUICK_TEST_MAIN_WITH_SETUP(zento, ZentoQuickTestSetup)
