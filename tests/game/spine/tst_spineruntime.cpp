// The skeleton runtime: reading the fixture skeleton and its atlas, posing it, animation state
// with mixes, queues and listener calls, and malformed files reported as errors.
#include "spineanimationstate.h"
#include "spineatlas.h"
#include "spineextension.h"
#include "spineskeletonjson.h"

#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

#include <cmath>

// Loads one fixture atlas and skeleton afresh for each test function and checks the runtime from
// parsing to posed world coordinates. Animations are applied either directly at a given time or
// through an animation state, which is advanced in small steps so that mixing, queueing and
// listener calls can be predicted. Local pose changes reach world coordinates only after the world
// transform is updated, so tests follow that order. Listener calls are recorded in a file-wide
// list that is emptied before each test. The malformed inputs expect a null result and a telling
// part of the error text.
class tst_SpineRuntime : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void readsAtlas();
    void readsSkeleton();
    void setupPoseWorldVertices();
    void sampling_data();
    void sampling();
    void skinChangeAndAttachments();
    void mixesTwoAnimations();
    void listenerEventsAtTheirTimes();
    void queuedAnimationFollows();
    void scaleAppliesToLengths();
    void bezierCurve();
    void malformedSkeleton_data();
    void malformedSkeleton();
    void malformedAtlas_data();
    void malformedAtlas();
    void readFileHook();

private:
    spAtlas *m_atlas = nullptr;
    spSkeletonData *m_data = nullptr;
    spSkeleton *m_skeleton = nullptr;
};

namespace {

const QByteArray fixtureDir = QByteArrayLiteral(SPINE_FIXTURE_DIR);

// One listener call, with the event's data copied out so that it can be compared after the runtime
// has moved on. For calls without an event the name and string stay empty and intValue is 0.
struct Heard
{
    int track;
    int type;
    QString event;
    int intValue;
    QString stringValue;
    int loops;
};
// File-wide because the listener is a plain function and its arguments carry no pointer to the
// test object. init() empties it.
QList<Heard> heard;

// Matches the runtime's listener signature. The event pointer is null for start, complete and end
// calls, hence the check before every access to it.
void listen(spAnimationState *, int track, spEventType type, spEvent *event, int loops)
{
    heard.append({track, int(type), event ? QString::fromStdString(event->data->name) : QString(),
                  event ? event->intValue : 0,
                  event ? QString::fromStdString(event->stringValue) : QString(), loops});
}

spBone *bone(spSkeleton *skeleton, const char *name)
{
    return spSkeleton_findBone(skeleton, name);
}

// Advances the state by dt seconds, writes the resulting pose into the bones and then derives
// world coordinates. The order matters: updating the world transform before applying would leave
// worldX and worldY one step behind the local values.
void step(spAnimationState *state, spSkeleton *skeleton, float dt)
{
    spAnimationState_update(state, dt);
    spAnimationState_apply(state, skeleton);
    spSkeleton_updateWorldTransform(skeleton);
}

} // namespace

// Runs before every test function and every data row, so poses and skins changed by one do not
// reach the next.
void tst_SpineRuntime::init()
{
    m_atlas = spAtlas_createFromFile(fixtureDir + "/fixture.atlas", nullptr);
    QVERIFY2(m_atlas, spAtlas_lastError());
    spSkeletonJson *json = spSkeletonJson_create(m_atlas);
    m_data = spSkeletonJson_readSkeletonDataFile(json, fixtureDir + "/fixture.json");
    // The message lives in the reader, so it is read before the reader is disposed. The skeleton
    // data stays usable afterwards.
    QVERIFY2(m_data, json->error.c_str());
    spSkeletonJson_dispose(json);
    m_skeleton = spSkeleton_create(m_data);
    // Fills the slots from the default skin; the tests rely on head, body and tail having
    // attachments from the start.
    spSkeleton_setSkinByName(m_skeleton, "default");
    spSkeleton_updateWorldTransform(m_skeleton);
    heard.clear();
}

// Disposes in reverse order of creation, since the skeleton was built from the data and the data
// was read with the atlas. The pointers are nulled so that an init() that stops early does not
// leave old ones to be disposed twice.
void tst_SpineRuntime::cleanup()
{
    spSkeleton_dispose(m_skeleton);
    spSkeletonData_dispose(m_data);
    spAtlas_dispose(m_atlas);
    m_skeleton = nullptr;
    m_data = nullptr;
    m_atlas = nullptr;
}

