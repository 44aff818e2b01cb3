/*
 * Registers the QML type when the application object is constructed, and starts a Qt model tester,
 * owned by the ModelTester, for each model set.
 */
#include "modeltester.h"

#include <QtCore/qcoreapplication.h>
#include <QtQml/qqml.h>
#include <QtTest/qabstractitemmodeltester.h>

void ModelTester::setModel(QAbstractItemModel *model)
{
    m_model = model;
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest,
                                 this);
}

static void registerModelTester()
{
    qmlRegisterType<ModelTester>("ZentoTest", 1, 0, "ModelTester");
}
Q_COREAPP_STARTUP_FUNCTION(registerModelTester)
