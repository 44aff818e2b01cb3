#ifndef BOX2DPLUGIN_H
#define BOX2DPLUGIN_H

#include <QtQml/qqmlextensionplugin.h>

// Registers the physics QML types under a given URI and version.
class Box2DPlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
public:
    explicit Box2DPlugin(QObject *parent = nullptr);

    // The same as registerTypes(uri, 2, 0).
    void registerTypes(const char *uri) override;
    void registerTypes(const char *uri, int major, int minor);
};

#endif // BOX2DPLUGIN_H