void tst_SpineRuntime::readsAtlas()
{
    QCOMPARE(int(m_atlas->pages.size()), 1);
    const spAtlasPage *page = m_atlas->pages.front();
    QCOMPARE(QString::fromStdString(page->name), QStringLiteral("fixture.png"));
    // The page size comes from the host's texture hook.
    QCOMPARE(page->width, 64);
    QCOMPARE(page->height, 32);
    QVERIFY(page->rendererObject);
    QCOMPARE(int(m_atlas->regions.size()), 4);
    const spAtlasRegion *head = spAtlas_findRegion(m_atlas, "head");
    QVERIFY(head);
    QCOMPARE(head->page, page);
    QCOMPARE(head->x, 32);
    QCOMPARE(head->width, 16);
    // Texture coordinates are fractions of the page: u = 32 / 64 = 0.5 and u2 = (32 + 16) / 64 =
    // 0.75. A v2 of 0.5 on a page 32 high puts the region's lower edge at 16.
    QCOMPARE(head->u, 0.5f);
    QCOMPARE(head->v, 0.f);
    QCOMPARE(head->u2, 0.75f);
    QCOMPARE(head->v2, 0.5f);
    QVERIFY(!spAtlas_findRegion(m_atlas, "missing"));
}

// Checks the parsed data before any pose is applied: the bone tree, slots, attachment types, event
// defaults and animation lengths.
void tst_SpineRuntime::readsSkeleton()
{
    QCOMPARE(int(m_data->bones.size()), 4);
    QVERIFY(!m_data->bones[0]->parent);
    QCOMPARE(spSkeletonData_findBone(m_data, "head")->parent,
             spSkeletonData_findBone(m_data, "body"));
    QCOMPARE(spSkeletonData_findBone(m_data, "tail")->parent, m_data->bones[0]);
    QCOMPARE(spSkeletonData_findBone(m_data, "body")->length, 30.f);

    QCOMPARE(int(m_data->slotList.size()), 4);
    const spSlotData *band = spSkeletonData_findSlot(m_data, "band");
    QVERIFY(band->additiveBlending);
    QCOMPARE(band->boneData->name, std::string("body"));
    // Colour channels are stored as fractions of 255, so a channel byte of 128 becomes about
    // 0.502.
    QVERIFY(qAbs(band->a - 128 / 255.f) < 1e-6f);
    // The slot starts empty although the skin has an attachment for it; other tests put it there
    // by name.
    QVERIFY(band->attachmentName.empty());
    QCOMPARE(m_data->slotList[0]->name, std::string("tail")); // setup draw order

    QCOMPARE(int(m_data->skins.size()), 2);
    QVERIFY(m_data->defaultSkin);
    const spSkin *skin = m_data->defaultSkin;
    // The skin is looked up by slot index and attachment name; the indices follow the slot list,
    // with tail at 0, body at 1 and band at 3.
    QCOMPARE(spSkin_getAttachment(skin, 1, "body")->type, SP_ATTACHMENT_REGION);
    QCOMPARE(spSkin_getAttachment(skin, 0, "tail")->type, SP_ATTACHMENT_MESH);
    QCOMPARE(spSkin_getAttachment(skin, 3, "band")->type, SP_ATTACHMENT_SKINNED_MESH);
    auto *tail = static_cast<spMeshAttachment *>(spSkin_getAttachment(skin, 0, "tail"));
    // Counts are of single numbers, not of points or faces: 8 coordinates make four vertices and 6
    // indices make two triangles.
    QCOMPARE(tail->verticesCount(), 8);
    QCOMPARE(tail->trianglesCount(), 6);
    // Region uvs (0, 1) map onto the bottom-left of the "tail" region on the page.
    QCOMPARE(tail->uvs[0], 0.75f);
    QCOMPARE(tail->uvs[1], 0.5f);

    QCOMPARE(int(m_data->events.size()), 1);
    const spEventData *stepEvent = spSkeletonData_findEvent(m_data, "step");
    // These are the event's defaults. A key in an animation may override them, as the second
    // "step" key of "walk" does in listenerEventsAtTheirTimes().
    QCOMPARE(stepEvent->intValue, 1);
    QCOMPARE(stepEvent->floatValue, 0.5f);
    QCOMPARE(stepEvent->stringValue, std::string("left"));

    QCOMPARE(int(m_data->animations.size()), 2);
    QCOMPARE(spSkeletonData_findAnimation(m_data, "walk")->duration, 1.f);
    QCOMPARE(spSkeletonData_findAnimation(m_data, "jump")->duration, 0.5f);
    QVERIFY(!spSkeletonData_findAnimation(m_data, "fly"));
}

