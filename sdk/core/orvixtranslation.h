#ifndef ORVIXTRANSLATION_H
#define ORVIXTRANSLATION_H

#include <QtCore/qobject.h>

// Application and SDK translations; published as "translation".
// Incomplete: loading .qm files and the language settings are not built yet.
class OrvixTranslation : public QObject
{
    Q_OBJECT
public:
    OrvixTranslation(QObject *parent, bool sdkTranslations);

private:
    bool m_sdkTranslations;
};

#endif // ORVIXTRANSLATION_H
