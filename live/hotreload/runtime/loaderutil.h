#ifndef LOADERUTIL_H
#define LOADERUTIL_H

#include <QtCore/QMetaObject>
#include <QtCore/QObject>

// Pending source reset of one Loader, kept in the Loader's dynamic property "__loaderUtil"
// until the Loader is inactive. Deletes itself after the reset.
class LoaderUtil : public QObject
{
    Q_OBJECT

public:
    static const char PROPERTY_NAME[];

    explicit LoaderUtil(QObject *loader);
    ~LoaderUtil() override;

    QObject *loader = nullptr;
    QMetaObject::Connection activeConnection;

public slots:
    // Makes an inactive Loader forget its component and load its source again.
    void resetLoaderSource();
};

Q_DECLARE_METATYPE(LoaderUtil *)

#endif // LOADERUTIL_H