// Covers the three ways of computing world vertices, for region, mesh and skinned mesh
// attachments. Each writes x, y pairs into a buffer that the caller must make large enough; 8
// floats hold the largest case here.
void tst_SpineRuntime::setupPoseWorldVertices()
{
    QCOMPARE(bone(m_skeleton, "head")->worldX, 50.f);
    QCOMPARE(bone(m_skeleton, "head")->worldY, 20.f);
    QCOMPARE(bone(m_skeleton, "tail")->worldX, -40.f);

    float v[8];
    spSlot *body = spSkeleton_findSlot(m_skeleton, "body");
    spRegionAttachment_computeWorldVertices(static_cast<spRegionAttachment *>(body->attachment),
                                            body->bone, v);
    // The corners run from bottom-left through top-left and top-right to bottom-right: a 40 by 40
    // square centred on (15, 20).
    const float bodyExpected[8] = {-5, 0, -5, 40, 35, 40, 35, 0};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(v[i], bodyExpected[i]);

    spSlot *tail = spSkeleton_findSlot(m_skeleton, "tail");
    spMeshAttachment_computeWorldVertices(static_cast<spMeshAttachment *>(tail->attachment), tail,
                                          v);
    // The mesh keeps its own vertex order, here counter-clockwise from the bottom-left, unlike the
    // region above.
    const float tailExpected[8] = {-60, 0, -40, 0, -40, 20, -60, 20};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(v[i], tailExpected[i]);

    QVERIFY(!spSkeleton_findSlot(m_skeleton, "band")->attachment);
    // The slot is empty in the setup pose, so the attachment has to be set before its vertices can
    // be computed.
    QVERIFY(spSkeleton_setAttachment(m_skeleton, "band", "band"));
    spSlot *band = spSkeleton_findSlot(m_skeleton, "band");
    auto *skinned = static_cast<spSkinnedMeshAttachment *>(band->attachment);
    // With weighted vertices, the uv count gives the output size: 6 numbers, so three points and
    // six floats written to v.
    QCOMPARE(skinned->uvsCount(), 6);
    spSkinnedMeshAttachment_computeWorldVertices(skinned, band, v);
    const float bandExpected[6] = {0, 15, 25, 25, 50, 15};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(v[i], bandExpected[i]);
}

void tst_SpineRuntime::sampling_data()
{
    QTest::addColumn<QString>("animation");
    QTest::addColumn<float>("time");
    QTest::addColumn<QString>("boneName");
    QTest::addColumn<float>("worldX");
    QTest::addColumn<float>("worldY");
    QTest::addColumn<float>("m00");

    // walk: body turns 0 -> 90 degrees over 1 s, carrying the head 50 along it.
    QTest::newRow("walk 0 head") << "walk" << 0.f << "head" << 50.f << 20.f << 1.f;
    QTest::newRow("walk 0.5 head") << "walk" << 0.5f << "head" << 35.3553f << 55.3553f << 0.707107f;
    QTest::newRow("walk 1 head") << "walk" << 1.f << "head" << 0.f << 70.f << 0.f;
    QTest::newRow("walk 0.5 body m00") << "walk" << 0.5f << "body" << 0.f << 20.f << 0.707107f;
    // The tail's stepped key holds 0 until 0.5 s, then moves linearly back from 10 to 0.
    QTest::newRow("walk 0.49 tail stepped") << "walk" << 0.49f << "tail" << -40.f << 10.f << 1.f;
    // The tail's setup x is -40. At 0.5 s the key adds 10, giving -30; at 0.75 s half of the way
    // back is done, so 5 remains and x is -35. A looped 1.5 s wraps to 0.5 s and gives -30 again.
    QTest::newRow("walk 0.5 tail") << "walk" << 0.5f << "tail" << -30.f << 10.f << 1.f;
    QTest::newRow("walk 0.75 tail") << "walk" << 0.75f << "tail" << -35.f << 10.f << 1.f;
    QTest::newRow("walk looped 1.5 tail") << "walk" << 1.5f << "tail" << -30.f << 10.f << 1.f;
    // jump: body rises 40 and the head doubles in size over 0.5 s; the root shears by 20 in y.
    QTest::newRow("jump 0.5 head scale") << "jump" << 0.5f << "head" << 29.4788f << 56.3816f << 2.f;
    QTest::newRow("jump 0.25 body sheared")
            << "jump" << 0.25f << "body" << -6.94593f << 39.3923f << 1.f;
}

