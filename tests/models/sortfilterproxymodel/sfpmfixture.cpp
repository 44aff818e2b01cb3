/*
 * Builds one application and one QML engine, then turns QML text into objects in two steps, so
 * that a proxy gets its model tester after beginCreate() and before completeCreate(). The caller
 * owns the returned object, and the object owns the context it was made in. The static helpers
 * look a role name up as an id, then read column 0 with it.
 */
#include "sfpmfixture.h"

#include <zentoapplication.h>

#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtTest/qabstractitemmodeltester.h>

SfpmFixture::SfpmFixture()
{
    // Installing a null handler is how the current one is read; the next line puts it back at
    // once.
    const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(testHandler);
    m_app = new ZentoApplication;
    m_engine = new QQmlApplicationEngine;
    m_app->initialize(m_engine);
    // System installs the default message handler; give the test framework its own back.
    qInstallMessageHandler(testHandler);
}

SfpmFixture::~SfpmFixture()
{
    delete m_engine;
    delete m_app;
}

std::unique_ptr<QObject> SfpmFixture::create(const QByteArray &qml, QAbstractItemModel *source,
                                             const QByteArray &imports)
{
    QQmlComponent component(m_engine);
    component.setData("import QtQuick 2.15\n" + imports + qml, QUrl("qrc:/sfpmtest.qml"));
    auto *context = new QQmlContext(m_engine->rootContext());
    context->setContextProperty(QStringLiteral("testSource"), source);
    std::unique_ptr<QObject> object(component.beginCreate(context));
    m_lastErrors.clear();
    if (!object) {
        for (const QQmlError &error : component.errors())
            m_lastErrors += error.toString() + QLatin1Char('\n');
        // No object exists to take the context over, so it is freed here.
        delete context;
        return nullptr;
    }
    context->setParent(object.get());
    if (auto *model = qobject_cast<qqsfpm::QQmlSortFilterProxyModel *>(object.get())) {
        new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     model);
    }
    component.completeCreate();
    return object;
}

qqsfpm::QQmlSortFilterProxyModel *SfpmFixture::proxy(const std::unique_ptr<QObject> &object)
{
    return qobject_cast<qqsfpm::QQmlSortFilterProxyModel *>(object.get());
}

int SfpmFixture::roleId(const QAbstractItemModel *model, const QByteArray &roleName)
{
    const QHash<int, QByteArray> roles = model->roleNames();
    int id = -1;
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        // Two ids may carry the same name, and a hash has no fixed order; taking the smallest id
        // keeps the result stable.
        if (it.value() == roleName && (id == -1 || it.key() < id))
            id = it.key();
    }
    return id;
}

QStringList SfpmFixture::values(const QAbstractItemModel *model, const QByteArray &roleName)
{
    const int role = roleId(model, roleName);
    QStringList result;
    for (int row = 0; row < model->rowCount(); ++row)
        result.append(model->index(row, 0).data(role).toString());
    return result;
}
