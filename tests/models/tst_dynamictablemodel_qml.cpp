/*
 * Runs the Qt Quick tests with ZentoQuickTestSetup as setup object.
 */
#include <zentoquicktestsetup.h>

#include <QtQuickTest/quicktest.h>

QUICK_TEST_MAIN_WITH_SETUP(tst_dynamictablemodel_qml, ZentoQuickTestSetup)