void tst_SpineRuntime::sampling()
{
    QFETCH(QString, animation);
    QFETCH(float, time);
    QFETCH(QString, boneName);
    QFETCH(float, worldX);
    QFETCH(float, worldY);
    QFETCH(float, m00);
    spAnimation *a = spSkeletonData_findAnimation(m_data, animation.toUtf8().constData());
    QVERIFY(a);
    // Looping wraps the time into the duration, so that the end of a loop is its start.
    spAnimation_apply(a, m_skeleton, -1, time, time > a->duration, nullptr, 1);
    spSkeleton_updateWorldTransform(m_skeleton);
    const spBone *b = bone(m_skeleton, boneName.toUtf8().constData());
    // The expected values are rounded decimals, so they are compared within a tolerance and the
    // actual value is printed on failure.
    QVERIFY2(qAbs(b->worldX - worldX) < 1e-3f, qPrintable(QString::number(b->worldX)));
    QVERIFY2(qAbs(b->worldY - worldY) < 1e-3f, qPrintable(QString::number(b->worldY)));
    QVERIFY2(qAbs(b->m00 - m00) < 1e-4f, qPrintable(QString::number(b->m00)));
}

// Follows the head slot through a skin change and then lets animations alter slots. A failed skin
// or attachment call reports false, while a null attachment name is valid and empties the slot.
void tst_SpineRuntime::skinChangeAndAttachments()
{
    spSlot *head = spSkeleton_findSlot(m_skeleton, "head");
    auto *plain = static_cast<spRegionAttachment *>(head->attachment);
    QCOMPARE(plain->a, 1.f);
    QVERIFY(!spSkeleton_setSkinByName(m_skeleton, "missing"));
    // The slot's current attachment is exchanged at once for the new skin's counterpart, without
    // another call to set it.
    QVERIFY(spSkeleton_setSkinByName(m_skeleton, "bright"));
    auto *bright = static_cast<spRegionAttachment *>(head->attachment);
    QVERIFY(bright != plain);
    QVERIFY(qAbs(bright->a - 128 / 255.f) < 1e-6f);
    // Attachments that the skin lacks come from the default skin.
    QVERIFY(spSkeleton_setAttachment(m_skeleton, "band", "band"));
    // The unknown attachment name fails first, then the unknown slot name.
    QVERIFY(!spSkeleton_setAttachment(m_skeleton, "band", "nothing"));
    QVERIFY(!spSkeleton_setAttachment(m_skeleton, "nothing", "band"));
    QVERIFY(spSkeleton_setAttachment(m_skeleton, "band", nullptr));
    QVERIFY(!spSkeleton_findSlot(m_skeleton, "band")->attachment);

    // Slot timelines: the head fades, the jump hides the tail from 0.25 s.
    spAnimation_apply(spSkeletonData_findAnimation(m_data, "walk"), m_skeleton, -1, 0.5f, false,
                      nullptr, 1);
    QCOMPARE(head->a, 0.5f);
    // The jump hides the tail from 0.25 s, so sampling at 0.3 s is already past that key.
    spAnimation_apply(spSkeletonData_findAnimation(m_data, "jump"), m_skeleton, -1, 0.3f, false,
                      nullptr, 1);
    QVERIFY(!spSkeleton_findSlot(m_skeleton, "tail")->attachment);
    // Restores both the slot's attachment and its colour, which the two animations above had
    // changed.
    spSkeleton_setToSetupPose(m_skeleton);
    QVERIFY(spSkeleton_findSlot(m_skeleton, "tail")->attachment);
    QCOMPARE(head->a, 1.f);
}

