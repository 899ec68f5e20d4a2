#pragma once

#include "component/facade/browser_window.h"
#include "component/typelib/types.h"

// The window and its browser as objects, for hosts and for page objects. Neither can be created by itself.
namespace zq::wagerlink {

class WebBrowser : public Object {
    ZQ_AUTOMATION_CLASS(WebBrowser)

public:
    explicit WebBrowser(std::shared_ptr<Browser> browser) : m_browser(std::move(browser)) {}

    Browser& browser() const { return *m_browser; }

private:
    std::shared_ptr<Browser> m_browser;
};

class BrowserWindow : public Object {
    ZQ_AUTOMATION_CLASS(BrowserWindow)

public:
    explicit BrowserWindow(std::shared_ptr<MessageBoxes> boxes) : form(std::move(boxes)) {}

    frmBrowser form;

    Ref<WebBrowser> brwWebBrowser();
    // The window raises no more events, even if a host that still holds it loads it again.
    void close();

private:
    Ref<WebBrowser> m_control;
};

// The get and the let of one of the window's measures, for a class that can reach the window.
template <typename Class, typename WindowOf>
Members measureProperty(const char* name, frmBrowser::Measure which, WindowOf windowOf)
{
    return {
        get(name, [=](Class& self) { return std::invoke(windowOf, self).measure(which); }),
        let(name, [=](Class& self, float twips) { std::invoke(windowOf, self).setMeasure(which, twips); }),
    };
}

} // namespace zq::wagerlink
