#include "orvixtranslation.h"

OrvixTranslation::OrvixTranslation(QObject *parent, bool sdkTranslations)
    : QObject(parent)
    , m_sdkTranslations(sdkTranslations)
{
}
