#include "reader/qmljssimplereader.h"

#include "log/hotreloadlogging.h"
#include "reader/autoids.h"

#include <QtCore/QCoreApplication>

// Qt 5.15 private QML parser API.
#include <private/qqmljsast_p.h>
#include <private/qqmljsengine_p.h>
#include <private/qqmljslexer_p.h>
#include <private/qqmljsparser_p.h>

namespace QQmlJS {

namespace {

// A free function has no tr(), so the context is given by hand; translations are looked up under
// exactly this string.
QString readerTr(const char *text)
{
    return QCoreApplication::translate("QmlJS::SimpleAbstractStreamReader", text);
}

// True for a type name that starts with a lower-case letter: such a "type" is a grouped
// property (font { pixelSize: 12 }) or a lower-case module qualifier.
bool startsWithLowerCase(const QString &name)
{
    if (name.isEmpty())
        return false;
    const QChar first = name.at(0);
    // ASCII is settled by range, other letters by their Unicode category. An underscore is not
    // lower case, so a name that starts with one counts as an object type.
    if (first.unicode() < 128)
        return first >= QLatin1Char('a') && first <= QLatin1Char('z');
    return first.category() == QChar::Letter_Lowercase;
}

} // namespace

QString toString(AST::UiQualifiedId *qualifiedId, QChar separator)
{
    QString result;
    for (AST::UiQualifiedId *it = qualifiedId; it; it = it->next) {
        if (it != qualifiedId)
            result += separator;
        result += it->name;
    }
    return result;
}

QDebug operator<<(QDebug debug, const PropertyDefinition &property)
{
    QDebugStateSaver saver(debug);
    if (property.isMember) {
        if (property.isDefault)
            debug << "default";
        if (property.isReadonly)
            debug << "readonly";
        debug << "property";
        // The type is printed bare. Quoting is switched on again for the value, and the saver
        // gives the caller's settings back at the end.
        debug.noquote() << property.type;
    }
    debug.quote() << property.value;
    return debug;
}

// --- SimpleReaderNode ---

SimpleReaderNode::SimpleReaderNode(CreationKey, const QString &name, const WeakPtr &parent)
    : m_name(name)
    , m_parentNode(parent)
{
}

// The parent's child list shares ownership of the node, while the way back to the parent is a weak
// pointer, so no cycle keeps a dropped tree alive. A root is in no such list: whoever receives the
// returned pointer must hold it.
SimpleReaderNode::Ptr SimpleReaderNode::create(const QString &name, const WeakPtr &parent)
{
    Ptr node = Ptr::create(CreationKey(), name, parent);
    node->m_weakThis = node;
    if (Ptr parentNode = parent.toStrongRef()) {
        node->m_parent = parentNode.data();
        parentNode->m_children.append(node);
        // A new child makes the sibling positions counted so far stale; the next
        // countReverseSiblingIndex() counts again.
        parentNode->m_defaultChildCount = -1;
    }
    return node;
}

// Accepts the type with or without a qualifier: Item matches Item and QtQuick.Item, but not
// MyItem, where no dot stands before the match.
bool SimpleReaderNode::isOfType(QLatin1String type) const
{
    return m_name.endsWith(type)
            && (m_name.size() == type.size()
                || m_name.at(m_name.size() - type.size() - 1) == QLatin1Char('.'));
}

// A weak pointer is also null once its object is gone, so a node that outlives its parent counts
// as a root.
bool SimpleReaderNode::isRoot() const
{
    return m_parentNode.isNull();
}

QStringList SimpleReaderNode::propertyNames() const
{
    return m_properties.keys();
}

// An unknown name gives a shared empty record, so callers need no null check. A reference to a
// stored record must not be used after the next setProperty(), which can move or replace it.
const PropertyDefinition &SimpleReaderNode::property(const QString &name) const
{
    static const PropertyDefinition empty;
    const auto it = m_properties.constFind(name);
    return it == m_properties.constEnd() ? empty : it.value();
}

// The argument is the address of one of the two cache members, and which of them it is selects the
// id to look up. A missing id is cached too, as a pointer to the empty record of property().
const PropertyDefinition *SimpleReaderNode::findAutoId(const PropertyDefinition **known) const
{
    *known = &property(known == &m_elementAutoId ? AutoIds::ELEMENT
                                                 : AutoIds::COMPONENT);
    return *known;
}

void SimpleReaderNode::setProperty(const QString &name, const PropertyDefinition &property)
{
    m_properties.insert(name, property);
    // The cached pointers lead into the table, and an insertion can move its records or add an id
    // that was missing.
    m_elementAutoId = nullptr;
    m_componentAutoId = nullptr;
}

void SimpleReaderNode::setSignal(const QString &name, const SignalDefinition &signal)
{
    m_signals.insert(name, signal);
}

// Counts from the end: three plain children get 2, 1 and 0. The result is -1 for a root, for an
// object bound to a property and for an inline component, none of which has a place among the
// siblings.
int SimpleReaderNode::countReverseSiblingIndex() const
{
    SimpleReaderNode *parentNode = this->parentNode();
    if (!parentNode || !boundProperty.isEmpty())
        return -1;

    // Counted for all siblings at once: callers ask for every child of a parent in turn. An
    // inline component declares a type: it is no object of the parent.
    if (parentNode->m_defaultChildCount < 0) {
        int count = 0;
        for (const Ptr &child : qAsConst(parentNode->m_children)) {
            const bool sibling
                    = child->boundProperty.isEmpty() && child->inlineComponentName.isEmpty();
            child->m_defaultPosition = sibling ? count++ : -1;
        }
        parentNode->m_defaultChildCount = count;
    }
    if (m_defaultPosition < 0)
        return -1;
    return parentNode->m_defaultChildCount - 1 - m_defaultPosition;
}

// --- SimpleAbstractStreamReader ---

SimpleAbstractStreamReader::SimpleAbstractStreamReader() = default;

SimpleAbstractStreamReader::~SimpleAbstractStreamReader() = default;

bool SimpleAbstractStreamReader::readFromSource(const QString &source)
{
    m_errors.clear();
    m_currentSourceLocation = SourceLocation();
    m_source = source;

    // The syntax tree lives in memory that the engine owns, so the walk has to finish before this
    // function returns and destroys it. Names that outlast the walk are copied out of the tree.
    Engine engine;
    Lexer lexer(&engine);
    Parser parser(&engine);
    lexer.setCode(source, /*line*/ 1, /*qmlMode*/ true);

    if (!parser.parse()) {
        addError(QStringLiteral("%1:%2: %3")
                         .arg(parser.errorLineNumber())
                         .arg(parser.errorColumnNumber())
                         .arg(parser.errorMessage()),
                 SourceLocation());
        releaseSource();
        return false;
    }
    return readDocument(parser.ast());
}

QString SimpleAbstractStreamReader::textAt(const SourceLocation &location) const
{
    return m_source.mid(int(location.offset), int(location.length));
}

// Runs from the start of the first token to the end of the last. A last token of length 0 ends the
// text right before it, which propertyDefinition() uses to stop ahead of a property name.
QString SimpleAbstractStreamReader::textAt(const SourceLocation &first,
                                           const SourceLocation &last) const
{
    return m_source.mid(int(first.offset), int(last.end()) - int(first.offset));
}

QStringView SimpleAbstractStreamReader::viewAt(const SourceLocation &location) const
{
    return QStringView(m_source).mid(int(location.offset), int(location.length));
}

// Type and property names repeat within a document. The first request stores the text, and later
// ones get the same implicitly shared string.
QString SimpleAbstractStreamReader::sharedText(QStringView text)
{
    const auto known = m_sharedTexts.constFind(text);
    if (known != m_sharedTexts.constEnd())
        return known.value();
    // The incoming view may lie in m_name, which the next name overwrites, so it cannot serve as
    // the key itself.
    const QString shared = text.toString();
    // The key views the string that the table keeps.
    m_sharedTexts.insert(QStringView(shared), shared);
    return shared;
}

QString SimpleAbstractStreamReader::sharedName(AST::UiQualifiedId *qualifiedId,
                                               const QString &prefix)
{
    // Built where the last name was: a name that was seen before costs no new string.
    m_name.resize(0);
    if (!prefix.isEmpty())
        m_name.append(prefix).append(QLatin1Char('.'));
    for (AST::UiQualifiedId *it = qualifiedId; it; it = it->next) {
        if (it != qualifiedId)
            m_name.append(QLatin1Char('.'));
        m_name.append(it->name);
    }
    return sharedText(m_name);
}

SourceText SimpleAbstractStreamReader::sourceTextAt(const SourceLocation &first,
                                                    const SourceLocation &last) const
{
    return SourceText(m_source, int(first.offset), int(last.end()) - int(first.offset));
}

void SimpleAbstractStreamReader::addError(const QString &message, const SourceLocation &location)
{
    m_errors.append(QStringLiteral("%1:%2: %3\n")
                            .arg(location.startLine)
                            .arg(location.startColumn)
                            .arg(message));
}

bool SimpleAbstractStreamReader::readDocument(AST::UiProgram *program)
{
    if (!program) {
        addError(readerTr("Could not parse document."));
        releaseSource();
        return false;
    }

    // A document without members and one whose first member is no object both end up as null here
    // and give the same error.
    AST::UiObjectDefinition *definition = program->members
            ? AST::cast<AST::UiObjectDefinition *>(program->members->member)
            : nullptr;
    if (!definition) {
        addError(readerTr("Expected document to contain a single object definition."));
        releaseSource();
        return false;
    }

    // A lower-case root is no object: the document yields no node at all.
    if (startsWithLowerCase(sharedName(definition->qualifiedTypeNameId))) {
        releaseSource();
        return m_errors.isEmpty();
    }

    readChild(definition, QString());

    // The object tree exists before the header is reported.
    for (AST::UiHeaderItemList *it = program->headers; it; it = it->next)
        header(it->headerItem);

    // Imports cut their text from m_source, so it is released after the headers are read.
    releaseSource();
    return m_errors.isEmpty();
}

// The keys of the table view the strings it holds, so they have to go together. Names already
// handed to nodes stay valid, because a QString shares its characters by reference count.
void SimpleAbstractStreamReader::releaseSource()
{
    m_source.clear();
    m_sharedTexts.clear();
}

// A lower-case type opens no node: its bindings go to the current object under a dotted name. So
// font { pixelSize: 12 } sets font.pixelSize on the object around it, and a group within a group
// lengthens the prefix. An object type inside a group becomes a child bound to the group's name.
void SimpleAbstractStreamReader::readChild(AST::UiObjectDefinition *definition,
                                           const QString &prefix)
{
    const QString typeName = sharedName(definition->qualifiedTypeNameId);

    if (startsWithLowerCase(typeName)) {
        const QString groupName
                = prefix.isEmpty() ? typeName : prefix + QLatin1Char('.') + typeName;
        readProperties(definition->initializer, groupName);
        readChildren(definition, groupName);
        return;
    }

    const SourceLocation typeStart = definition->qualifiedTypeNameId->identifierToken;
    setSourceLocation(typeStart);
    elementStart(typeName);
    // For QtQuick.Item the first segment is QtQuick, the word that stands at this very position.
    // NodeTextUpdater compares the two before it changes the node.
    addSource(sourceTextAt(typeStart, definition->initializer->rbraceToken),
              sharedText(definition->qualifiedTypeNameId->name),
              sourceTextAt(definition->initializer->lbraceToken,
                           definition->initializer->rbraceToken),
              prefix, QString(), typeStart.startLine, typeStart.startColumn, false);
    // Two passes over the same members: bindings and functions first, declarations and children
    // second. A declaration can therefore find an assignment to its property already stored, even
    // if it stands above it in the source; propertyDefinition() sorts that out.
    readProperties(definition->initializer, QString());
    readChildren(definition, QString());
    elementEnd();
}

void SimpleAbstractStreamReader::readChildren(AST::UiObjectMemberList *members,
                                              const QString &prefix)
{
    for (AST::UiObjectMemberList *it = members; it; it = it->next)
        readMember(it->member, prefix);
}

void SimpleAbstractStreamReader::readChildren(AST::UiObjectDefinition *definition,
                                              const QString &prefix)
{
    if (definition->initializer)
        readChildren(definition->initializer->members, prefix);
}

// Script bindings and functions pass through here as well and match no branch, since
// readProperties() has already taken them.
void SimpleAbstractStreamReader::readMember(AST::UiObjectMember *member, const QString &prefix)
{
    if (!member)
        return;

    // Both objects in states: [State {}, State {}] become children bound to states, which keeps
    // them out of the sibling count. Elements of other kinds are logged and skipped.
    if (auto *arrayBinding = AST::cast<AST::UiArrayBinding *>(member)) {
        const QString name = sharedText(arrayBinding->qualifiedId->name);
        for (AST::UiArrayMemberList *it = arrayBinding->members; it; it = it->next) {
            if (auto *element = AST::cast<AST::UiObjectDefinition *>(it->member))
                readChild(element, name);
            else
                qCWarning(logHR) << "QML list element kind not handled:" << it->member->kind;
        }
    } else if (auto *objectBinding = AST::cast<AST::UiObjectBinding *>(member)) {
        readObjectBinding(objectBinding);
    } else if (auto *definition = AST::cast<AST::UiObjectDefinition *>(member)) {
        readChild(definition, prefix);
    } else if (auto *component = AST::cast<AST::UiInlineComponent *>(member)) {
        readInlineComponent(component);
    } else if (auto *declaration = AST::cast<AST::UiEnumDeclaration *>(member)) {
        EnumDefinition definition;
        definition.name = declaration->name.toString();
        definition.text = textAt(declaration->enumToken, declaration->rbraceToken);
        definition.line = declaration->enumToken.startLine;
        enumDefinition(definition);
    } else if (auto *publicMember = AST::cast<AST::UiPublicMember *>(member)) {
        const QString name = sharedText(publicMember->name);
        if (publicMember->type == AST::UiPublicMember::Signal) {
            SignalDefinition signal;
            signal.name = name;
            signal.line = publicMember->firstSourceLocation().startLine;
            for (AST::UiParameterList *it = publicMember->parameters; it; it = it->next) {
                Parameter parameter;
                parameter.name = it->name.toString();
                if (it->type)
                    parameter.type = it->type->name.toString();
                signal.parameters.append(parameter);
            }
            signalDefinition(signal);
        } else if (auto *statement
                   = AST::cast<AST::ExpressionStatement *>(publicMember->statement)) {
            propertyDefinition(name, parsePropertyExpression(statement->expression),
                               statement->expression, publicMember);
        } else if (auto *block = AST::cast<AST::Block *>(publicMember->statement)) {
            // A block is kept as code with its braces: property int p: { return 1 } gets the text
            // { return 1 } as its value.
            propertyDefinition(name, QVariant(textAt(block->lbraceToken, block->rbraceToken)),
                               block, publicMember);
        } else {
            // Neither an expression nor a block: the property is declared without a value or holds
            // an object. It is recorded first, then the object is read as a child.
            propertyDefinition(name, QVariant(), nullptr, publicMember);
            // property Item p: Item {} makes a child held by the property.
            if (publicMember->binding)
                readMember(publicMember->binding, QString());
        }
    }
}

// Takes the script bindings and functions and leaves other members to readChildren(). With a
// prefix the bindings are those of a group, and their names start with it.
void SimpleAbstractStreamReader::readProperties(AST::UiObjectInitializer *initializer,
                                                const QString &prefix)
{
    if (!initializer)
        return;

    for (AST::UiObjectMemberList *it = initializer->members; it; it = it->next) {
        if (auto *scriptBinding = AST::cast<AST::UiScriptBinding *>(it->member)) {
            const QString name = sharedName(scriptBinding->qualifiedId, prefix);
            if (auto *block = AST::cast<AST::Block *>(scriptBinding->statement)) {
                propertyDefinition(name, QVariant(textAt(block->lbraceToken, block->rbraceToken)),
                                   block, nullptr);
            } else {
                readProperty(scriptBinding, name);
            }
        } else if (auto *sourceElement = AST::cast<AST::UiSourceElement *>(it->member)) {
            if (auto *function
                = AST::cast<AST::FunctionDeclaration *>(sourceElement->sourceElement)) {
                // The text covers the whole declaration, from its first token to its last, so the
                // start and the length together locate the function in the source.
                const SourceLocation start = function->firstSourceLocation();
                functionDefinition(function->name.toString(),
                                   textAt(start, function->lastSourceLocation()), start);
            }
        }
    }
}

void SimpleAbstractStreamReader::readProperty(AST::UiScriptBinding *binding, const QString &name)
{
    // Must come before the property is reported: a duplicate error and the line of a left out
    // statement are taken from this location.
    setSourceLocation(binding->qualifiedId->identifierToken);

    if (auto *statement = AST::cast<AST::ExpressionStatement *>(binding->statement)) {
        propertyDefinition(name, parsePropertyExpression(statement->expression),
                           statement->expression, nullptr);
    } else {
        // Reached by a statement such as x: if (a) b. The error makes the read count as failed,
        // but the statement's text is still handed on, so that the node has a record of it.
        addError(readerTr("Expected expression statement after colon."),
                 binding->statement->firstSourceLocation());
        statementLeftOut(name,
                         textAt(binding->statement->firstSourceLocation(),
                                binding->statement->lastSourceLocation()));
    }
}

// Handles both x: Type {} and Type on x {}. The place given to addSource() is that of the type in
// either form, because the definition text starts there and not at the property name. The current
// location is the first word of the binding, which is the type only in the second form.
void SimpleAbstractStreamReader::readObjectBinding(AST::UiObjectBinding *binding)
{
    const SourceLocation typeStart = binding->qualifiedTypeNameId->identifierToken;
    setSourceLocation(binding->hasOnToken ? typeStart : binding->qualifiedId->identifierToken);

    elementStart(sharedName(binding->qualifiedTypeNameId));
    addSource(sourceTextAt(typeStart, binding->initializer->rbraceToken),
              sharedText(binding->qualifiedTypeNameId->name),
              sourceTextAt(binding->initializer->lbraceToken, binding->initializer->rbraceToken),
              sharedName(binding->qualifiedId), QString(), typeStart.startLine,
              typeStart.startColumn, binding->hasOnToken);
    readProperties(binding->initializer, QString());
    readChildren(binding->initializer->members, QString());
    elementEnd();
}

// component Card: Rectangle {} becomes a child of type Rectangle that carries Card as its inline
// component name. That name keeps it out of the sibling count, as it has no bound property to do
// so.
void SimpleAbstractStreamReader::readInlineComponent(AST::UiInlineComponent *component)
{
    AST::UiObjectDefinition *definition = component->component;
    const SourceLocation typeStart = definition->qualifiedTypeNameId->identifierToken;
    setSourceLocation(component->firstSourceLocation());

    elementStart(sharedName(definition->qualifiedTypeNameId));
    addSource(sourceTextAt(typeStart, definition->initializer->rbraceToken),
              sharedText(definition->qualifiedTypeNameId->name),
              sourceTextAt(definition->initializer->lbraceToken,
                           definition->initializer->rbraceToken),
              QString(), component->name.toString(), typeStart.startLine, typeStart.startColumn,
              false);
    readProperties(definition->initializer, QString());
    readChildren(definition->initializer->members, QString());
    elementEnd();
}

// Decides whether a value has to be kept as code. Plain literals, and arrays and objects built
// from them, are values; other expressions are bindings. So -5 is a binding, being an operator
// applied to 5, and [1, [2, x]] is one because of the x deep inside.
bool SimpleAbstractStreamReader::isPropertyBinding(const QString &name, AST::Node *node) const
{
    if (!node)
        return false;

    switch (node->kind) {
    case AST::Node::Kind_StringLiteral:
    case AST::Node::Kind_NumericLiteral:
    case AST::Node::Kind_TrueLiteral:
    case AST::Node::Kind_FalseLiteral:
    case AST::Node::Kind_NullExpression:
        return false;
    case AST::Node::Kind_IdentifierExpression:
        // id: foo names the object, it binds nothing.
        return name != QLatin1String("id");
    case AST::Node::Kind_ArrayPattern:
        for (auto *it = static_cast<AST::ArrayPattern *>(node)->elements; it; it = it->next) {
            // The inner call passes no property name, so an identifier within a list always counts
            // as a binding, even where the list belongs to an id.
            if (it->element && isPropertyBinding(QString(), it->element->initializer))
                return true;
        }
        return false;
    case AST::Node::Kind_ObjectPattern:
        for (auto *it = static_cast<AST::ObjectPattern *>(node)->properties; it; it = it->next) {
            if (isPropertyBinding(QString(), it->property->initializer))
                return true;
        }
        return false;
    default:
        return true;
    }
}

// Gives the value of a literal and the source text of a binding: [1, 2] becomes a list of two
// numbers, [1, b] the string [1, b]. The variant alone does not tell a text from a string literal,
// which is why the property also stores isBinding.
QVariant SimpleAbstractStreamReader::parsePropertyExpression(AST::ExpressionNode *expression) const
{
    if (!expression)
        return QVariant();

    // No name is passed, so id: foo takes this path too and yields the text foo.
    // propertyDefinition() does pass the name and so marks the id as no binding; NodeTextUpdater
    // therefore asks for ids by name when it looks for source text.
    if (isPropertyBinding(QString(), expression)) {
        return QVariant(
                textAt(expression->firstSourceLocation(), expression->lastSourceLocation()));
    }

    // What remains are literals, and arrays and objects made of them, so the recursion below meets
    // no binding.
    switch (expression->kind) {
    case AST::Node::Kind_StringLiteral:
        return QVariant(static_cast<AST::StringLiteral *>(expression)->value.toString());
    case AST::Node::Kind_NumericLiteral:
        return QVariant(static_cast<AST::NumericLiteral *>(expression)->value);
    case AST::Node::Kind_TrueLiteral:
        return QVariant(true);
    case AST::Node::Kind_FalseLiteral:
        return QVariant(false);
    case AST::Node::Kind_NullExpression:
        // A typed null pointer makes a valid variant, which sets an explicit null apart from a
        // property without a value.
        return QVariant::fromValue<QObject *>(nullptr);
    case AST::Node::Kind_ArrayPattern: {
        QVariantList list;
        for (auto *it = static_cast<AST::ArrayPattern *>(expression)->elements; it; it = it->next) {
            if (it->element)
                list.append(parsePropertyExpression(it->element->initializer));
        }
        return list;
    }
    case AST::Node::Kind_ObjectPattern: {
        QVariantMap map;
        for (auto *it = static_cast<AST::ObjectPattern *>(expression)->properties; it;
             it = it->next) {
            map.insert(it->property->name->asString(),
                       parsePropertyExpression(it->property->initializer));
        }
        return map;
    }
    default:
        return QVariant();
    }
}

// --- SimpleReader ---

SimpleReader::SimpleReader() = default;

SimpleReader::~SimpleReader()
{
    m_currentNode.clear();
    m_rootNode.clear();
}

SimpleReaderNode::Ptr SimpleReader::readFromSource(const QString &source)
{
    // Start from nothing, so that a failed read never hands back an earlier document's root.
    m_rootNode.clear();
    m_currentNode.clear();
    // The result is not needed: after a syntax error the root is null, while an error met during
    // the walk, such as a property defined twice, still leaves a tree. A root alone is therefore
    // no proof of an error-free read.
    SimpleAbstractStreamReader::readFromSource(source);
    return m_rootNode;
}

// Called once the tree is built. There is no root when the document's outer type is lower case,
// but then readDocument() returns before it gets to the headers.
void SimpleReader::header(const AST::Node *item)
{
    if (!m_rootNode)
        return;

    if (auto *pragma = AST::cast<const AST::UiPragma *>(item)) {
        if (pragma->name == QLatin1String("Singleton"))
            m_rootNode->m_singleton = true;
    } else if (auto *uiImport = AST::cast<const AST::UiImport *>(item)) {
        // import QtQuick 2.15 fills the uri and the version, import "dir" as D the file name and
        // the id. The full text is kept as well.
        QmlImport import;
        import.fileName = uiImport->fileName.toString();
        import.uri = toString(uiImport->importUri, QLatin1Char('.'));
        if (uiImport->version)
            import.version = textAt(uiImport->version->firstSourceLocation(),
                                    uiImport->version->lastSourceLocation());
        import.importId = uiImport->importId.toString();
        import.text = textAt(uiImport->firstSourceLocation(), uiImport->lastSourceLocation());
        import.line = int(uiImport->firstSourceLocation().startLine);
        m_rootNode->m_imports.append(import);
    }
}

// m_currentNode is a weak pointer, so something else has to hold the node when this returns:
// m_rootNode holds the root, and the parent's child list, filled by create(), holds any other
// node.
void SimpleReader::elementStart(const QString &typeName)
{
    const SimpleReaderNode::Ptr node = SimpleReaderNode::create(typeName, m_currentNode);
    if (node->isRoot())
        m_rootNode = node;
    m_currentNode = node;
}

void SimpleReader::addSource(SourceText definitionText, QString firstTypeSegment,
                             SourceText initializerText, QString boundProperty,
                             QString inlineComponentName, unsigned line, unsigned column,
                             bool isOnBinding)
{
    const SimpleReaderNode::Ptr node = m_currentNode.toStrongRef();
    if (!node)
        return;
    node->definitionText = std::move(definitionText);
    node->firstTypeSegment = firstTypeSegment;
    node->initializerText = std::move(initializerText);
    node->boundProperty = boundProperty;
    node->inlineComponentName = inlineComponentName;
    node->line = line;
    node->column = column;
    node->isOnBinding = isOnBinding;
}

// Goes back to the parent, so that what follows in the source is stored there. After the root the
// current node is null, and further reports about members are ignored.
void SimpleReader::elementEnd()
{
    const SimpleReaderNode::Ptr node = m_currentNode.toStrongRef();
    m_currentNode = node ? node->parent() : SimpleReaderNode::WeakPtr();
}

void SimpleReader::statementLeftOut(const QString &name, const QString &text)
{
    if (const SimpleReaderNode::Ptr node = m_currentNode.toStrongRef()) {
        node->unreadStatements.insert(name, text);
        node->unreadStatementLines.insert(name, currentSourceLocation().startLine);
    }
}

void SimpleReader::enumDefinition(const EnumDefinition &definition)
{
    if (const SimpleReaderNode::Ptr node = m_currentNode.toStrongRef())
        node->enums.insert(definition.name, definition);
}

void SimpleReader::propertyDefinition(const QString &name, const QVariant &value,
                                      AST::Node *valueNode, const AST::UiPublicMember *member)
{
    const SimpleReaderNode::Ptr node = m_currentNode.toStrongRef();
    if (!node)
        return;

    // An object that declares a property and sets it in a statement of its own: the node holds
    // the declaration, the statement is kept as text that only a full reload applies.
    const bool known = node->properties().contains(name);
    // Take property int a with a separate a: 5. If the assignment is already stored when the
    // declaration arrives, a: 5 moves to the unread statements and the declaration overwrites the
    // record below. If the declaration is there first, the assignment is noted as text and the
    // record stays as it is.
    if (known && node->property(name).isMember != bool(member)) {
        const QVariant assigned = member ? node->property(name).value : value;
        node->unreadStatements.insert(name, name + QLatin1String(": ") + assigned.toString());
        // This is the line of the assignment, whichever of the two was read first. It is taken
        // from the value, or from the current location when there is no value node.
        const quint32 line = member ? node->property(name).line
                : valueNode         ? valueNode->firstSourceLocation().startLine
                                    : currentSourceLocation().startLine;
        node->unreadStatementLines.insert(name, line);
        if (!member)
            return;
    } else if (known) {
        // The error is noted, but reading goes on and the later definition replaces the earlier
        // one.
        addError(QCoreApplication::translate("QmlJS::SimpleReader", "Property is defined twice."),
                 currentSourceLocation());
    }

    PropertyDefinition property;
    property.value = value;
    property.isBinding = isPropertyBinding(name, valueNode);
    // The place is that of the value, not of the property name, because NodeTextUpdater measures
    // the value from there.
    if (valueNode) {
        const SourceLocation start = valueNode->firstSourceLocation();
        property.line = start.startLine;
        property.column = start.startColumn;
    }
    if (member) {
        property.isMember = true;
        property.isReadonly = member->isReadonlyMember;
        property.isDefault = member->isDefaultMember;
        property.isRequired = member->isRequired;
        if (member->typeModifier.isEmpty()) {
            // Passed as a view, so that a type name seen before costs no new string.
            property.type = sharedText(viewAt(member->typeToken));
        } else {
            // list<Type>: the parser reports the modifier and the element type apart; the
            // declared type runs up to the property name.
            property.type = textAt(member->typeModifierToken,
                                   SourceLocation(member->identifierToken.offset, 0))
                                    .trimmed();
        }
    }
    node->setProperty(name, property);
}

void SimpleReader::signalDefinition(const SignalDefinition &signal)
{
    if (const SimpleReaderNode::Ptr node = m_currentNode.toStrongRef())
        node->setSignal(signal.name, signal);
}

void SimpleReader::functionDefinition(const QString &name, const QString &body,
                                      SourceLocation location)
{
    const SimpleReaderNode::Ptr node = m_currentNode.toStrongRef();
    if (!node)
        return;
    FunctionDefinition function;
    function.name = name;
    function.body = body;
    // NodeTextUpdater adds the length of the body to this place to find the function's end, so the
    // two must describe the same piece of source.
    function.line = location.startLine;
    function.column = location.startColumn;
    node->functions.insert(name, function);
}

} // namespace QQmlJS