// Checks the cross-fade when one animation replaces another on the same track, using values that
// only one of the two animations changes: rotation for walk and height for jump.
void tst_SpineRuntime::mixesTwoAnimations()
{
    spAnimationStateData *stateData = spAnimationStateData_create(m_data);
    spAnimationStateData_setMixByName(stateData, "walk", "jump", 0.4f);
    spAnimationStateData_setMixByName(stateData, "walk", "nothing", 9.f); // ignored
    // The mix belongs to the ordered pair from walk to jump. The entry with an unknown animation
    // name leaves no trace, which the size check confirms.
    QCOMPARE(spAnimationStateData_getMix(stateData, spSkeletonData_findAnimation(m_data, "walk"),
                                         spSkeletonData_findAnimation(m_data, "jump")),
             0.4f);
    QCOMPARE(stateData->mixes.size(), size_t(1));
    spAnimationState *state = spAnimationState_create(stateData);
    spAnimationState_setAnimation(state, 0, spSkeletonData_findAnimation(m_data, "walk"), true);
    step(state, m_skeleton, 0.5f);
    spBone *body = bone(m_skeleton, "body");
    // Half of walk's 90 degree turn; the height is still the setup value because walk does not
    // move the body up.
    QCOMPARE(body->rotation, 45.f);
    QCOMPARE(body->y, 20.f);

    spAnimationState_setAnimation(state, 0, spSkeletonData_findAnimation(m_data, "jump"), false);
    step(state, m_skeleton, 0.2f);
    // walk at 0.7 s turns the body to 63 degrees; jump at 0.2 s would lift it to 36, at half
    // of the 0.4 s mix it lifts it halfway from 20.
    QVERIFY(qAbs(body->rotation - 63.f) < 1e-4f);
    // Jump alone would give 20 + 40 * 0.2 / 0.5 = 36; the mix weight 0.2 / 0.4 = 0.5 leaves 20 +
    // 16 * 0.5 = 28.
    QVERIFY(qAbs(body->y - 28.f) < 1e-4f);
    QVERIFY(spAnimationState_getCurrent(state, 0)->previous);
    step(state, m_skeleton, 0.2f);
    // Now 0.4 s into the jump the mix has its full length, so the height is jump's own: 20 + 40 *
    // 0.4 / 0.5 = 52.
    QVERIFY(qAbs(body->y - 20.f - 32.f) < 1e-4f);
    QVERIFY(!spAnimationState_getCurrent(state, 0)->previous); // the mix is over
    spAnimationState_dispose(state);
    spAnimationStateData_dispose(stateData);
}

