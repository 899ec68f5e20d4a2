#pragma once

#include "component/facade/browser_objects.h"
#include "component/facade/personal_data.h"
#include "platform/browser/browser.h"

namespace zq::wagerlink {

// What serves one kind of page. It keeps nothing of the page: each member reads the browser's document anew.
class Page : public Object {
public:
    virtual void setDocument(const Ref<Object>& browser);

    // See Browser::withDocument. Fails with error 91 before setDocument.
    template <typename Work>
    auto withDocument(Work&& work) const
    {
        // A dialog of the page lets the host run, and the host may hand us another browser meanwhile.
        const Ref<WebBrowser> control = m_control;
        return control->browser().withDocument(std::forward<Work>(work));
    }

    const Ref<WebBrowser>& control() const { return m_control; }

private:
    Ref<WebBrowser> m_control;
};

// A page that asks for credentials. It shares the facade's record, so it sees later changes.
class PageWithCredentials : public Page {
public:
    void setPersonalData(const Ref<Object>& record);

    // Fails with error 91 before setPersonalData.
    const clsPersonalData& credentials() const { return *m_credentials; }

    // The work, work(const Document&) -> bool, runs only on a page of a trusted site. The browser's gate
    // lets what its actions set off go to the trusted sites alone, and so all that the page sends until
    // another page replaces it. Elsewhere nothing is done, and the answer is False; so too when a
    // credential's form was aimed elsewhere by the time it was to be written.
    template <typename Work>
    bool onTrustedPage(Work&& work) const
    {
        const Ref<WebBrowser> control = this->control();
        const auto [done, sent] = control->browser().withDocumentSending(
            [&](const Document& page) { return bounded(page) && work(page); });
        return done && !sent.refused;
    }

    // The same for work that presses or submits: True only when it found what to send and exactly one request
    // went out, to a trusted site, whatever the page's handlers did. Inside another call nothing would go out
    // until that call ends, so nothing is done there and the answer is False.
    template <typename Work>
    bool sendFromTrustedPage(Work&& work) const
    {
        const Ref<WebBrowser> control = this->control();
        if (control->browser().insideACall())
            return false;
        const auto [found, sent] = control->browser().withDocumentSending(
            [&](const Document& page) { return bounded(page) && work(page); });
        return found && !sent.refused && sent.requests == 1;
    }

    // Whether the address, resolved as the page resolves it, lies at a trusted site.
    bool trusts(const QString& address) const;

private:
    bool bounded(const Document& page) const;

    Ref<clsPersonalData> m_credentials;
};

// ---- For the member lists of pages ----

Member setDocumentMember();
Member setPersonalDataMember();

// A member that submits the first form of that name, and tells whether there was one.
Member submitting(const char* name, QStringView formName);

// Binds a function whose first parameter is the current document:
//     method("setRace", onDocument(&Self::setRace), {"lngRace"})
template <typename Result, typename Class, typename... Arguments>
auto onDocument(Result (Class::*function)(const Document&, Arguments...))
{
    return [function](Class& self, Arguments... arguments) {
        return self.withDocument([&](const Document& page) { return (self.*function)(page, arguments...); });
    };
}

template <typename Result, typename... Arguments>
auto onDocument(Result (*function)(const Document&, Arguments...))
{
    return [function](Page& self, Arguments... arguments) {
        return self.withDocument([&](const Document& page) { return function(page, arguments...); });
    };
}

} // namespace zq::wagerlink
