#ifndef SFPMFIXTURE_H
#define SFPMFIXTURE_H

#include <sortfilterproxymodel/qqmlsortfilterproxymodel.h>

#include <QtCore/qstringlist.h>

#include <memory>

class QAbstractItemModel;
class QQmlApplicationEngine;
class ZentoApplication;

// An SDK engine set up as the programs do it, and QML objects made from the text a user writes
// after "import Zento 3.0". Every proxy model made here is watched by a model tester from
// before its completion.
class SfpmFixture
{
public:
    SfpmFixture();
    ~SfpmFixture();

    QQmlApplicationEngine *engine() const { return m_engine; }

    // The object of the QML text (imports prepended), which sees the given source model as
    // "testSource". Null (with the errors in lastErrors()) when the text does not load.
    std::unique_ptr<QObject> create(const QByteArray &qml, QAbstractItemModel *source = nullptr,
                                    const QByteArray &imports = "import Zento 3.0\n");
    QString lastErrors() const { return m_lastErrors; }

    static qqsfpm::QQmlSortFilterProxyModel *proxy(const std::unique_ptr<QObject> &object);
    // The values of one role, row by row, as text.
    static QStringList values(const QAbstractItemModel *model, const QByteArray &roleName);
    static int roleId(const QAbstractItemModel *model, const QByteArray &roleName);

private:
    ZentoApplication *m_app = nullptr;
    QQmlApplicationEngine *m_engine = nullptr;
    QString m_lastErrors;
};

#endif // SFPMFIXTURE_H