// Steps through walk, which has event keys at 0.25 and 0.75 s, and expects each key to be reported
// once, by the step that passes it. Track 1 is used while track 0 stays empty, so the reported
// track number is checked as well.
void tst_SpineRuntime::listenerEventsAtTheirTimes()
{
    spAnimationStateData *stateData = spAnimationStateData_create(m_data);
    spAnimationState *state = spAnimationState_create(stateData);
    state->listener = listen;
    spAnimationState_setAnimation(state, 1, spSkeletonData_findAnimation(m_data, "walk"), true);
    // The start call comes from within setAnimation(), before any step.
    QCOMPARE(heard.size(), 1);
    QCOMPARE(heard[0].type, int(SP_ANIMATION_START));
    QCOMPARE(heard[0].track, 1);
    heard.clear();

    // A step of zero length passes no key and must stay silent.
    step(state, m_skeleton, 0.f);
    QVERIFY(heard.isEmpty());
    step(state, m_skeleton, 0.3f); // crosses 0.25
    QCOMPARE(heard.size(), 1);
    QCOMPARE(heard[0].type, int(SP_ANIMATION_EVENT));
    QCOMPARE(heard[0].event, QStringLiteral("step"));
    QCOMPARE(heard[0].intValue, 1);
    QCOMPARE(heard[0].stringValue, QStringLiteral("left"));
    step(state, m_skeleton, 0.4f); // 0.7: nothing
    QCOMPARE(heard.size(), 1);
    step(state, m_skeleton, 0.1f); // 0.8 crosses 0.75: the key's own values
    QCOMPARE(heard.size(), 2);
    QCOMPARE(heard[1].intValue, 2);
    QCOMPARE(heard[1].stringValue, QStringLiteral("right"));
    // From 0.8 to 1.1 s the time passes the end but, in the second loop, only reaches 0.1, so no
    // event key comes with the completion.
    step(state, m_skeleton, 0.3f); // 1.1: a loop completes
    QCOMPARE(heard.size(), 3);
    QCOMPARE(heard[2].type, int(SP_ANIMATION_COMPLETE));
    QCOMPARE(heard[2].loops, 1);
    step(state, m_skeleton, 0.2f); // 1.3 crosses 0.25 of the second loop
    QCOMPARE(heard.size(), 4);
    QCOMPARE(heard[3].type, int(SP_ANIMATION_EVENT));

    spAnimationState_clearTrack(state, 1);
    // Clearing reports the end at once, without waiting for another step.
    QCOMPARE(heard.size(), 5);
    QCOMPARE(heard[4].type, int(SP_ANIMATION_END));
    QVERIFY(!spAnimationState_getCurrent(state, 1));
    spAnimationState_dispose(state);
    spAnimationStateData_dispose(stateData);
}

// Checks how a queue starts and empties. With a delay of 0 and no mix, the queued animation
// follows when the current one has run its full duration.
void tst_SpineRuntime::queuedAnimationFollows()
{
    spAnimationStateData *stateData = spAnimationStateData_create(m_data);
    spAnimationState *state = spAnimationState_create(stateData);
    state->listener = listen;
    spAnimation *walk = spSkeletonData_findAnimation(m_data, "walk");
    spAnimation *jump = spSkeletonData_findAnimation(m_data, "jump");
    // Without an entry the queued animation starts at once.
    spAnimationState_addAnimation(state, 0, jump, false, 0);
    QCOMPARE(spAnimationState_getCurrent(state, 0)->animation, jump);
    // Replaces the jump that started above, so that walk is the running entry and the next call
    // really queues.
    spAnimationState_setAnimation(state, 0, walk, false);
    spAnimationState_addAnimation(state, 0, jump, false, 0); // after walk's 1 s
    // Drops the calls made while the track was being set up; the list below covers the steps
    // alone.
    heard.clear();
    step(state, m_skeleton, 0.9f);
    QCOMPARE(spAnimationState_getCurrent(state, 0)->animation, walk);
    step(state, m_skeleton, 0.2f);
    QCOMPARE(spAnimationState_getCurrent(state, 0)->animation, jump);
    // The time past the switch is not lost: 0.9 + 0.2 = 1.1 s is 0.1 s beyond walk's end, and jump
    // begins with that 0.1.
    QVERIFY(qAbs(spAnimationState_getCurrent(state, 0)->time - 0.1f) < 1e-5f);
    // A single run ends: complete, then the track empties with an end.
    step(state, m_skeleton, 0.5f);
    // The step before brought jump to 0.6 s, past its 0.5 s length; this further step leaves the
    // track empty.
    step(state, m_skeleton, 0.1f);
    QVERIFY(!spAnimationState_getCurrent(state, 0));
    QList<int> types;
    for (const Heard &h : qAsConst(heard)) {
        // Walk passes its two "step" keys during the first step; they are left out so that the
        // list shows the order of the track's own calls.
        if (h.type != SP_ANIMATION_EVENT)
            types << h.type;
    }
    // Walk ends without a completion, since its last step on the track stopped at 0.9 s, short of
    // its 1 s. Jump runs past its end and therefore completes before it ends.
    QCOMPARE(types,
             (QList<int> {SP_ANIMATION_END, SP_ANIMATION_START, SP_ANIMATION_COMPLETE,
                          SP_ANIMATION_END}));
    spAnimationState_dispose(state);
    spAnimationStateData_dispose(stateData);
}

