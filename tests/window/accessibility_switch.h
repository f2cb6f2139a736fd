#pragma once

// Only the platform's accessibility bridge switches accessibility on; a test stands in for it
// through Qt's platform interface, which needs Qt's private headers (Qt6::GuiPrivate).

#include <QAccessible>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace window::test {

/// Switches accessibility on or off as the platform's bridge does when a screen reader starts
/// or stops listening; false when the platform has no accessibility.
inline bool setAccessibilityActive(bool active) {
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (!platform) {
        return false;
    }
    platform->setActive(active);
    return QAccessible::isActive() == active;
}

}  // namespace window::test
