#pragma once

// Names, descriptions and states for screen readers, set on the standard controls through the
// accessibility API's property services, so that no control needs an accessible object of its
// own. Where the service is missing (Wine has none), every call does nothing.

#include <windows.h>

#include <string_view>

struct IAccPropServices;

namespace win32 {

class Accessibility {
public:
    Accessibility();
    ~Accessibility();
    Accessibility(const Accessibility&) = delete;
    Accessibility& operator=(const Accessibility&) = delete;

    /// Whether the service exists, so that the properties reach a screen reader.
    bool available() const { return m_services != nullptr; }

    /// The name a screen reader says for the control (UTF-8); empty leaves the default.
    void setName(HWND control, std::string_view name);
    /// The name a screen reader says for item (0 the first) of a list view (UTF-8).
    void setItemName(HWND list, int item, std::string_view name);
    /// The description said after the name and value (UTF-8); empty clears it.
    void setDescription(HWND control, std::string_view description);
    /// Marks a push button as checked or not: the mode buttons say which amount is known.
    void setChecked(HWND control, bool checked);
    /// Makes the control a polite live region: a screen reader says its name when it changes.
    void makeLiveRegion(HWND control);
    /// Says the text (UTF-8) through a live region: it becomes the region's name.
    void announce(HWND liveRegion, std::string_view text);
    /// Lets a screen reader know that the control's value changed, including as a live region.
    static void valueChanged(HWND control);

private:
    IAccPropServices* m_services = nullptr;
};

}  // namespace win32