// Reads the same fixture with a scale of 2 and expects lengths and positions to double: the head's
// x from 50 to 100 and the body's length from 30 to 60.
void tst_SpineRuntime::scaleAppliesToLengths()
{
    spSkeletonJson *json = spSkeletonJson_create(m_atlas);
    // Has to be set before reading, because the factor is applied to the values as they are
    // parsed.
    json->scale = 2;
    spSkeletonData *data = spSkeletonJson_readSkeletonDataFile(json, fixtureDir + "/fixture.json");
    QVERIFY(data);
    spSkeleton *skeleton = spSkeleton_create(data);
    QCOMPARE(bone(skeleton, "head")->worldX, 100.f);
    QCOMPARE(spSkeletonData_findBone(data, "body")->length, 60.f);
    spAnimation_apply(spSkeletonData_findAnimation(data, "walk"), skeleton, -1, 0.5f, false,
                      nullptr, 1);
    spSkeleton_updateWorldTransform(skeleton);
    // At 0.5 s the unscaled tail is at -40 + 10 = -30. Were the key left unscaled, the result
    // would be -80 + 10 = -70.
    QCOMPARE(bone(skeleton, "tail")->worldX, -60.f); // translate keys are scaled too
    spSkeleton_dispose(skeleton);
    spSkeletonData_dispose(data);
    spSkeletonJson_dispose(json);
}

// A curve turns the fraction of time between two keys into the fraction of the change between
// their values, through two control points; the ends are fixed at (0, 0) and (1, 1).
void tst_SpineRuntime::bezierCurve()
{
    spCurve linearLike;
    linearLike.type = SP_CURVE_BEZIER;
    // Control points at one and two thirds of the diagonal make the curve a straight line, so the
    // output equals the input.
    linearLike.cx1 = linearLike.cy1 = 1.f / 3;
    linearLike.cx2 = linearLike.cy2 = 2.f / 3;
    QVERIFY(qAbs(spCurve_apply(linearLike, 0.3f) - 0.3f) < 1e-4f);
    spCurve ease;
    ease.type = SP_CURVE_BEZIER;
    // The points mirror each other about (0.5, 0.5), so the middle maps to itself, while the slow
    // start keeps the output at 0.2 below 0.2.
    ease.cx1 = 0.42f, ease.cy1 = 0, ease.cx2 = 0.58f, ease.cy2 = 1;
    QVERIFY(qAbs(spCurve_apply(ease, 0.5f) - 0.5f) < 1e-4f);
    QVERIFY(spCurve_apply(ease, 0.2f) < 0.2f);
    spCurve stepped;
    stepped.type = SP_CURVE_STEPPED;
    // A stepped curve stays at the first key's value up to the next key, as the tail does at 0.49
    // s in sampling_data().
    QCOMPARE(spCurve_apply(stepped, 0.9f), 0.f);
}

// Each row pairs a text having one defect with a fragment of the message it must cause. Where the
// message names the culprit, the fragment includes that name.
void tst_SpineRuntime::malformedSkeleton_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("not json") << QByteArray("{\"bones\": [") << "invalid JSON";
    QTest::newRow("array") << QByteArray("[]") << "not a JSON object";
    QTest::newRow("no bones") << QByteArray("{}") << "no bones";
    QTest::newRow("unknown parent")
            << QByteArray(R"({"bones": [{"name": "a", "parent": "b"}]})") << "parent bone \"b\"";
    QTest::newRow("number as text")
            << QByteArray(R"({"bones": [{"name": "a", "x": "1"}]})") << "\"x\" is not a number";
    QTest::newRow("slot bone") << QByteArray(
            R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})")
                               << "slot bone \"x\"";
    QTest::newRow("region missing")
            << QByteArray(R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
                "skins": {"default": {"s": {"nope": {}}}}})")
            << "region \"nope\"";
    // "head" is a real region of the fixture atlas, so reading gets past the region lookup. Four
    // coordinates make two vertices, 0 and 1, and triangle index 2 has none.
    QTest::newRow("triangle index")
            << QByteArray(R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
                "skins": {"default": {"s": {"head": {"type": "mesh", "vertices": [0, 0, 1, 1],
                "uvs": [0, 0, 1, 1], "triangles": [0, 1, 2]}}}}})")
            << "triangle";
    // The weighted list reads as one bone, index 7, offset (0, 0) and weight 1, but the skeleton
    // has a single bone with index 0.
    QTest::newRow("skinned bone") << QByteArray(
            R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
                "skins": {"default": {"s": {"head": {"type": "skinnedmesh",
                "vertices": [1, 7, 0, 0, 1], "uvs": [0, 0], "triangles": []}}}}})")
                                  << "missing bone";
    QTest::newRow("keys out of order")
            << QByteArray(R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a":
                {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})")
            << "time order";
    // The animation refers to an event that the skeleton does not declare.
    QTest::newRow("unknown event")
            << QByteArray(R"({"bones": [{"name": "a"}], "animations": {"x": {"events":
                [{"time": 0, "name": "boom"}]}}})")
            << "event \"boom\"";
    QTest::newRow("colour") << QByteArray(
            R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a",
                "color": "red"}]})")
                            << "colour";
}

