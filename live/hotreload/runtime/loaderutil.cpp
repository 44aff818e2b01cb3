#include "runtime/loaderutil.h"

#include "runtime/utils.h"

#include <QtQml/QQmlProperty>

// Qt 5.15 private QML engine API.
#include <private/qqmlabstractbinding_p.h>

const char LoaderUtil::PROPERTY_NAME[] = "__loaderUtil";

LoaderUtil::LoaderUtil(QObject *loader)
    : loader(loader)
{
    // Not a child of the Loader; it still must not outlive it.
    connect(loader, &QObject::destroyed, this, &QObject::deleteLater);
}

LoaderUtil::~LoaderUtil() = default;

void LoaderUtil::resetLoaderSource()
{
    if (loader->property("active").toBool())
        return;

    const QQmlProperty source(loader, QStringLiteral("source"));
    const QVariant value = source.read();
    const QQmlAbstractBinding::Ptr binding(Utils::getPropertyBinding(source));

    // The Loader drops its component.
    loader->setProperty("source", QVariant());

    // Restoring the binding evaluates it and sets the source again.
    if (binding)
        Utils::addPropertyBinding(source, binding.data());
    else
        loader->setProperty("source", value);

    loader->setProperty(PROPERTY_NAME, QVariant());
    disconnect(activeConnection);
    delete this;
}
