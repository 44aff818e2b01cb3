/*
 * Makes the native item classes available to QML under a module name and major version chosen by
 * the caller, with minor version 0. The QML names are what documents refer to and can differ from
 * the class names, as with MoveToPointHelper.
 */
#include "gameitemtypes.h"

#include "everyframe.h"
#include "fpsmeterbaseitem.h"
#include "itemeditor.h"
#include "movementanimation.h"
#include "particleitem.h"
#include "steertopointbehavior.h"
#include "typewriteritem.h"

#include <QtQml/qqml.h>

void registerGameItemTypes(const char *uri, int major)
{
    qmlRegisterType<MovementAnimation>(uri, major, 0, "MovementAnimation");
    qmlRegisterType<SteerToPointBehavior>(uri, major, 0, "MoveToPointHelper");
    qmlRegisterType<ItemEditor>(uri, major, 0, "ItemEditorBase");
    qmlRegisterType<EveryFrame>(uri, major, 0, "EveryFrame");
    qmlRegisterType<ParticleItem>(uri, major, 0, "ParticleBase");
    qmlRegisterType<TypeWriterItem>(uri, major, 0, "TypeWriterItem");
}

void registerFpsMeterType(const char *uri, int major)
{
    qmlRegisterType<FpsMeterBaseItem>(uri, major, 0, "FpsMeterBase");
}
