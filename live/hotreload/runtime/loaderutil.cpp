#include "runtime/loaderutil.h"

#include "engine/functions.h"
#include "runtime/utils.h"

#include <QtQml/QQmlProperty>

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
    // The binding is held while the source is cleared, which drops it.
    struct Held
    {
        QQmlAbstractBinding *binding;
        ~Held() { Functions::releaseBinding(binding); }
    } held {Functions::holdBinding(Utils::getPropertyBinding(source))};
    QQmlAbstractBinding *binding = held.binding;

    // The Loader drops its component.
    loader->setProperty("source", QVariant());

    // Restoring the binding evaluates it and sets the source again.
    if (binding)
        Utils::addPropertyBinding(source, binding);
    else
        loader->setProperty("source", value);

    loader->setProperty(PROPERTY_NAME, QVariant());
    disconnect(activeConnection);
    delete this;
}
