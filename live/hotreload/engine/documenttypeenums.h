#ifndef DOCUMENTTYPEENUMS_H
#define DOCUMENTTYPEENUMS_H

class QUrl;

// The QML engine keeps the enums of a document's type with the type, which stays registered
// for as long as anything holds it (the old tree, while the new one is built): read when first
// asked for, they would survive a load of the document with other enums.
namespace DocumentTypeEnums {

// Makes the type of the document read its enums again, from its next load.
void forget(const QUrl &document);

} // namespace DocumentTypeEnums

#endif // DOCUMENTTYPEENUMS_H