// Uses the atlas from init(), so rows about attachments fail for their own defect. The reader
// returns null and leaves the reason in its error text, which is copied before the reader is
// disposed.
void tst_SpineRuntime::malformedSkeleton()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    spSkeletonJson *json = spSkeletonJson_create(m_atlas);
    QVERIFY(!spSkeletonJson_readSkeletonData(json, text.constData()));
    const QString reported = QString::fromStdString(json->error);
    QVERIFY2(reported.contains(error), qPrintable(reported));
    spSkeletonJson_dispose(json);
}

// In these texts an unindented line without a colon names a page or region, and a region's
// properties are indented below it. Several rows go straight from the page name to a region named
// "r", so the page properties may be left out.
void tst_SpineRuntime::malformedAtlas_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << QByteArray("\n\n") << "no page";
    QTest::newRow("property first") << QByteArray("size: 2, 2\n") << "page image name";
    QTest::newRow("page size") << QByteArray("p.png\nsize: 2\n") << "page size";
    QTest::newRow("xy") << QByteArray("p.png\nr\n  xy: a, 0\n") << "xy needs";
    QTest::newRow("region size") << QByteArray("p.png\nr\n  size: -1, 2\n") << "size needs";
    // The same line indented would be a region property; without the indent it is reported as
    // misplaced.
    QTest::newRow("unindented region property")
            << QByteArray("p.png\nr\nxy: 0, 0\n") << "misplaced";
    QTest::newRow("no colon") << QByteArray("p.png\nr\n  rotate\n") << "key: value";
}

// The atlas has no reader object to hold a message, so the reason comes from spAtlas_lastError(),
// read right after the failing call. The missing file then has to replace the message of the parse
// failure.
void tst_SpineRuntime::malformedAtlas()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    QVERIFY(!spAtlas_create(text.constData(), text.size(), "", nullptr));
    const QString reported = QString::fromUtf8(spAtlas_lastError());
    QVERIFY2(reported.contains(error), qPrintable(reported));
    QVERIFY(!spAtlas_createFromFile(fixtureDir + "/missing.atlas", nullptr));
    QVERIFY(QString::fromUtf8(spAtlas_lastError()).contains(QStringLiteral("cannot read")));
}

// Checks the file reading hook: carriage returns are removed, the text ends with a zero byte, and
// the length is written on success only.
void tst_SpineRuntime::readFileHook()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is opened without the Text flag, so these six bytes are stored as given on every
    // platform.
    file.write("a\r\nb\r\n");
    file.close();
    // An unlikely start value shows whether a failed call touches the length; it must still be
    // there after the null path and the missing file.
    int length = -7;
    QVERIFY(!_spUtil_readFile(nullptr, &length));
    QVERIFY(!_spUtil_readFile(QFile::encodeName(dir.filePath(QStringLiteral("none"))), &length));
    QCOMPARE(length, -7);
    char *text = _spUtil_readFile(path.toUtf8().constData(), &length);
    QVERIFY(text);
    // Six bytes lose two carriage returns, and the terminating zero is not counted.
    QCOMPARE(length, 4);
    QCOMPARE(QByteArray(text), QByteArray("a\nb\n"));
    // The buffer belongs to the caller and is released with the runtime's own function.
    _free(text);
}

// No window is opened here, so the core application that this macro creates is enough.
QTEST_GUILESS_MAIN(tst_SpineRuntime)
#include "tst_spineruntime.moc"
