#include "accessibility.h"

#include "utf.h"

#include <initguid.h>  // defines the property GUIDs that oleacc.h declares

#include <oleacc.h>

#include <string>

// Windows 8's, declared for newer targets only; Windows 7 ignores the event.
#ifndef EVENT_OBJECT_LIVEREGIONCHANGED
#define EVENT_OBJECT_LIVEREGIONCHANGED 0x8019
#endif

namespace win32 {
namespace {

// UI Automation's LiveSetting property, which the property services set on a plain window too;
// 1 is Polite.
constexpr GUID liveSettingProperty{
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG politeLiveSetting = 1;

}  // namespace

Accessibility::Accessibility() {
    void* services = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IAccPropServices, &services))) {
        m_services = static_cast<IAccPropServices*>(services);
    }
}

Accessibility::~Accessibility() {
    if (m_services != nullptr) {
        m_services->Release();
    }
}

void Accessibility::setName(HWND control, std::string_view name) {
    if (m_services == nullptr || name.empty()) {
        return;
    }
    const std::wstring wide = toWide(name);
    m_services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                               PROPID_ACC_NAME, wide.c_str());
}

void Accessibility::setItemName(HWND list, int item, std::string_view name) {
    if (m_services == nullptr || name.empty()) {
        return;
    }
    const std::wstring wide = toWide(name);
    // A list view's items are its children 1, 2, … in the accessibility API.
    m_services->SetHwndPropStr(list, static_cast<DWORD>(OBJID_CLIENT), static_cast<DWORD>(item) + 1,
                               PROPID_ACC_NAME, wide.c_str());
}

void Accessibility::setDescription(HWND control, std::string_view description) {
    if (m_services == nullptr) {
        return;
    }
    if (description.empty()) {
        MSAAPROPID property = PROPID_ACC_DESCRIPTION;
        m_services->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                   &property, 1);
        return;
    }
    const std::wstring wide = toWide(description);
    m_services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                               PROPID_ACC_DESCRIPTION, wide.c_str());
}

void Accessibility::setChecked(HWND control, bool checked) {
    if (m_services == nullptr) {
        return;
    }
    VARIANT state;
    VariantInit(&state);
    state.vt = VT_I4;
    state.lVal = STATE_SYSTEM_FOCUSABLE | (checked ? STATE_SYSTEM_CHECKED : 0);
    m_services->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                            PROPID_ACC_STATE, state);
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

void Accessibility::makeLiveRegion(HWND control) {
    if (m_services == nullptr) {
        return;
    }
    VARIANT setting;
    VariantInit(&setting);
    setting.vt = VT_I4;
    setting.lVal = politeLiveSetting;
    m_services->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                            liveSettingProperty, setting);
}

void Accessibility::announce(HWND liveRegion, std::string_view text) {
    if (text.empty()) {
        return;
    }
    SetWindowTextW(liveRegion, toWide(text).c_str());
    setName(liveRegion, text);
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, liveRegion, OBJID_CLIENT, CHILDID_SELF);
}

void Accessibility::valueChanged(HWND control) {
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, control, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace win32
