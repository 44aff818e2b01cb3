// Qt Quick Test of the sort/filter proxy model: every test file runs in an engine set up by the
// SDK (ZentoApplication), and "ModelTester { model: ... }" watches a model with Qt's model
// tester.
#include <zentoapplication.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qpointer.h>
#include <QtQml/qqml.h>
#include <QtQml/qqmlengine.h>
#include <QtQuickTest/quicktest.h>
#include <QtTest/qabstractitemmodeltester.h>

class ModelTester : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *model READ model WRITE setModel)

public:
    using QObject::QObject;
    QAbstractItemModel *model() const { return m_model; }
    void setModel(QAbstractItemModel *model)
    {
        m_model = model;
        new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     this);
    }

private:
    QPointer<QAbstractItemModel> m_model;
};

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(testHandler);
        m_app = std::make_unique<ZentoApplication>();
        m_app->initialize(engine);
        qInstallMessageHandler(testHandler);
        qmlRegisterType<ModelTester>("ZentoTest", 1, 0, "ModelTester");
    }
    void cleanupTestCase() { m_app.reset(); }

private:
    std::unique_ptr<ZentoApplication> m_app;
};

QUICK_TEST_MAIN_WITH_SETUP(sortfilterproxymodel, Setup)

#include "tst_sortfilterproxymodelqml.moc"
