/*
 * Makes the skeleton item, its events, the mesh items and the bone types creatable from QML under
 * one module, all at minor version 0. It has to run before QML that imports the module is loaded.
 */
#include "skeletalanimationtypes.h"

#include "ikjoint.h"
#include "skeletonanimationfbo.h"
#include "spineevent.h"
#include "spineskinnedmeshitem.h"
#include "variantlistinterpolator.h"

#include <QtQml/qqml.h>

void registerSkeletalAnimationTypes(const char *uri, int major)
{
    qmlRegisterType<SpineEventData>(uri, major, 0, "SpineEventData");
    qmlRegisterType<SpineEvent>(uri, major, 0, "SpineEvent");
    qmlRegisterType<SkeletonAnimationFbo>(uri, major, 0, "SkeletonAnimationFbo");
    registerVariantListInterpolator();
    qmlRegisterType<SpineMeshItem>(uri, major, 0, "SpineMeshItem");
    qmlRegisterType<SpineSkinnedMeshItem>(uri, major, 0, "SpineSkinnedMeshItem");
    qmlRegisterType<BoneTransform>(uri, major, 0, "BoneTransform");
    qmlRegisterType<IKJoint>(uri, major, 0, "IKJoint");
}
