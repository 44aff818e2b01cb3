#ifndef TABLEMODELFIXTURE_H
#define TABLEMODELFIXTURE_H

#include <qmlkxtablemodel.h>
#include <zentoapplication.h>

#include <QtCore/qdir.h>
#include <QtCore/qregularexpression.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtTest/qabstractitemmodeltester.h>
#include <QtTest/qtest.h>

#include <memory>

// An SDK engine (the application's real setup) that builds dynamic table models from QML text,
// each watched by a QAbstractItemModelTester for its whole life.
class TableModelFixture
{
public:
    TableModelFixture()
    {
        const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(testHandler);
        m_app.reset(new ZentoApplication);
        m_engine.reset(new QQmlEngine);
        m_app->initialize(m_engine.get());
        // System installs the default message handler; give the test framework its own back.
        qInstallMessageHandler(testHandler);
    }

    ~TableModelFixture()
    {
        m_engine.reset();
        m_app.reset();
    }

    QQmlEngine *engine() const { return m_engine.get(); }

    // The body is placed inside "DynamicTableModel { ... }" with Zento 3.0 imported.
    QmlKXTableModel *create(const QByteArray &body)
    {
        const QByteArray qml
                = "import QtQml 2.15\nimport Zento 3.0\nDynamicTableModel {\n" + body + "\n}\n";
        QQmlComponent component(m_engine.get());
        component.setData(qml, QUrl::fromLocalFile(QDir::current().filePath("model.qml")));
        QObject *object = component.create();
        if (!object) {
            qWarning() << component.errors();
            return nullptr;
        }
        auto *model = qobject_cast<QmlKXTableModel *>(object);
        new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     model);
        return model;
    }

    // A JavaScript value made from an expression.
    QVariant js(const QString &expression) const
    {
        return QVariant::fromValue(
                m_engine->evaluate(QLatin1Char('(') + expression + QLatin1Char(')')));
    }

    // Runs a script in which "model" is the given model; false when it throws.
    bool call(QmlKXTableModel *model, const QString &script) const
    {
        QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
        m_engine->globalObject().setProperty(QStringLiteral("model"), m_engine->newQObject(model));
        const QJSValue result = m_engine->evaluate(script);
        if (result.isError())
            qWarning() << result.toString();
        return !result.isError();
    }

    // Expects one warning that ends with the given text (QML warnings carry a location prefix).
    static void expectWarning(const QString &tail)
    {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QRegularExpression::escape(tail) + "\\s*$"));
    }

private:
    std::unique_ptr<ZentoApplication> m_app;
    std::unique_ptr<QQmlEngine> m_engine;
};

#endif // TABLEMODELFIXTURE_H
