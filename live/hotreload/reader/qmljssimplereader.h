#ifndef QMLJSSIMPLEREADER_H
#define QMLJSSIMPLEREADER_H

#include <QtCore/QDebug>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QWeakPointer>

#include "reader/sourcetext.h"

// Qt 5.15 private QML parser API.
#include <private/qqmljsastfwd_p.h>
#include <private/qqmljssourcelocation_p.h>

namespace QQmlJS {

// One property of an object: a binding, or a declaration made with the property keyword.
struct PropertyDefinition
{
    QVariant value; // literal value, or the source text of an expression
    bool isMember = false;
    bool isBinding = false;
    bool isReadonly = false;
    bool isDefault = false;
    bool isRequired = false;
    QString type; // declared type as written; empty for plain bindings
    quint32 line = 0;
    quint32 column = 0;
};

QDebug operator<<(QDebug debug, const PropertyDefinition &property);

struct Parameter
{
    QString name;
    QString type;
};

struct SignalDefinition
{
    QString name;
    QList<Parameter> parameters;
    quint32 line = 0; // where the declaration starts; 0 for a record without a signal
};

// An enum declared in a document, as written: its values count from the text of its members.
struct EnumDefinition
{
    QString name;
    QString text; // from the word enum to the closing brace
    quint32 line = 0;
};

struct FunctionDefinition
{
    QString name;
    QString body; // whole declaration, from the word function to the closing brace
    quint32 line = 0;
    quint32 column = 0;
};

struct QmlImport
{
    QString fileName; // file or directory imports
    QString uri; // module imports
    QString version;
    QString importId;
    QString text; // the whole import statement
    int line = 0; // of the statement in its file
};

// One object of a QML document. Nodes live in shared pointers: a node owns its children and
// refers to its parent weakly, so dropping the root frees the whole tree.
class SimpleReaderNode
{
public:
    typedef QSharedPointer<SimpleReaderNode> Ptr;
    typedef QWeakPointer<SimpleReaderNode> WeakPtr;
    typedef QHash<QString, PropertyDefinition> PropertyHash;
    typedef QHash<QString, SignalDefinition> SignalHash;
    typedef QList<Ptr> List;

    static Ptr create(const QString &name, const WeakPtr &parent);

private:
    // Only create() can name it: nodes are made by create() alone, yet the shared pointer
    // that holds a node can make it in one allocation with its reference counts.
    struct CreationKey
    {
        explicit CreationKey() = default;
    };

public:
    SimpleReaderNode(CreationKey, const QString &name, const WeakPtr &parent);

    const QString &name() const { return m_name; }
    // Whether the type name is the given one, alone or after an import's namespace.
    bool isOfType(QLatin1String type) const;
    WeakPtr parent() const { return m_parentNode; }
    // The parent while it lives, without a reference taken on it: for a look within a call.
    SimpleReaderNode *parentNode() const { return m_parentNode.isNull() ? nullptr : m_parent; }
    List children() const { return m_children; }
    bool isRoot() const;

    const PropertyHash &properties() const { return m_properties; }
    QStringList propertyNames() const;
    const PropertyDefinition &property(const QString &name) const;
    void setProperty(const QString &name, const PropertyDefinition &property);
    // The values of the hidden auto-id properties (AutoIds::ELEMENT and
    // AutoIds::COMPONENT), as property(name).value gives them. The identity of a node is
    // asked for often: the records are looked up once, and again after a record was set.
    const QVariant &elementAutoId() const
    {
        return (m_elementAutoId ? m_elementAutoId : findAutoId(&m_elementAutoId))->value;
    }
    const QVariant &componentAutoId() const
    {
        return (m_componentAutoId ? m_componentAutoId : findAutoId(&m_componentAutoId))->value;
    }

    const SignalHash &signalDefinitions() const { return m_signals; }
    void setSignal(const QString &name, const SignalDefinition &signal);

    int importCount() const { return m_imports.size(); }
    const QmlImport &import(int index) const { return m_imports.at(index); }
    bool isSingleton() const { return m_singleton; }

    // Position among the parent's default-property children, counted from the last one;
    // -1 for the root, for objects held by a named property and for inline components.
    int reverseSiblingIndex() const
    {
        // Counted already, as every sibling is asked in turn.
        const SimpleReaderNode *parent = parentNode();
        if (parent && m_defaultPosition >= 0 && parent->m_defaultChildCount >= 0
            && boundProperty.isEmpty())
            return parent->m_defaultChildCount - 1 - m_defaultPosition;
        return countReverseSiblingIndex();
    }

    QMap<QString, FunctionDefinition> functions;
    QMap<QString, EnumDefinition> enums;
    QString boundProperty;
    QString inlineComponentName;
    bool isOnBinding = false;
    // Pieces of the document's text, which the nodes of a document share.
    SourceText definitionText;
    QString firstTypeSegment;
    SourceText initializerText;
    quint32 line = 0;
    quint32 column = 0;
    // Bindings written as a statement that is neither an expression nor a block (onClicked:
    // if (x) y()): the reader leaves them out of the properties; their texts by name, so that a
    // change of one can still be told apart.
    QMap<QString, QString> unreadStatements;
    // The lines those bindings start on.
    QMap<QString, quint32> unreadStatementLines;

private:
    friend class SimpleReader;

    const QString m_name;
    const PropertyDefinition *findAutoId(const PropertyDefinition **known) const;
    int countReverseSiblingIndex() const;

