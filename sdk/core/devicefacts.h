#ifndef DEVICEFACTS_H
#define DEVICEFACTS_H

#include <QtCore/qstring.h>

// The device facts that the analytics clients of the SDK and the usage events of the live
// tools report alike, as plain texts.
namespace DeviceFacts {

// "Mozilla/5.0 (<product type> <product version>; Linux <kernel version>)".
QString userAgent();
// A number made from the hardware address of the first network interface other than the
// loopback that has one, kept once found; empty without such an interface.
QString deviceUuid();
// "<width>x<height>" of the primary screen; empty without a screen.
QString screenResolution();
// "<depth>-bits" of the primary screen; empty without a screen.
QString screenColors();
// The two-letter language of the system's first user-interface language; empty without one.
QString userLanguage();

} // namespace DeviceFacts

#endif // DEVICEFACTS_H
