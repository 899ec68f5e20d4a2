/*
 * Lists the members by which hosts and page objects drive the browser window, each with the code
 * that forwards the call to Browser or to the form. BrowserWindow owns the form and gives out its
 * browser as a WebBrowser object, made on first request. Closing silences the window's events,
 * drops that object and then unloads the form.
 */
#include "component/facade/browser_objects.h"

#include "platform/browser/browser.h"

#include <QWidget>

namespace zq::wagerlink {

Members WebBrowser::members()
{
    const auto navigate = [](Self& self, const QString& address) { self.browser().navigate(address); };
    // Takes a pointer to a Browser function without parameters, so one lambda serves all the plain
    // commands below.
    const auto command = [](const char* name, void (Browser::*action)()) {
        return method(name, [action](Self& self) { (self.browser().*action)(); });
    };
    return {
        method("Navigate", navigate, {"URL"}),
        method("Navigate2", navigate, {"URL"}),
        get("LocationName", [](Self& self) { return self.browser().locationName(); }),
        get("LocationURL", [](Self& self) { return self.browser().locationUrl(); }),
        get("Busy", [](Self& self) { return self.browser().busy(); }),
        command("GoBack", &Browser::goBack),
        command("GoForward", &Browser::goForward),
        command("GoHome", &Browser::goHome),
        command("GoSearch", &Browser::goSearch),
        command("Refresh", &Browser::refresh),
        command("Stop", &Browser::stop),
    };
}

Members BrowserWindow::members()
{
    using enum frmBrowser::Measure;
    return {
        get("brwWebBrowser", &Self::brwWebBrowser),
        get("StartingAddress", [](Self& self) { return self.form.StartingAddress; }),
        let("StartingAddress",
            [](Self& self, const QString& address) { self.form.StartingAddress = address; }),
        method("Show", [](Self& self) { self.form.show(); }),
        method("Hide", [](Self& self) { self.form.hide(); }),
        method("SetFocus", [](Self& self) { self.form.setFocus(); }),
        get("Visible", [](Self& self) { return self.form.widget().isVisible(); }),
        get("Caption", [](Self& self) { return self.form.widget().windowTitle(); }),
        get("hWnd", [](Self& self) { return self.form.hWnd(); }),
        measureProperty<Self>("Left", Left, &Self::form),
        measureProperty<Self>("Top", Top, &Self::form),
        measureProperty<Self>("Width", Width, &Self::form),
        measureProperty<Self>("Height", Height, &Self::form),
    };
}

Ref<WebBrowser> BrowserWindow::brwWebBrowser()
{
    // Made once and kept, so repeated requests give the same object, and a host that holds it sees
    // the same pointer.
    if (!m_control)
        m_control = make<WebBrowser>(form.brwWebBrowser());
    return m_control;
}

void BrowserWindow::close()
{
    // The handlers go first, so that nothing raised during unloading reaches a listener.
    form.DownloadComplete = nullptr;
    form.DocumentComplete = nullptr;
    // Gives up only this window's reference. A WebBrowser that a host still holds lives on and
    // keeps its Browser through the shared pointer.
    m_control = nullptr;
    form.unload();
}

} // namespace zq::wagerlink