    PropertyHash m_properties;
    // The records of the auto-id properties in the table (or the empty record), once looked up;
    // null again when a record is set. The table's records stay where they are until then: only
    // setting one can move the table's records, as it copies a table whose data is shared.
    mutable const PropertyDefinition *m_elementAutoId = nullptr;
    mutable const PropertyDefinition *m_componentAutoId = nullptr;
    SignalHash m_signals;
    const WeakPtr m_parentNode;
    SimpleReaderNode *m_parent = nullptr; // valid while m_parentNode is
    List m_children;
    WeakPtr m_weakThis;
    // Positions among the default-property children, counted when first asked for and again
    // after a child was added: -1 until then.
    mutable int m_defaultChildCount = -1;
    mutable int m_defaultPosition = -1;
    bool m_singleton = false;
    QList<QmlImport> m_imports;
};

// Parses QML text and walks its syntax tree, reporting every construct to the subclass.
// Never throws: problems are recorded as error texts.
class SimpleAbstractStreamReader
{
public:
    SimpleAbstractStreamReader();
    virtual ~SimpleAbstractStreamReader();

    bool readFromSource(const QString &source);
    QList<QString> errors() const { return m_errors; }

protected:
    virtual void header(const AST::Node *item) = 0;
    virtual void elementStart(const QString &typeName) = 0;
    virtual void addSource(SourceText definitionText, QString firstTypeSegment,
                           SourceText initializerText, QString boundProperty,
                           QString inlineComponentName, unsigned line, unsigned column,
                           bool isOnBinding)
            = 0;
    virtual void elementEnd() = 0;
    virtual void propertyDefinition(const QString &name, const QVariant &value,
                                    AST::Node *valueNode, const AST::UiPublicMember *member)
            = 0;
    virtual void signalDefinition(const SignalDefinition &signal) = 0;
    virtual void functionDefinition(const QString &name, const QString &body,
                                    SourceLocation location)
            = 0;
    virtual void statementLeftOut(const QString &name, const QString &text) = 0;
    virtual void enumDefinition(const EnumDefinition &) { }

    SourceLocation currentSourceLocation() const { return m_currentSourceLocation; }
    void setSourceLocation(const SourceLocation &location) { m_currentSourceLocation = location; }
    QString textAt(const SourceLocation &location) const;
    QString textAt(const SourceLocation &first, const SourceLocation &last) const;
    // The same text as a piece of the text being read, without a copy.
    SourceText sourceTextAt(const SourceLocation &first, const SourceLocation &last) const;
    QStringView viewAt(const SourceLocation &location) const;
    // Names of types and properties repeat from object to object: one string of each text for
    // the document being read.
    QString sharedText(QStringView text);
    // The parts of the qualified id joined with full stops, after the prefix and a full stop
    // when there is a prefix.
    QString sharedName(AST::UiQualifiedId *qualifiedId, const QString &prefix = QString());
    void addError(const QString &message, const SourceLocation &location = SourceLocation());

    bool isPropertyBinding(const QString &name, AST::Node *node) const;
    QVariant parsePropertyExpression(AST::ExpressionNode *expression) const;

private:
    bool readDocument(AST::UiProgram *program);
    void readChild(AST::UiObjectDefinition *definition, const QString &prefix);
    void readChildren(AST::UiObjectMemberList *members, const QString &prefix);
    void readChildren(AST::UiObjectDefinition *definition, const QString &prefix);
    void readMember(AST::UiObjectMember *member, const QString &prefix);
    void readProperties(AST::UiObjectInitializer *initializer, const QString &prefix);
    void readProperty(AST::UiScriptBinding *binding, const QString &name);
    void readObjectBinding(AST::UiObjectBinding *binding);
    void readInlineComponent(AST::UiInlineComponent *component);

    void releaseSource();

    QList<QString> m_errors;
    SourceLocation m_currentSourceLocation;
    QString m_source;
    QHash<QStringView, QString> m_sharedTexts;
    QString m_name; // the name being built by sharedName
};

// Builds a tree of SimpleReaderNodes from QML text.
class SimpleReader : public SimpleAbstractStreamReader
{
public:
    SimpleReader();
    ~SimpleReader() override;

    // The root node of the document, or null when it yielded no root object.
    SimpleReaderNode::Ptr readFromSource(const QString &source);

protected:
    void header(const AST::Node *item) override;
    void elementStart(const QString &typeName) override;
    void addSource(SourceText definitionText, QString firstTypeSegment, SourceText initializerText,
                   QString boundProperty, QString inlineComponentName, unsigned line,
                   unsigned column, bool isOnBinding) override;
    void elementEnd() override;
    void propertyDefinition(const QString &name, const QVariant &value, AST::Node *valueNode,
                            const AST::UiPublicMember *member) override;
    void signalDefinition(const SignalDefinition &signal) override;
    void functionDefinition(const QString &name, const QString &body,
                            SourceLocation location) override;
    void statementLeftOut(const QString &name, const QString &text) override;
    void enumDefinition(const EnumDefinition &definition) override;

private:
    SimpleReaderNode::Ptr m_rootNode;
    SimpleReaderNode::WeakPtr m_currentNode;
};

// The parts of a qualified id joined with the separator; a null string for a null id.
QString toString(AST::UiQualifiedId *qualifiedId, QChar separator = QLatin1Char('.'));

} // namespace QQmlJS

#endif // QMLJSSIMPLEREADER_H
