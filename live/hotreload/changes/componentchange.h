#ifndef COMPONENTCHANGE_H
#define COMPONENTCHANGE_H

#include "model/change.h"

#include <QtCore/QString>

#include <memory>

class QQmlComponent;
class QQmlContext;
class QQmlEngine;
class QUrl;
class QQmlProperty;
namespace QQmlJS {
class SimpleReaderNode;
}

// Replaces a live component by one compiled from the new text of the object it creates. The
// match is that of the holder: the object that declares or holds the component.
class ComponentChange : public Change
{
public:
    explicit ComponentChange(Match *match);

    void apply(QObject *liveRoot) const override;

    QDebug debug(QDebug debug) const override;
    // The line of the new content object.
    int sourceLine() const override;
    Subject subject() const override;

    // Whether the property holds a component.
    static bool takesComponent(const QQmlProperty &property);
    // Writes component into the property in place of the component it holds, as a fresh load
    // of the new text has it: the old component is let go (not deleted) and the new one, a
    // child of the property's object, takes its place among that object's children; a view
    // makes its delegate items anew and keeps its highlight where it stood among them. With
    // liveRoot, the Loaders of its tree that show an item made from the old component (the
    // holder itself, a tab bound to it) and the views that show a part made from it (a header,
    // a section's labels) keep that item, which the other changes of the reload bring up to the
    // new text, and make their next item from the new component; without, a view's part is
    // made anew where the old one stood, and the log says so naming writer (the object of the
    // project that writes the component, with its file and line) or, without, the view. With
    // repeatersUnder, the Repeaters of its tree whose items come from the old component keep
    // them in the same way. False when the write fails.
    static bool replaceComponent(const QQmlProperty &property, QQmlComponent *component,
                                 QObject *liveRoot = nullptr, const QString &writer = QString(),
                                 QObject *repeatersUnder = nullptr);

    // Whether the object the component creates is the old one, edited or using an edited type,
    // not one of another type: the item a Loader shows from the old component can be kept.
    bool contentEdited() const;
    // Where the Repeaters that keep their items are: under keepShownUnder when the text of the
    // object the component creates is edited itself and only in the values it gives its
    // objects; none when objects, signals, declared properties, handlers or functions are
    // edited (the items would
    // keep what the old code did) or the component is only renewed for a project type it uses
    // (the items would keep what the type's old text gave them).
    QObject *repeatersUnder(QObject *keepShownUnder) const;
    // The node of the object the component creates; null when the holder's match has none.
    const QQmlJS::SimpleReaderNode *contentNode() const;
    // The holder as the project writes it: its type, its id, the file and the line of the
    // component's content.
    QString writer() const;
    static QString writerOf(const QQmlJS::SimpleReaderNode *holder, const QUrl &file, int line);

    QString source; // the new text of the object the component creates
    QString boundProperty; // the holder's property that takes the component, if any

private:
    // The steps of apply() for one live holder: the new component compiled in the context the
    // holder's document gives it, then stored where the old one was.
    void applyTo(QObject *holder, QObject *liveRoot, QObject *keepShownUnder) const;
    // The context that names the holder: its own, else its parent's; null for none.
    static QQmlContext *nameContextOf(QObject *holder);
    // The id the holder has in that context, else the one the new text gives it.
    QString idNameOf(QObject *holder, QQmlContext *nameContext) const;
    // The context the new component makes its objects in.
    QQmlContext *creationContextOf(QObject *holder, QQmlContext *nameContext) const;
    // The new component, compiled from the new text at its place in the file, a child of
    // owner; throws when it does not compile.
    std::unique_ptr<QQmlComponent> compileFor(QQmlEngine *engine, QObject *owner,
                                              QQmlContext *creationContext) const;
    // Into the holder's property that takes the component; throws when it cannot be written.
    void storeInBoundProperty(const QQmlProperty &property, QObject *holder,
                              QQmlComponent *component, QObject *keepShownUnder) const;
    // In place of the Component declaration the holder is, under its id.
    void replaceDeclaration(QObject *holder, const QString &idName, QQmlComponent *component,
                            QQmlContext *creationContext, QObject *liveRoot,
                            QObject *keepShownUnder) const;
    // Into the holder's default property; false when the component is not stored there (a
    // tab's content that exists keeps its component, or the write failed).
    bool storeInDefaultProperty(QObject *holder, QQmlComponent *component, QObject *liveRoot,
                                QObject *keepShownUnder) const;
};

#endif // COMPONENTCHANGE_H
