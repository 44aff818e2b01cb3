#ifndef ORVIXURLINTERCEPTOR_H
#define ORVIXURLINTERCEPTOR_H

#include <QtQml/qqmlabstracturlinterceptor.h>

class QFileSelector;

// Falls back from a missing resource to the same path beside the program, then applies the
// density file selector to every URL the engine loads (qmldir files excepted).
class OrvixUrlInterceptor : public QQmlAbstractUrlInterceptor
{
public:
    OrvixUrlInterceptor() = default;

    QUrl intercept(const QUrl &url, DataType type) override;

    void setFileSelector(QFileSelector *selector) { m_fileSelector = selector; }
    QFileSelector *fileSelector() const { return m_fileSelector; }
    void setBasePath(const QString &basePath) { m_basePath = basePath; }
    QString basePath() const { return m_basePath; }

private:
    QFileSelector *m_fileSelector = nullptr;
    QString m_basePath;
};

#endif // ORVIXURLINTERCEPTOR_H
